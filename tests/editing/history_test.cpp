/*
 * Drives the main window through clicks, keys, drags and menu actions and checks that the undo
 * history keeps the rack right. The central check rebuilds the current rack from its slot list and
 * compares totals, findings, reports, file text and pictures with what the program holds, so a
 * command, undo or redo that leaves something stale shows up. That check takes its slots from the
 * rack under test, so tests that must know which rack came back also compare with a copy taken
 * earlier. Further tests cover the step names, unsaved work, the file name, and an undo chosen
 * while an added picture still travels.
 */
#include "checks/reportrack.h"
#include "core/checks/rules.h"
#include "core/editing/geometry.h"
#include "core/editing/texts.h"
#include "core/files/rackfile.h"
#include "core/reports/producers.h"
#include "editing/history.h"
#include "reports/reportcommands.h"
#include "reports/reportwindows.h"
#include "reports/textsurface.h"
#include "tests/gui_fixture.h"
#include "tests/rack_drops.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <random>
#include <string>

namespace
{
// The two findings an order of items can cure, compared word for word with whole message lines in
// the arrange test.
const std::string upsBelow =
    "UPS warning: An item was found below a UPS; UPS's should be placed in rack's lowest positions.";
const std::string keyboardAbove = "Keyboard warning: Recommend placing your keyboard drawer below monitor alcove.";

// Takes the name from the program's catalog, so the expected step names below follow the catalog's
// wording.
std::string itemName(RackSlot slot)
{
    return item(program().catalog, slot.itemType, slot.subItem).name;
}

// The same rack built directly: the size chosen, then every item of the slot list added on top.
RackState builtDirectly(const RackState& rack)
{
    // Starts from a default rack, so totals and free units are summed afresh instead of being
    // copied from the rack under test. The modified flag is not carried over, and the comparison
    // leaves it out.
    RackState built;
    if (rack.rackChosen)
        chooseRack(built, rack.rackSizeU);
    // Slot 0 is the floor, so placing in index order puts each item on top of the one before it
    // and gives the same slot list.
    for (int i = 0; i < rack.slotCount; ++i)
        placeItem(built, program().catalog, rack.slots[size_t(i)]);
    // The selection can't be worked out from the items, so it is copied. A wrong selection after
    // an undo therefore has to be caught by comparing with an earlier copy of the rack.
    built.selectedSlot = rack.selectedSlot;
    built.selectedPoolType = rack.selectedPoolType;
    return built;
}

// The date and time are fixed, so two reports differ only where their racks or messages do.
ReportInputs inputs(const RackState& rack, const MessageList& messages)
{
    return {program().catalog, rack, program().options, messages, {}, "12-25-2026", "10:00:00"};
}
} // namespace

// Fixture for one main window with its program state. Tests that go through several cases call
// FreshProgram::reset() and then SetUp() themselves to begin each case with a new window and an
// empty history.
class History : public MainWindowTest
{
public:
    // The rows of a table of commands drive the window through these.
    using MainWindowTest::add;
    using MainWindowTest::answers;
    using MainWindowTest::click;
    using MainWindowTest::pic;
    using MainWindowTest::showModel;
    using MainWindowTest::w;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Pictures land at once, so an add is complete when the call returns. The glide test
        // switches this off again to catch an add under way.
        instantMoveOn();
    }

    QString undoText() const { return action(*w, "Undo")->text(); }
    QString redoText() const { return action(*w, "Redo")->text(); }

    // Selects by a click on the picture, as a user does, so i must be the index of a picture that
    // is showing.
    void select(int i) { click(pic(i)); }

    // Presses keys on the main window, as a user does with the window active.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods)
    {
        w->activateWindow();
        // Shortcuts and focus depend on the window being active, and activation can arrive late,
        // so this waits for it. A failed ASSERT leaves this helper but not the test that called
        // it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }));
        // With the window itself as target the focus stays where it is; a picture gets the focus
        // first, as if reached by Tab.
        if (target != w.get())
            target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, key, mods);
    }

    // The rack, its totals, its reports, its pictures' screen-reader names and its file are those
    // of the same rack built directly.
    void expectBuiltDirectly(const std::string& after)
    {
        SCOPED_TRACE(after);
        // A reference to the live rack, whereas built is a separate copy made from it.
        const RackState& now = rack();
        const RackState built = builtDirectly(now);
        EXPECT_EQ(checkInvariants(now, program().catalog), "");
        EXPECT_EQ(now.rackChosen, built.rackChosen);
        EXPECT_EQ(now.rackSizeU, built.rackSizeU);
        EXPECT_EQ(now.freeU, built.freeU);
        EXPECT_EQ(now.slotCount, built.slotCount);
        EXPECT_EQ(now.totalHeightU, built.totalHeightU);
        EXPECT_EQ(now.totalWeightLbs, built.totalWeightLbs);
        EXPECT_EQ(now.totalHeatBtu, built.totalHeatBtu);
        EXPECT_EQ(now.totalAmps120, built.totalAmps120);
        EXPECT_EQ(rackFileText(now), rackFileText(built));

        // Each rack gets its own list, so the findings of one can't end up among those of the
        // other.
        MessageList found, foundBuilt;
        runChecks(program().catalog, now, program().options, found);
        runChecks(program().catalog, built, program().options, foundBuilt);
        EXPECT_EQ(produceItemReport(inputs(now, found)).lines, produceItemReport(inputs(built, foundBuilt)).lines);
        EXPECT_EQ(produceMessageReport(inputs(now, found)).lines,
                  produceMessageReport(inputs(built, foundBuilt)).lines);
        const GraphLayout graph = produceGraphReport(inputs(now, found), addedItemPictures(program().catalog, now));
        const GraphLayout graphBuilt =
            produceGraphReport(inputs(built, foundBuilt), addedItemPictures(program().catalog, built));
        EXPECT_EQ(graph.text.lines, graphBuilt.text.lines);
        EXPECT_EQ(graph.captionTexts, graphBuilt.captionTexts);

        // The totals fields are compared only while the rack holds items. The test for clearing
        // the rack checks for itself that the height then reads "0".
        if (built.slotCount > 0)
        {
            const TotalsTexts totals = totalsTexts(built, program().options);
            EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text().toStdString(), totals.height);
            EXPECT_EQ(control<QLineEdit>(*w, "WeightTextTot")->text().toStdString(), totals.weight);
            EXPECT_EQ(control<QLineEdit>(*w, "BtusTextTot")->text().toStdString(), totals.heat);
            EXPECT_EQ(control<QLineEdit>(*w, "AmpsTextTot")->text().toStdString(), totals.amps);
        }
        EXPECT_EQ(control<PictureBox>(*w, "RackPic")->isVisible(), built.rackChosen);
        // Runs over all maxItems pictures and not just the filled slots, so that a picture left
        // showing after its item was removed is caught.
        for (int i = 0; i < maxItems; ++i)
        {
            EXPECT_EQ(pic(i)->isVisible(), i < built.slotCount) << "picture " << i;
            if (i >= built.slotCount)
                continue;
            // Spoken slot numbers count from 1 at the floor: picture 0 of three items is "Slot 1
            // of 3".
            EXPECT_EQ(pic(i)->accessibleName().toStdString(), "Slot " + std::to_string(i + 1) + " of " +
                                                                  std::to_string(built.slotCount) + ": " +
                                                                  slotLabel(program().catalog, built, i));
            // The pictures stand one on the other with the gap between them.
            if (i > 0)
            {
                // Tops grow downward, so the upper picture's bottom edge plus the gap must meet
                // the top of the one below. An upper picture at 2950 with height 700 ends at 3650,
                // and with the gap of 20 the lower one starts at 3670. This holds for heights
                // given by adds and by moves alike.
                EXPECT_EQ(pic(i)->twipTop() + pic(i)->twipHeight() + stackGap, pic(i - 1)->twipTop()) << i;
            }
        }
    }
};

TEST_F(History, NothingToUndoOrRedoAtStart)
{
    EXPECT_EQ(undoText(), "&Undo");
    EXPECT_EQ(redoText(), "&Redo");
    EXPECT_FALSE(action(*w, "Undo")->isEnabled());
    EXPECT_FALSE(action(*w, "Redo")->isEnabled());
    // Between File and Rack, with the keys.
    const QList<QAction*> menus = w->menuBar()->actions();
    // Asserted, because the next lines index the first three menus.
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Edit");
    EXPECT_EQ(menus[2]->text(), "&Rack");
    EXPECT_EQ(action(*w, "Undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo answers to two key combinations, and the list is compared in order, so Ctrl+Shift+Z has
    // to stay first.
    EXPECT_EQ(action(*w, "Redo")->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                                    QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

// Each kind of command is one step named after what it did; undone it can be redone under the
// same name, and the rack is the same as before it, then after it again.
struct CommandRow
{
    const char* name;
    // Brings the rack to the state before the command; its own steps are not counted.
    std::function<void(History&)> make;
    // The one user action that must add exactly one step.
    std::function<void(History&)> command;
    // The step's name without the "&Undo " or "&Redo " that the menu puts in front.
    std::string text;
};

TEST_F(History, EveryKindOfCommandIsOneNamedStep)
{
    // Where a command acts on one item, the rack holds others too, so the name in the step shows
    // which item was taken. The order of the rows doesn't matter, as each begins with a fresh
    // program.
    const std::vector<CommandRow> rows = {
        {"rack size 44U", [](History&) {}, [](History& h) { h.click(control<QRadioButton>(*h.w, "Rack44")); },
         "Choose 44U Rack"},
        {"rack size 24U", [](History&) {}, [](History& h) { h.click(control<QRadioButton>(*h.w, "Rack24")); },
         "Choose 24U Rack"},
        {"add", [](History& h) { h.click(control<QRadioButton>(*h.w, "Rack44")); },
         [](History& h) { h.add(Server, 3); }, "Add Corsant XS 100-1"},
        {"delete",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server, 3);
             h.add(Filler, 0);
             // Selects the server at the floor although the filler was added last, so a delete
             // that took the latest item would show the wrong name.
             h.select(0);
         },
         [](History& h) { h.click(control<QPushButton>(*h.w, "DeleteButton")); }, "Delete Corsant XS 100-1"},
        {"move up",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Server, 3);
             h.select(0);
         },
         [](History& h) { h.click(control<QPushButton>(*h.w, "MoveUpButton")); }, "Move Up " + itemName({Filler, 1})},
        {"move down",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Server, 3);
             h.select(1);
         },
         [](History& h) { h.click(control<QPushButton>(*h.w, "MoveDnButton")); }, "Move Down Corsant XS 100-1"},
        {"to the bottom",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.add(Server, 3);
             // The server is third, so going to the bottom crosses two items in one step. The step
             // is called "Move" without a direction, unlike those of the two buttons.
             h.select(2);
         },
         [](History& h) { h.press(h.pic(2), Qt::Key_Home, Qt::ControlModifier); }, "Move Corsant XS 100-1"},
        {"to the top",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server, 3);
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.select(0);
         },
         [](History& h) { h.press(h.pic(0), Qt::Key_End, Qt::ControlModifier); }, "Move Corsant XS 100-1"},
        {"a drop from the pool",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Server, 3);
             // Brings the wanted UPS model into the pool picture first, since the drag carries
             // what the pool shows. Index 1 is the place between the two items already there.
             h.showModel(Ups, 0);
         },
         [](History& h) { dragOntoRack(*h.w, pool(*h.w, Ups), 1); }, "Add " + itemName({Ups, 0})},
        {"a drop within the rack",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.add(Server, 3);
         },
         [](History& h) { dragOntoRack(*h.w, h.pic(2), 0); }, "Move Corsant XS 100-1"},
        {"clear rack",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack24"));
             h.add(Server, 3);
             // The added server is unsaved work, so the answer to the question must be waiting
             // before the command runs.
             h.answers.push_back(MessageAnswer::Yes);
         },
         [](History& h) { action(*h.w, "RackClear")->trigger(); }, "Clear Rack"},
        {"arrange",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             // A filler below a UPS is out of order on purpose: arranging a rack already in order
             // records no step, and the count would not rise.
             h.add(Filler, 3);
             h.add(Ups, 0);
         },
         [](History& h) { action(*h.w, "ArrangeItems")->trigger(); }, "Arrange Items"},
        {"fill",
         [](History& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack24"));
             // An 8U server in 24U leaves 16 U, so the fill adds two plates, and both must count
             // as a single step.
             h.add(Server, 3);
         },
         [](History& h) { action(*h.w, "FillWithFillers")->trigger(); }, "Fill With Fillers"},
    };
    for (const CommandRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The framework runs SetUp once for the whole test, so each row makes its own program and
        // window here.
        FreshProgram::reset();
        SetUp();
        row.make(*this);
        // Copies, because rack() is the live rack and changes with the command, the undo and the
        // redo.
        const RackState before = rack();
        const int steps = rackHistory().count();
        row.command(*this);
        const RackState after = rack();
        EXPECT_EQ(rackHistory().count(), steps + 1);
        EXPECT_EQ(undoText().toStdString(), "&Undo " + row.text);
        EXPECT_TRUE(action(*w, "Undo")->isEnabled());
        // A new command leaves nothing to redo.
        EXPECT_FALSE(action(*w, "Redo")->isEnabled());
        expectBuiltDirectly("the command");

        action(*w, "Undo")->trigger();
        // Compared with the copy from before the command. The rebuilt rack below shows only that
        // the state agrees with itself, not that the undo went back to the right one.
        EXPECT_EQ(rackFileText(rack()), rackFileText(before));
        EXPECT_EQ(rack().rackChosen, before.rackChosen);
        // Checked here because the rebuilt rack copies its selection from the current one and so
        // can't reveal a wrong one.
        EXPECT_EQ(rack().selectedSlot, before.selectedSlot);
        EXPECT_EQ(redoText().toStdString(), "&Redo " + row.text);
        EXPECT_TRUE(action(*w, "Redo")->isEnabled());
        expectBuiltDirectly("the undo");

        action(*w, "Redo")->trigger();
        EXPECT_EQ(rackFileText(rack()), rackFileText(after));
        EXPECT_EQ(rack().rackChosen, after.rackChosen);
        EXPECT_EQ(rack().selectedSlot, after.selectedSlot);
        EXPECT_EQ(undoText().toStdString(), "&Undo " + row.text);
        EXPECT_FALSE(action(*w, "Redo")->isEnabled());
        expectBuiltDirectly("the redo");
        w.reset();
    }
}

TEST_F(History, KeysUndoAndRedo)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    add(Filler, 0);
    ASSERT_EQ(rack().slotCount, 2);
    // The steps are choose, add, add. Two undos take the items back and leave the chosen 44U rack,
    // whose step is then the next to undo.
    press(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rack().slotCount, 1);
    press(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rack().slotCount, 0);
    EXPECT_EQ(undoText(), "&Undo Choose 44U Rack");
    // The two redo shortcuts are each used once, so both are tried for real and not just listed on
    // the action.
    press(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(rack().slotCount, 1);
    press(w.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().slots[1].itemType, Filler);
    EXPECT_FALSE(action(*w, "Redo")->isEnabled());
    expectBuiltDirectly("undo and redo by keys");
}

TEST_F(History, TypingInAnIdFieldIsNotAStep)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    idField(*w, 0)->setFocus();
    QTest::keyClicks(idField(*w, 0), QStringLiteral("Cust 4711"));
    // Switching the units is no step either: the add of the server must still be the next thing to
    // undo, and the typed text must remain.
    action(*w, "metric")->trigger();
    EXPECT_EQ(undoText(), "&Undo Add Corsant XS 100-1");
    EXPECT_EQ(idField(*w, 0)->text(), "Cust 4711");
}

// Random sequences of commands, undos and redos: after each, the rack is the one built directly.
TEST_F(History, RandomSequencesLeaveTheRackBuiltDirectly)
{
    // Fixed seeds give the same numbers on each run, so a failing step can be repeated from the
    // seed and step number in the trace.
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        FreshProgram::reset();
        SetUp();
        std::mt19937 rng(seed);
        // Gives 0 to n-1. n must not be 0, since the remainder would then be undefined, which is
        // why the picks among the rack's items are guarded by n > 0.
        const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
        for (int stepNo = 0; stepNo < 60; ++stepNo)
        {
            std::string what;
            const int n = rack().slotCount;
            // Adds and undos have two of the twelve cases each and the others one. Commands may
            // meet a rack where they can do nothing, such as a delete from an empty one; the
            // comparison afterwards must hold all the same.
            switch (pick(12))
            {
            case 0:
                what = "rack size";
                click(pick(2) ? control<QRadioButton>(*w, "Rack44") : control<QRadioButton>(*w, "Rack24"));
                break;
            case 1:
            case 2:
            {
                const int t = pick(usedItemTypes);
                const int s = pick(modelCount(program().catalog, t));
                what = "add " + std::to_string(t) + "," + std::to_string(s);
                add(t, s);
                break;
            }
            case 3:
                what = "delete";
                if (n > 0)
                    select(pick(n));
                click(control<QPushButton>(*w, "DeleteButton"));
                break;
            case 4:
                what = "move";
                if (n > 0)
                    select(pick(n));
                click(pick(2) ? control<QPushButton>(*w, "MoveUpButton") : control<QPushButton>(*w, "MoveDnButton"));
                break;
            case 5:
                what = "to bottom or top";
                if (n > 0)
                {
                    select(pick(n));
                    // The key goes to the picture of the slot that the click has just selected.
                    press(pic(rack().selectedSlot), pick(2) ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
                }
                break;
            case 6:
                what = "clear";
                // Clearing asks only when there is unsaved work, so the answer may go unused. It
                // is removed afterwards, or it would answer some later question.
                answers.push_back(MessageAnswer::Yes);
                action(*w, "RackClear")->trigger();
                answers.clear();
                break;
            case 7:
                what = "arrange";
                action(*w, "ArrangeItems")->trigger();
                break;
            case 8:
                what = "fill";
                action(*w, "FillWithFillers")->trigger();
                break;
            case 9:
            case 10:
                what = "undo";
                action(*w, "Undo")->trigger();
                break;
            default:
                what = "redo";
                action(*w, "Redo")->trigger();
                break;
            }
            expectBuiltDirectly("step " + std::to_string(stepNo) + ": " + what);
            // Stops at the first bad step, as all later ones would start from a rack already
            // wrong. This also catches a failed wait inside press.
            if (HasFailure())
                return;
        }
        // Undone to the start, the rack is as the program started.
        while (rackHistory().canUndo())
            action(*w, "Undo")->trigger();
        // These two are checked directly, since the rebuilt rack takes rackChosen from the current
        // one and the comparison leaves out modified.
        EXPECT_FALSE(rack().rackChosen);
        EXPECT_FALSE(rack().modified);
        expectBuiltDirectly("all undone");
        w.reset();
    }
}

TEST_F(History, ArrangeLeavesNoFindingAnOrderCures)
{
    click(control<QRadioButton>(*w, "Rack44"));
    // Built bottom-up in a poor order: the alcove lies below the keyboard and the UPS on top of
    // everything.
    add(MonitorAlcove);
    add(KeyboardTray);
    add(Server, 3);
    add(Ups, 0);
    checkRackIntoMessages();
    std::vector<std::string> before(program().messages.messages.begin(),
                                    program().messages.messages.begin() + program().messages.messageCount);
    // Both findings must be there to begin with, or their absence after arranging would prove
    // nothing.
    ASSERT_NE(std::find(before.begin(), before.end(), upsBelow), before.end());
    ASSERT_NE(std::find(before.begin(), before.end(), keyboardAbove), before.end());
    // Empties the list, so the report made after arranging isn't mixed with the findings collected
    // here.
    clearMessages(program().messages);

    action(*w, "ArrangeItems")->trigger();
    action(*w, "ReportRack")->trigger();
    const std::vector<std::string> after = part<MessageReportForm>(*w, "MessageReportForm")->surface->lines();
    EXPECT_EQ(std::find(after.begin(), after.end(), upsBelow), after.end());
    EXPECT_EQ(std::find(after.begin(), after.end(), keyboardAbove), after.end());
    EXPECT_EQ(rack().slots[0].itemType, Ups);

    // A rack in order is left alone: nothing to undo, and unsaved work as it was.
    const int steps = rackHistory().count();
    const bool modified = rack().modified;
    // The second arrange finds the order already right. It must not add a step or touch the
    // modified flag, so the first arrange stays the next to undo.
    action(*w, "ArrangeItems")->trigger();
    EXPECT_EQ(rackHistory().count(), steps);
    EXPECT_EQ(rack().modified, modified);
    EXPECT_EQ(undoText(), "&Undo Arrange Items");
}

TEST_F(History, ArrangeAndFillAreUnavailableWithoutARackOrRoom)
{
    // Sends the signal a menu emits just before it opens, so the state is the one a user would
    // see, without opening the menu.
    menu(*w, "Rack")->aboutToShow();
    EXPECT_FALSE(action(*w, "ArrangeItems")->isEnabled());
    EXPECT_FALSE(action(*w, "FillWithFillers")->isEnabled());
    click(control<QRadioButton>(*w, "Rack24"));
    EXPECT_FALSE(action(*w, "ArrangeItems")->isEnabled()); // an empty rack
    // An empty rack has nothing to put in order but plenty of room to fill.
    EXPECT_TRUE(action(*w, "FillWithFillers")->isEnabled());
    add(Server, 3);
    add(Server, 3);
    add(Server, 3);
    EXPECT_TRUE(action(*w, "ArrangeItems")->isEnabled());
    // Three 8U servers take all 24 U. Arranging stays available, as it needs items and not room.
    EXPECT_FALSE(action(*w, "FillWithFillers")->isEnabled()); // no free U
}

// Fill closes the free units with the fewest plates, tallest lowest, as one step.
TEST_F(History, FillClosesTheFreeUnits)
{
    struct Row
    {
        const char* name;
        int sizeU;
        std::vector<RackSlot> items;
    };
    // The free units follow from the heights: 24-8-8-7 = 1, 24-8-8-5 = 3 and 24-5-8 = 11, and the
    // empty rack has all 44.
    const std::vector<Row> rows = {
        {"one U free", 24, {{Server, 3}, {Server, 3}, {StorageDrawer, 0}}},
        {"three U free", 24, {{Server, 3}, {Server, 3}, {StorageDrawer, 1}}},
        {"eleven U free", 24, {{StorageDrawer, 1}, {Server, 3}}},
        {"an empty 44U rack", 44, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FreshProgram::reset();
        SetUp();
        click(row.sizeU == 44 ? control<QRadioButton>(*w, "Rack44") : control<QRadioButton>(*w, "Rack24"));
        for (RackSlot s : row.items)
            add(s.itemType, s.subItem);
        // Items present before the fill; the plates are the slots from n upward.
        const int n = rack().slotCount;
        const int freeU = rack().freeU;
        action(*w, "FillWithFillers")->trigger();
        EXPECT_EQ(rack().freeU, 0);
        EXPECT_TRUE(boxes.empty());
        // Higher than any plate, so the first one passes; from then on each plate may be no taller
        // than the one below it.
        int tallest = 99;
        for (int i = n; i < rack().slotCount; ++i)
        {
            EXPECT_EQ(rack().slots[size_t(i)].itemType, Filler);
            const int h = item(program().catalog, Filler, rack().slots[size_t(i)].subItem).heightU;
            EXPECT_LE(h, tallest);
            // An 8U plate is 8 * 90 - 20 = 700 high, the size an add gives, where a move would
            // give 690.
            tallest = h;
            // Each plate's picture is as an add of it makes it.
            EXPECT_EQ(pic(i)->twipHeight(), h * twipsPerU - 20);
        }
        // Counts the plates by taking the tallest that fits each time. 11 U gives 1 + 1 + 0 + 0 =
        // 2 plates (8, 3), and 44 U gives 5 + 1 + 0 + 1 = 7 plates (five 8s, a 3 and a 1).
        EXPECT_EQ(rack().slotCount - n, (freeU / 8) + (freeU % 8 / 3) + (freeU % 8 % 3 / 2) + (freeU % 8 % 3 % 2));
        expectBuiltDirectly("the fill");
        // One undo has to take out all the plates together.
        action(*w, "Undo")->trigger();
        EXPECT_EQ(rack().slotCount, n);
        EXPECT_EQ(rack().freeU, freeU);
        expectBuiltDirectly("the undo");
        w.reset();
    }
}

TEST_F(History, FillStoppedByTheItemLimitSaysWhatIsLeftOpen)
{
    click(control<QRadioButton>(*w, "Rack44"));
    // Nineteen 1U trays leave 44 - 19 = 25 U but a single item place.
    for (int i = 0; i < 19; ++i)
        add(KeyboardTray);
    ASSERT_EQ(rack().freeU, 25);
    action(*w, "FillWithFillers")->trigger();
    EXPECT_EQ(rack().slotCount, 20);
    EXPECT_EQ(rack().freeU, 17); // one 8U plate was allowed
    // Exactly one message, asserted before its parts are read.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The rack holds 20 items: 17 U are left open.");
    EXPECT_EQ(boxes[0].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
}

// Unsaved work follows the history: back where the rack was saved, Exit asks nothing.
TEST_F(History, UndoingBackToTheSavedRackLeavesItUnmodified)
{
    QTemporaryDir dir;
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    // Names the file beforehand, so Save has a place to write to. The temporary directory is
    // removed when the test ends.
    program().currentFileName = dir.filePath(QStringLiteral("rack.rmf")).toStdString();
    action(*w, "Save")->trigger();
    ASSERT_FALSE(rack().modified);
    add(Filler, 0);
    EXPECT_TRUE(rack().modified);
    // The saved rack lies after two steps, the choice and the server. Going from three steps back
    // to two is unmodified, one step is modified, and two again is unmodified.
    action(*w, "Undo")->trigger();
    EXPECT_FALSE(rack().modified);
    action(*w, "Undo")->trigger(); // before the save
    EXPECT_TRUE(rack().modified);
    action(*w, "Redo")->trigger();
    EXPECT_FALSE(rack().modified);

    action(*w, "Redo")->trigger();
    // Answering No keeps the window open, so the test can go on with the same history.
    answers.push_back(MessageAnswer::No);
    action(*w, "Exit")->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Rack Modified");
    EXPECT_TRUE(w->isVisible());

    // Forgets the first question, so the check after the second Exit sees only what that one
    // asked.
    boxes.clear();
    action(*w, "Undo")->trigger();
    action(*w, "Exit")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(w->isVisible());
}

// Choosing a rack is a step of the history but no unsaved work, as it never was: END asks
// nothing. Undone and redone, the rack stands where nothing was saved, and Exit asks.
TEST_F(History, ChoosingARackAloneAsksNothing)
{
    click(control<QRadioButton>(*w, "Rack44"));
    EXPECT_TRUE(action(*w, "Undo")->isEnabled());
    EXPECT_FALSE(rack().modified);
    add(Server, 3);
    action(*w, "Undo")->trigger();
    EXPECT_EQ(rack().slotCount, 0);
    // The rack is empty as it was just after the choice, but a return to that point through the
    // history counts as unsaved work, unlike the choice itself.
    EXPECT_TRUE(rack().modified);
    action(*w, "Undo")->trigger();
    EXPECT_FALSE(rack().rackChosen);
    // At the very start of the history there is no rack and so nothing unsaved.
    EXPECT_FALSE(rack().modified);
    action(*w, "Redo")->trigger();
    EXPECT_TRUE(rack().rackChosen);
    EXPECT_TRUE(rack().modified);

    // The second part needs a rack that was chosen and never undone, so it begins with a new
    // program.
    FreshProgram::reset();
    SetUp();
    click(control<QRadioButton>(*w, "Rack24"));
    action(*w, "Exit")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(History, ClearRackAsksNothingAfterwardsAndUndoesWithItsFile)
{
    QTemporaryDir dir;
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    const std::string file = dir.filePath(QStringLiteral("rack.rmf")).toStdString();
    program().currentFileName = file;
    action(*w, "Save")->trigger();
    // No answer is prepared: the rack has just been saved, so clearing it must not ask.
    action(*w, "RackClear")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(rack().modified);
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), "0");
    action(*w, "Undo")->trigger();
    EXPECT_EQ(rack().slotCount, 1);
    // The file name belongs to the step too. Undo brings it back with the item, both in the
    // program and in the panel, and the rack counts as saved again.
    EXPECT_EQ(program().currentFileName, file);
    EXPECT_EQ(control<QLabel>(*w, "SSPanel1")->text().toStdString(), file);
    EXPECT_FALSE(rack().modified);
    action(*w, "Redo")->trigger();
    // Redoing the clear takes the file name away once more and leaves the rack unmodified.
    EXPECT_TRUE(program().currentFileName.empty());
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), "0");
    EXPECT_FALSE(rack().modified);
}

TEST_F(History, OpeningAFileBeginsANewHistory)
{
    QTemporaryDir dir;
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    const std::string file = dir.filePath(QStringLiteral("rack.rmf")).toStdString();
    program().currentFileName = file;
    action(*w, "Save")->trigger();
    add(Filler, 0);
    // The filler added after the save is unsaved work; this answers the question about it so that
    // the opening goes ahead.
    answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(w->openFile(file));
    // One item as in the file, without the filler. The old steps are gone, since undoing them
    // would apply to a rack that is no longer there.
    EXPECT_EQ(rack().slotCount, 1);
    EXPECT_FALSE(action(*w, "Undo")->isEnabled());
    EXPECT_FALSE(action(*w, "Redo")->isEnabled());
    EXPECT_FALSE(rack().modified);
}

// Undo chosen while the picture of an add travels takes effect once it has landed.
TEST_F(History, UndoDuringTheGlideUndoesTheAddOnceLanded)
{
    // SetUp turned instant moves on, so triggering the action once turns them off and the picture
    // travels.
    action(*w, "instant")->trigger();
    ASSERT_FALSE(program().options.instantMove);
    click(control<QRadioButton>(*w, "Rack44"));
    bool sawTravel = false;
    // Queued after the rack was chosen and before the add, so it fires from the event loop that
    // runs while the picture travels. By the time add returns the glide is over and it would be
    // too late to step in.
    QTimer::singleShot(0, w.get(),
                       [this, &sawTravel]
                       {
                           sawTravel = rack().addInProgress;
                           action(*w, "Undo")->trigger();
                           // The item already counts as a slot while its picture travels, and the
                           // undo has to wait.
                           EXPECT_EQ(rack().slotCount, 1); // still travelling: nothing undone yet
                           EXPECT_TRUE(rack().rackChosen);
                       });
    add(Server, 3);
    // Makes sure the undo really came in the middle of the glide; without that the checks below
    // would say nothing about waiting.
    ASSERT_TRUE(sawTravel);
    EXPECT_EQ(rack().slotCount, 0);
    EXPECT_TRUE(rack().rackChosen);
    EXPECT_EQ(redoText(), "&Redo Add Corsant XS 100-1");
    EXPECT_EQ(undoText(), "&Undo Choose 44U Rack");
    expectBuiltDirectly("the undone glide");
}

// Ctrl+Home and Ctrl+End: the selected item to the bottom and the top, the focus going with it,
// so that a screen reader says where it landed.
TEST_F(History, CtrlHomeAndCtrlEndMoveTheSelectedItemToTheEnds)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Filler, 1);
    add(Server, 3);
    add(Filler, 2);
    // The label is made from the model alone, so it stays the same wherever the server stands.
    const std::string server = slotLabel(program().catalog, RackSlot{Server, 3});
    select(1);
    press(pic(1), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(rack().slots[2].itemType, Server);
    EXPECT_EQ(rack().selectedSlot, 2);
    ASSERT_EQ(QApplication::focusWidget(), pic(2));
    EXPECT_EQ(pic(2)->accessibleName().toStdString(), "Slot 3 of 3: " + server);
    // Pressed on the picture where the server now stands, because the focus went there with it.
    press(pic(2), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(rack().slots[0].itemType, Server);
    ASSERT_EQ(QApplication::focusWidget(), pic(0));
    EXPECT_EQ(pic(0)->accessibleName().toStdString(), "Slot 1 of 3: " + server);
    // At the bottom already: nothing moves and nothing is recorded.
    const int steps = rackHistory().count();
    press(pic(0), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(rackHistory().count(), steps);
    // The ignored key press left no step, so this undoes the move to the bottom and the server is
    // on top again.
    action(*w, "Undo")->trigger();
    EXPECT_EQ(rack().slots[2].itemType, Server);
    expectBuiltDirectly("the move undone");
}

TEST_F(History, HoldsAThousandSteps)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Filler, 1);
    add(Server, 3);
    const std::string start = rackFileText(rack());
    // The filler at the floor goes up on even passes and back down on odd ones. Each click must
    // find it selected, so the selection has to follow the moved item.
    select(0);
    for (int i = 0; i < 1000; ++i)
        click(i % 2 == 0 ? control<QPushButton>(*w, "MoveUpButton") : control<QPushButton>(*w, "MoveDnButton"));
    for (int i = 0; i < 1000; ++i)
        action(*w, "Undo")->trigger();
    EXPECT_EQ(rackFileText(rack()), start);
    // After an even number of moves the rack already looked as at the start, so the file text
    // alone would not show that the undos ran. The name of the next step does: all thousand moves
    // are undone and the add is reached.
    EXPECT_EQ(undoText(), "&Undo Add Corsant XS 100-1");
    // Three steps remain: the server, the filler and the choice of the rack.
    action(*w, "Undo")->trigger();
    action(*w, "Undo")->trigger();
    action(*w, "Undo")->trigger();
    EXPECT_FALSE(action(*w, "Undo")->isEnabled());
    EXPECT_FALSE(rack().rackChosen);
}
