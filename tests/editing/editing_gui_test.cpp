/*
 * Drives the main window through clicks, double-clicks and actions, then compares the rack
 * records, the stack state, the pictures and the message boxes with exact numbers. A test picks a
 * rack size first, because adds are refused without one. Items then pile up from the rack's floor,
 * each picture standing on a baseline that rises by the picture's height plus a gap of 20. Most
 * tests turn on the instant move so that an add finishes at once; the animation tests leave it off
 * and look in from the event loop while the add is still running.
 */
#include "catalog/rackmodel.h"
#include "core/editing/geometry.h"
#include "core/editing/texts.h"
#include "core/files/rackfile.h"
#include "editing/history.h"
#include "editing/stackstate.h"
#include "tests/gui_fixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QUndoStack>

#include <string>

using RackChoice = MainWindowTest;

// The other two options are disabled once a size is chosen and open again only when the rack is
// cleared, as a later test shows. The stack's floor at 4370 lies above the lower edge of the rack
// picture, 390 + 4215 = 4605.
TEST_F(RackChoice, FortyFourUShowsTheTallRackAtTheDesignPlace)
{
    click(control<QRadioButton>(*w, "Rack44"));
    EXPECT_TRUE(rack().rackChosen);
    EXPECT_EQ(rack().rackSizeU, 44);
    EXPECT_EQ(rack().freeU, 44);
    EXPECT_TRUE(control<QRadioButton>(*w, "Rack44")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*w, "Rack24")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(*w, "NoRack")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(*w, "NoRack")->isChecked());
    EXPECT_TRUE(control<PictureBox>(*w, "RackPic")->isVisible());
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipLeft(), 6150);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop(), 390);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipHeight(), 4215);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop() + control<PictureBox>(*w, "RackPic")->twipHeight(), 4605);
    // Equal cache keys mean that both controls share the same pixmap, so the right drawing is
    // proved without comparing pixels.
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->pixmap().cacheKey(),
              control<PictureBox>(*w, "Pic44URack")->pixmap().cacheKey());
    EXPECT_EQ(stackState().stackLeft, 6250);
    EXPECT_EQ(stackState().stackBaseline, 4370);
}

// The shorter rack starts lower so that both sizes end at the same line: 2100 + 2505 = 4605, as
// 390 + 4215 does for 44U. Its stack has its own left edge and floor, 6275 and 4330, so positions
// from one size can't be reused for the other.
TEST_F(RackChoice, TwentyFourUStandsOnTheSameFloor)
{
    click(control<QRadioButton>(*w, "Rack24"));
    EXPECT_EQ(rack().rackSizeU, 24);
    EXPECT_FALSE(control<QRadioButton>(*w, "Rack44")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(*w, "NoRack")->isEnabled());
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipLeft(), 6150);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop(), 2100);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipHeight(), 2505);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop() + control<PictureBox>(*w, "RackPic")->twipHeight(), 4605);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->pixmap().cacheKey(),
              control<PictureBox>(*w, "Pic24URack")->pixmap().cacheKey());
    EXPECT_EQ(stackState().stackLeft, 6275);
    EXPECT_EQ(stackState().stackBaseline, 4330);
}

// Choosing the size a second time must not shift the rack picture or the baseline again, nor count
// the free units twice.
TEST_F(RackChoice, ChoosingTwentyFourUAgainChangesNothing)
{
    click(control<QRadioButton>(*w, "Rack24"));
    action(*w, "choose24U")->trigger(); // as the rack file reader does
    EXPECT_EQ(rack().rackSizeU, 24);
    EXPECT_EQ(rack().freeU, 24);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop(), 2100);
    EXPECT_EQ(stackState().stackBaseline, 4330);
    EXPECT_TRUE(control<QRadioButton>(*w, "Rack24")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*w, "Rack44")->isEnabled());
}

// Clearing has to undo the 24U placement too: the rack picture goes back from top 2100 to 390 even
// though it is hidden.
TEST_F(RackChoice, ClearRackOpensAllThreeOptionsAgain)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(Server);
    ASSERT_TRUE(pic(0)->isVisible());
    clearRack();
    EXPECT_TRUE(control<QRadioButton>(*w, "NoRack")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*w, "NoRack")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*w, "Rack24")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*w, "Rack44")->isEnabled());
    EXPECT_FALSE(control<PictureBox>(*w, "RackPic")->isVisible());
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipLeft(), 6150);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop(), 390);
    EXPECT_FALSE(pic(0)->isVisible());
    EXPECT_FALSE(rack().rackChosen);

    // Taking the other size after the clear shows that nothing of the 24U geometry is left over,
    // neither the picture's top nor the floor of the stack.
    click(control<QRadioButton>(*w, "Rack44"));
    EXPECT_EQ(rack().rackSizeU, 44);
    EXPECT_EQ(control<PictureBox>(*w, "RackPic")->twipTop(), 390);
    EXPECT_EQ(stackState().stackBaseline, 4370);
}

// A second click on the chosen option must not send the baseline back to the floor at 4370, or the
// next item would be drawn over the server. It stays at 4370 - 700 - 20 = 3650, where the keyboard
// tray then stands.
TEST_F(RackChoice, ClickingTheChosenSizeAgainKeepsTheStack)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    click(control<QRadioButton>(*w, "Rack44"));
    EXPECT_EQ(stackState().stackBaseline, 3650);
    add(KeyboardTray);
    EXPECT_EQ(pic(1)->twipTop() + pic(1)->twipHeight(), 3650);
    EXPECT_EQ(rack().slotCount, 2);
}

using AddingItems = MainWindowTest;

// Follows the baseline through two adds. The server's picture is 700 high, so its top is 4370 -
// 700 = 3670 and the next baseline 3650. The tray's 70 gives a top of 3580 and a baseline of 3560.
TEST_F(AddingItems, FirstServerIn44U)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    doubleClick(pool(*w, Server));
    ASSERT_EQ(rack().slotCount, 1);
    EXPECT_EQ(rack().slots[0].itemType, Server);
    EXPECT_TRUE(rack().modified);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(pic(0)->isVisible());
    EXPECT_FALSE(pic(0)->hasBorder());
    EXPECT_EQ(pic(0)->twipLeft(), 6250);
    EXPECT_EQ(pic(0)->twipTop(), 3670);
    EXPECT_EQ(pic(0)->twipTop() + pic(0)->twipHeight(), 4370);
    EXPECT_EQ(pic(0)->twipWidth(), 1015);
    EXPECT_EQ(pic(0)->pixmap().cacheKey(), pool(*w, Server)->pixmap().cacheKey());
    EXPECT_EQ(stackState().stackBaseline, 3650);

    doubleClick(pool(*w, KeyboardTray));
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(pic(1)->twipTop() + pic(1)->twipHeight(), 3650);
    EXPECT_EQ(pic(1)->twipHeight(), 70);
    EXPECT_EQ(stackState().stackBaseline, 3560);
    // The total is 8U for the server plus 1U for the tray. Numbers are shown with a leading space,
    // which the expected text has to include.
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), " 9U");
}

// The same server as in the 44U rack, measured from the 24U floor: 4330 - 700 = 3630.
TEST_F(AddingItems, FirstServerIn24U)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    doubleClick(pool(*w, Server));
    ASSERT_EQ(rack().slotCount, 1);
    EXPECT_EQ(pic(0)->twipLeft(), 6275);
    EXPECT_EQ(pic(0)->twipTop(), 3630);
    EXPECT_EQ(pic(0)->twipTop() + pic(0)->twipHeight(), 4330);
}

// The switch box loses 50 of its pool height, 120 - 50 = 70, where the keyboard tray loses only
// 20. The stack follows from the reduced height: 4370 - 70 = 4300, and 4280 after the gap.
TEST_F(AddingItems, SwitchBoxPictureIsFiftyShorterThanItsPool)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    doubleClick(pool(*w, SwitchBox));
    EXPECT_EQ(pool(*w, SwitchBox)->twipHeight(), 120);
    EXPECT_EQ(pic(0)->twipHeight(), 70);
    EXPECT_EQ(pic(0)->twipTop(), 4300);
    EXPECT_EQ(stackState().stackBaseline, 4280);
}

// Each refused type brings up its own box, so the number of boxes equals the number of types. A
// refusal must leave the rack unmodified, otherwise an untouched rack would count as changed.
TEST_F(AddingItems, WithoutARackEveryTypeIsRefused)
{
    instantMoveOn();
    for (int t = 0; t < usedItemTypes; ++t)
        doubleClick(pool(*w, t));
    ASSERT_EQ(boxes.size(), size_t(usedItemTypes));
    for (const Message& box : boxes)
    {
        EXPECT_EQ(box.text, "You haven't selected a rack yet. Please select a Rack type (24U or 44U)");
        EXPECT_EQ(box.title, "Kelvane Tierwright");
        EXPECT_EQ(box.icon, MessageIcon::Exclamation);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(rack().slotCount, 0);
    EXPECT_FALSE(rack().modified);
    EXPECT_FALSE(pic(0)->isVisible());
}

// Three servers of 8U fill the 24U exactly, which pins the limit: an item as high as the free
// space is accepted, and one unit more is refused.
TEST_F(AddingItems, ExactFitIsAcceptedThenNotEnoughRoomForOneU)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(Server, 0);
    add(Server, 0);
    add(Server, 0); // 24U: exactly full
    EXPECT_EQ(rack().slotCount, 3);
    EXPECT_EQ(rack().freeU, 0);
    EXPECT_TRUE(boxes.empty());

    add(Filler, 3);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Not Enough Room");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    // The two spaces before each number are intended: one belongs to the sentence and one is the
    // leading space of the number itself.
    EXPECT_EQ(boxes[0].text, "Your rack does not have enough free space to add this component.  The item you're "
                             "attempting to add is  1U's high, but you have only  0U's available.  Please delete one "
                             "or more components before adding this one.");
    EXPECT_EQ(rack().slotCount, 3);
    EXPECT_FALSE(pic(3)->isVisible());
}

// Five servers take 40U of 44U and leave 4U, one less than this 5U model needs. The refusal must
// leave both the totals and the baseline as they were.
TEST_F(AddingItems, FiveUUpsDoesNotFitInFourU)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    for (int i = 0; i < 5; ++i)
        add(Server, 3);
    // Kept before the refused add, so that the check compares against the real stack and not
    // against a number worked out by hand.
    const int16_t baseline = stackState().stackBaseline;
    add(Ups, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("is  5U's high, but you have only  4U's available."), std::string::npos);
    EXPECT_EQ(rack().slotCount, 5);
    EXPECT_EQ(rack().totalHeightU, 40);
    EXPECT_EQ(stackState().stackBaseline, baseline);
}

// Checks the limit on the number of items apart from the limit on height. Twenty fillers of 1U
// leave 44 - 20 = 24U free, so the refusal of the next one can only come from the count.
TEST_F(AddingItems, TwentyItemsAtMostWhateverTheSpace)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    // Shows the 1U model once; the double-clicks that follow add whichever model is on show, so it
    // need not be chosen again each time.
    showModel(Filler, 3);
    for (int i = 0; i < maxItems; ++i)
        doubleClick(pool(*w, Filler));
    ASSERT_EQ(rack().slotCount, 20);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(rack().freeU, 24);
    EXPECT_TRUE(pic(19)->isVisible());

    doubleClick(pool(*w, Filler));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, " Can NOT add more items !");
    EXPECT_EQ(boxes[0].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(rack().slotCount, 20);
}

// A double-click on the pool adds the model on show, not the first of its type. The record, the
// label and the picture must all name that same model.
TEST_F(AddingItems, TheModelOnShowIsAdded)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    showModel(Server, 3);
    doubleClick(pool(*w, Server));
    ASSERT_EQ(rack().slotCount, 1);
    EXPECT_EQ(rack().slots[0].subItem, 3);
    EXPECT_EQ(slotLabel(program().catalog, rack(), 0), "Corsant XS 100-1, P/N: 40315110");
    EXPECT_EQ(pic(0)->pixmap().cacheKey(), control<PictureBox>(*w, "cpu1")->pixmap().cacheKey());
}

// Triggering the add action directly skips the click that normally selects a type. The add has to
// select the type itself, moving the border from the server to the switch box, before it measures
// the picture.
TEST_F(AddingItems, DoubleClickAloneSelectsItsTypeFirst)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    click(pool(*w, Server));
    addTypeAction(*w, SwitchBox)->trigger(); // no click came before it, as with Enter
    EXPECT_EQ(rack().selectedPoolType, SwitchBox);
    EXPECT_TRUE(pool(*w, SwitchBox)->hasBorder());
    EXPECT_FALSE(pool(*w, Server)->hasBorder());
    ASSERT_EQ(rack().slotCount, 1);
    EXPECT_EQ(rack().slots[0].itemType, SwitchBox);
    // Sized from the adjusted pool picture, not its start-up height.
    EXPECT_EQ(pic(0)->twipHeight(), 70);
}

// The new item goes into slot 2 while slot 0 keeps both the selection and the border, so an edit
// button pressed after an add still acts on the item the user picked.
TEST_F(AddingItems, AddLeavesTheSelectionAlone)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    add(Server);
    click(pic(0));
    add(KeyboardTray);
    EXPECT_EQ(rack().selectedSlot, 0);
    EXPECT_TRUE(pic(0)->hasBorder());
    EXPECT_FALSE(pic(2)->hasBorder());
}

// Counts how often the travelling picture is shown.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    // Returns false so that the picture still receives every event; the filter only counts.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// Checking visibility after the add would overlook a picture that was shown briefly and hidden
// again. Counting the show events catches that too.
TEST_F(AddingItems, InstantMoveNeverShowsTheTravellingPicture)
{
    instantMoveOn();
    ShowCounter counter;
    control<PictureBox>(*w, "movepic")->installEventFilter(&counter);
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    add(Ups, 2);
    EXPECT_EQ(rack().slotCount, 2);
    EXPECT_EQ(counter.shows, 0);
    EXPECT_FALSE(control<PictureBox>(*w, "movepic")->isVisible());
    // The counter is a local object, so it is taken off the picture before it goes out of scope.
    control<PictureBox>(*w, "movepic")->removeEventFilter(&counter);
}

// Samples the travelling picture whenever the add lets the event loop run: it posts itself, each
// pass of the event loop delivers it once, and it notes every new position of the picture.
class AnimationRecorder : public QObject
{
public:
    explicit AnimationRecorder(RackMain& window) : w(window) {}

    RackMain& w;
    // Holds a position only when it differs from the one before, since the event loop may come
    // round several times between two steps of the picture.
    std::vector<TwipPoint> positions;
    // Called at each new position with the number of positions so far, so the first call gets 1.
    std::function<void(size_t)> duringStep;
    bool sawAnAdd = false;
    // Counts passes without an add. After more than 100 of them the recorder stops posting, so an
    // add that never begins can't keep it running for ever.
    int idle = 0;

    // Qt takes ownership of a posted event and deletes it after delivery, so it has to be created
    // with new.
    void start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

    // Each delivery takes at most one sample and then posts the next event, so one event is
    // waiting at a time. Posting ends as soon as an add that was seen is over, or when the idle
    // limit is passed. Other events go to QObject as usual.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The flag in the rack tells a running add from an idle window; the picture's position is
        // read only while it is set.
        if (program().rack.addInProgress)
        {
            sawAnAdd = true;
            const TwipPoint at{control<PictureBox>(w, "movepic")->twipLeft(),
                               control<PictureBox>(w, "movepic")->twipTop()};
            if (positions.empty() || positions.back() != at)
            {
                positions.push_back(at);
                EXPECT_TRUE(control<PictureBox>(w, "movepic")->isVisible());
                if (duringStep)
                    duringStep(positions.size());
            }
        }
        else if (sawAnAdd || ++idle > 100)
            return true;
        start();
        return true;
    }
};

// The recorded path is compared with the one that addAnimation works out. In the middle of it the
// test tries to add, delete and move. The selected server below a second item gives Delete and
// Move Up something to act on, so an unchanged rack shows that the clicks were ignored.
TEST_F(AddingItems, PictureTravelsInStepsAndASecondAddIsIgnored)
{
    // A server already stands in the rack, selected.
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    click(pic(0));
    // The action is a toggle: the instant move was on for the server, and this turns it off for
    // the tray.
    action(*w, "instant")->trigger();
    ASSERT_FALSE(program().options.instantMove);

    click(pool(*w, KeyboardTray));
    PictureBox* tray = pool(*w, KeyboardTray);
    // The inputs are the tray's place in the pool, its pool height, its height in the rack (20
    // less), and the target: the left edge 6250 and the baseline 3650 above the server.
    const AddAnimation expected =
        addAnimation({tray->twipLeft(), tray->twipTop()}, tray->twipHeight(), tray->twipHeight() - 20, 6250, 3650);

    AnimationRecorder recorder(*w);
    bool interrupted = false;
    recorder.duringStep = [this, &interrupted](size_t step)
    {
        // Interrupts once, at the twentieth distinct position; the other steps are only recorded.
        if (step != 20)
            return;
        interrupted = true;
        // The user double-clicks another picture and presses the edit buttons meanwhile.
        doubleClick(pool(*w, Filler));
        click(control<QPushButton>(*w, "DeleteButton"));
        click(control<QPushButton>(*w, "MoveUpButton"));
        // The keyboard tray is in the rack already; nothing else is.
        EXPECT_EQ(rack().slotCount, 2);
        EXPECT_EQ(rack().slots[0].itemType, Server);
        EXPECT_EQ(rack().slots[1].itemType, KeyboardTray);
    };
    // The first event has to be posted before the double-click, because that call returns only
    // when the picture has arrived.
    recorder.start();
    doubleClick(tray);

    // Proves that the callback ran; without this the expectations inside it could be skipped and
    // the test would still pass.
    EXPECT_TRUE(interrupted);
    // Stops here if the counts differ, since the loops below index the recorded positions with
    // numbers taken from the expected path.
    ASSERT_EQ(recorder.positions.size(), expected.steps.size());
    EXPECT_EQ(recorder.positions, expected.steps);
    // The picture first moves sideways by 128 per step, then vertically by a fixed step. The pair
    // at the turn, where i equals horizontalSteps, is left out of both loops because it belongs to
    // neither leg.
    for (int i = 1; i < expected.horizontalSteps; ++i)
        EXPECT_EQ(recorder.positions[i].left - recorder.positions[i - 1].left, 128) << "step " << i;
    for (size_t i = expected.horizontalSteps + 1; i < recorder.positions.size(); ++i)
        EXPECT_EQ(recorder.positions[i].top - recorder.positions[i - 1].top, expected.verticalStep) << "step " << i;

    // Only the keyboard tray arrived, on top of the server; nothing was asked.
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().slots[0].itemType, Server);
    EXPECT_EQ(rack().slots[1].itemType, KeyboardTray);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(rack().addInProgress);
    EXPECT_FALSE(control<PictureBox>(*w, "movepic")->isVisible());
    EXPECT_TRUE(pic(1)->isVisible());
    // The tray's top is 3650 - 70 = 3580, and the gap of 20 gives the baseline 3560 below.
    EXPECT_EQ(pic(1)->twipTop(), 3650 - 70);
    EXPECT_FALSE(pic(2)->isVisible());
    EXPECT_EQ(stackState().stackBaseline, 3560);
    EXPECT_EQ(rack().selectedSlot, 0);

    // Once it has arrived, the next double-click adds again.
    action(*w, "instant")->trigger();
    doubleClick(pool(*w, Filler));
    EXPECT_EQ(rack().slotCount, 3);
}

// The item is in the rack before its picture travels there: the totals, the screen-reader names
// and the history know it at every step, while the picture of its slot stays hidden until the
// travelling one has arrived, in the place an instant add gives it.
TEST_F(AddingItems, TheModelHoldsTheItemWhileItsPictureTravels)
{
    click(control<QRadioButton>(*w, "Rack44"));
    instantMoveOn();
    add(StorageDrawer, 0);
    action(*w, "instant")->trigger();
    ASSERT_FALSE(program().options.instantMove);
    click(pool(*w, SwitchBox));
    AnimationRecorder recorder(*w);
    int checked = 0;
    recorder.duringStep = [this, &checked](size_t)
    {
        ++checked;
        EXPECT_EQ(rack().slotCount, 2);
        EXPECT_EQ(rack().slots[1].itemType, SwitchBox);
        EXPECT_EQ(rack().totalHeightU, 8);
        EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), " 8U");
        EXPECT_EQ(pic(1)->accessibleName().toStdString(), "Slot 2 of 2: " + slotLabel(program().catalog, rack(), 1));
        EXPECT_EQ(action(*w, "Undo")->text().toStdString(), "&Undo Add " + item(program().catalog, SwitchBox, 0).name);
        EXPECT_FALSE(pic(1)->isVisible());
        EXPECT_TRUE(pic(0)->isVisible());
    };
    recorder.start();
    doubleClick(pool(*w, SwitchBox));
    // Makes sure the checks ran at several steps, as they sit in a callback that might never be
    // called.
    EXPECT_GT(checked, 3);
    EXPECT_FALSE(rack().addInProgress);
    EXPECT_FALSE(control<PictureBox>(*w, "movepic")->isVisible());
    EXPECT_TRUE(pic(1)->isVisible());
    // The storage drawer's picture is 590 high, the switch box's 70, each with its gap.
    EXPECT_EQ(pic(0)->twipTop(), 4370 - 590);
    EXPECT_EQ(pic(1)->twipTop(), 4370 - 590 - 20 - 70);
    EXPECT_EQ(pic(1)->twipHeight(), 70);
    EXPECT_EQ(pic(1)->twipWidth(), 1015);
    EXPECT_EQ(pic(1)->pixmap().cacheKey(), pool(*w, SwitchBox)->pixmap().cacheKey());
    EXPECT_EQ(stackState().stackBaseline, 4370 - 590 - 20 - 70 - 20);
    // Three steps: choosing the rack, the drawer and the switch box. Switching the instant move on
    // and off adds none.
    EXPECT_EQ(rackHistory().count(), 3);
}

// Closing the window while the picture travels: the item stays in the rack with its step, and an
// Undo chosen meanwhile is forgotten with the window rather than run on its pictures.
TEST_F(AddingItems, WindowClosedDuringTheGlide)
{
    click(control<QRadioButton>(*w, "Rack44"));
    click(pool(*w, Server));
    bool travelled = false;
    // The first timer is bound to the window and runs while the add is waiting. The window is
    // destroyed by a second timer, in a later pass, so it does not go away inside the callback
    // that is tied to it.
    QTimer::singleShot(0, w.get(),
                       [this, &travelled]
                       {
                           travelled = rack().addInProgress;
                           action(*w, "Undo")->trigger();
                           QTimer::singleShot(0, [this] { w.reset(); });
                       });
    addTypeAction(*w, Server)->trigger();
    EXPECT_TRUE(travelled);
    EXPECT_FALSE(w);
    EXPECT_FALSE(rack().addInProgress);
    // With -1 no slot is marked as waiting for its picture; a slot left marked would belong to a
    // glide that no longer exists.
    EXPECT_EQ(stackState().arriving, -1);
    EXPECT_EQ(rack().slotCount, 1);
    EXPECT_EQ(rack().totalHeightU, 8);
    EXPECT_EQ(rackHistory().count(), 2);
    // An index equal to the count means that both steps, the rack and the server, still stand and
    // the Undo did not run.
    EXPECT_EQ(rackHistory().index(), 2);
    runWaitingSteps(); // nothing is left waiting
    EXPECT_EQ(rack().slotCount, 1);
}

// The add must come to its end even when the window is hidden and nothing is painted, or the
// action would not return. The server lands at the usual 4370 - 700 = 3670.
TEST_F(AddingItems, GlideEndsWhileTheWindowIsOffTheScreen)
{
    click(control<QRadioButton>(*w, "Rack44"));
    click(pool(*w, Server));
    w->hide();
    addTypeAction(*w, Server)->trigger();
    EXPECT_EQ(rack().slotCount, 1);
    EXPECT_FALSE(rack().addInProgress);
    EXPECT_EQ(pic(0)->twipTop(), 3670);
}

class EditingAStack : public MainWindowTest
{
protected:
    // A (server, bottom), B (storage drawer), C (3U UPS) in a 44U rack.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        instantMoveOn();
        click(control<QRadioButton>(*w, "Rack44"));
        add(Server, 0);
        add(StorageDrawer, 1);
        add(Ups, 2);
        ASSERT_EQ(rack().slotCount, 3);
        // Kept in the order of adding, so a test can tell which item's picture a slot shows after
        // a delete or a move.
        for (int i = 0; i < 3; ++i)
            images[i] = pic(i)->pixmap().cacheKey();
    }

    // The pictures stand on each other with the gap, from the floor of the 44U rack.
    void expectStacked()
    {
        int bottom = 4370;
        for (int i = 0; i < rack().slotCount; ++i)
        {
            EXPECT_TRUE(pic(i)->isVisible()) << "picture " << i;
            EXPECT_EQ(pic(i)->twipLeft(), 6250) << "picture " << i;
            EXPECT_EQ(pic(i)->twipTop() + pic(i)->twipHeight(), bottom) << "picture " << i;
            bottom = pic(i)->twipTop() - 20;
        }
        EXPECT_EQ(stackState().stackBaseline, bottom);
        for (int i = rack().slotCount; i < maxItems; ++i)
            EXPECT_FALSE(pic(i)->isVisible()) << "picture " << i;
    }

    // Looks at all the slots, used or not, so a border left behind on an emptied slot is found as
    // well.
    void expectOnlyHighlighted(int index)
    {
        for (int i = 0; i < maxItems; ++i)
            EXPECT_EQ(pic(i)->hasBorder(), i == index) << "picture " << i;
    }

    // Cache keys of the pictures in slots 0 to 2 as they were set up.
    qint64 images[3] = {};
};

// The item above moves down one slot with its picture, and the selection goes to the slot below
// the deleted one. The totals lose the 5U drawer: 16 - 5 = 11U used and 44 - 11 = 33U free.
TEST_F(EditingAStack, DeleteTheMiddleItem)
{
    click(pic(1));
    expectOnlyHighlighted(1);
    click(control<QPushButton>(*w, "DeleteButton"));
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().slots[0].itemType, Server);
    EXPECT_EQ(rack().slots[1].itemType, Ups);
    EXPECT_EQ(rack().totalHeightU, 11);
    EXPECT_EQ(rack().freeU, 33);
    EXPECT_EQ(rack().totalWeightLbs, 81 + 61);
    EXPECT_EQ(rack().totalHeatBtu, 4713 + 3608);
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), " 11U");
    EXPECT_EQ(pic(1)->pixmap().cacheKey(), images[2]);
    // The UPS keeps the height it got when it was added, 250; only a move gives it the other size.
    EXPECT_EQ(pic(1)->twipHeight(), 250);
    EXPECT_EQ(pic(1)->twipTop(), 3650 - 250); // directly above the server
    expectStacked();
    EXPECT_EQ(rack().selectedSlot, 0);
    expectOnlyHighlighted(0);
    // The slot that became empty is reduced to nothing as well as hidden.
    EXPECT_EQ(pic(2)->twipHeight(), 0);
    EXPECT_EQ(pic(2)->twipWidth(), 0);
    EXPECT_TRUE(rack().modified);
}

// There is no slot below the bottom one, so the selection stays at 0 and passes to the item that
// has dropped into it.
TEST_F(EditingAStack, DeleteTheBottomItem)
{
    click(pic(0));
    click(control<QPushButton>(*w, "DeleteButton"));
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().slots[0].itemType, StorageDrawer);
    EXPECT_EQ(rack().slots[1].itemType, Ups);
    EXPECT_EQ(pic(0)->pixmap().cacheKey(), images[1]);
    expectStacked();
    EXPECT_EQ(rack().selectedSlot, 0);
    expectOnlyHighlighted(0);
}

TEST_F(EditingAStack, DeleteSetsModified)
{
    markSaved(rack());
    click(pic(2));
    click(control<QPushButton>(*w, "DeleteButton"));
    EXPECT_EQ(rack().slotCount, 2);
    EXPECT_TRUE(rack().modified);
}

// Moving up from the top does nothing and keeps the selection. Moving down exchanges slots 2 and
// 1, and the selection travels with the item, so the same button can be pressed again for the same
// item.
TEST_F(EditingAStack, TopItemCannotMoveUpButMovesDown)
{
    click(pic(2));
    click(control<QPushButton>(*w, "MoveUpButton"));
    EXPECT_EQ(rack().slots[2].itemType, Ups);
    EXPECT_EQ(rack().selectedSlot, 2);

    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_EQ(rack().slots[0].itemType, Server);
    EXPECT_EQ(rack().slots[1].itemType, Ups);
    EXPECT_EQ(rack().slots[2].itemType, StorageDrawer);
    EXPECT_EQ(rack().selectedSlot, 1);
    expectOnlyHighlighted(1);
    EXPECT_EQ(pic(1)->pixmap().cacheKey(), images[2]);
    EXPECT_EQ(pic(2)->pixmap().cacheKey(), images[1]);
    // Both exchanged pictures are sized from their items' heights and the full pool width.
    EXPECT_EQ(pic(1)->twipHeight(), 3 * 90 - 30);
    EXPECT_EQ(pic(2)->twipHeight(), 5 * 90 - 30);
    EXPECT_EQ(pic(1)->twipWidth(), 1035);
    EXPECT_EQ(pic(2)->twipWidth(), 1035);
    EXPECT_EQ(pic(0)->twipWidth(), 1015); // not exchanged
    expectStacked();
    EXPECT_EQ(rack().totalHeightU, 16);
}

TEST_F(EditingAStack, BottomItemCannotMoveDownButMovesUp)
{
    click(pic(0));
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_EQ(rack().slots[0].itemType, Server);
    click(control<QPushButton>(*w, "MoveUpButton"));
    EXPECT_EQ(rack().slots[0].itemType, StorageDrawer);
    EXPECT_EQ(rack().slots[1].itemType, Server);
    EXPECT_EQ(rack().selectedSlot, 1);
    expectOnlyHighlighted(1);
    expectStacked();
}

// The rack is marked as saved before each part, so the flag tells about that part alone. The last
// part also clicks pictures, which shows that selecting is no change to the rack.
TEST_F(EditingAStack, MovesSetModifiedButMovesThatCannotActDoNot)
{
    markSaved(rack());
    click(pic(1));
    click(control<QPushButton>(*w, "MoveUpButton"));
    EXPECT_TRUE(rack().modified);
    markSaved(rack());
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_TRUE(rack().modified);

    markSaved(rack());
    click(pic(2));
    click(control<QPushButton>(*w, "MoveUpButton")); // the top item
    click(pic(0));
    click(control<QPushButton>(*w, "MoveDnButton")); // the bottom item
    EXPECT_FALSE(rack().modified);
}

// Clearing and adding both leave selectedSlot alone, so it still says 4 when only slots 0 and 1
// are filled. The buttons must check it against the count before they use it as an index.
TEST_F(EditingAStack, SelectionPastTheEndAfterClearRackActsOnNothing)
{
    add(KeyboardTray);
    add(Filler, 3);
    click(pic(4));
    ASSERT_EQ(rack().selectedSlot, 4);
    clearRack();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    add(KeyboardTray);
    // Starts from an empty list, so that any box found below comes from one of the three buttons.
    boxes.clear();
    click(control<QPushButton>(*w, "DeleteButton"));
    click(control<QPushButton>(*w, "MoveUpButton"));
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().slots[0].itemType, Server);
    EXPECT_EQ(rack().slots[1].itemType, KeyboardTray);
    EXPECT_EQ(rack().selectedSlot, 4);

    // A click on a real item makes the selection valid again, and Delete works as before.
    click(pic(1));
    click(control<QPushButton>(*w, "DeleteButton"));
    EXPECT_EQ(rack().slotCount, 1);
}

// Writes the rack to text and reads it back, so the order is checked as the file holds it. The
// model numbers 2 and 1 must have moved along with their types.
TEST_F(EditingAStack, RackFileListsTheItemsInTheirNewOrder)
{
    click(pic(2));
    click(control<QPushButton>(*w, "MoveDnButton")); // A, C, B
    click(control<QPushButton>(*w, "MoveDnButton")); // C, A, B
    click(control<QPushButton>(*w, "MoveUpButton")); // A, C, B
    const RackFileContents contents = parseRackFile(rackFileText(rack()));
    ASSERT_EQ(contents.count, 3);
    EXPECT_EQ(contents.fileRecords[0].itemType, Server);
    EXPECT_EQ(contents.fileRecords[1].itemType, Ups);
    EXPECT_EQ(contents.fileRecords[1].subItem, 2);
    EXPECT_EQ(contents.fileRecords[2].itemType, StorageDrawer);
    EXPECT_EQ(contents.fileRecords[2].subItem, 1);
}

TEST_F(EditingAStack, ClickingMovesTheBorder)
{
    click(pic(2));
    expectOnlyHighlighted(2);
    click(pic(0));
    expectOnlyHighlighted(0);
    EXPECT_EQ(rack().selectedSlot, 0);
}

using MoveSizing = MainWindowTest;

// A move sizes both servers to 8 * 90 - 30 = 690, not the 700 of an add. The lower top is 4370 -
// 690 = 3680, the upper one stands at 3660 with its top at 2970, and the baseline becomes 2950.
TEST_F(MoveSizing, TwoServersTakeTheMoveSize)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    add(Server, 3);
    click(pic(1));
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_EQ(rack().slots[0].subItem, 3);
    EXPECT_EQ(rack().slots[1].subItem, 0);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(pic(i)->twipHeight(), 690) << "picture " << i;
        EXPECT_EQ(pic(i)->twipWidth(), 1035) << "picture " << i;
    }
    EXPECT_EQ(pic(0)->twipTop(), 3680);
    EXPECT_EQ(pic(1)->twipTop(), 2970);
    EXPECT_EQ(pic(1)->twipTop() + pic(1)->twipHeight(), 3660);
    EXPECT_EQ(stackState().stackBaseline, 2950);

    // The next add stands on the moved pictures.
    add(KeyboardTray);
    EXPECT_EQ(pic(2)->twipTop() + pic(2)->twipHeight(), 2950);
}

using LargeRack = MainWindowTest;

// Clicks high slots before a low one, since a routine that clears only part of the range would
// leave a border on slot 17 or 16.
TEST_F(LargeRack, BorderLeavesEveryOtherPicture)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    showModel(Filler, 3);
    for (int i = 0; i < 18; ++i)
        doubleClick(pool(*w, Filler));
    ASSERT_EQ(rack().slotCount, 18);
    click(pic(17));
    click(pic(16));
    click(pic(2));
    for (int i = 0; i < maxItems; ++i)
        EXPECT_EQ(pic(i)->hasBorder(), i == 2) << "picture " << i;
}

// The top item of a full rack sits in the last slot, 19, with nothing above it to move down.
// Deleting it must stay within the slots, select 18 and make room for one more item.
TEST_F(LargeRack, DeleteFromATwentyItemRack)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    showModel(Filler, 3);
    for (int i = 0; i < maxItems; ++i)
        doubleClick(pool(*w, Filler));
    click(pic(19));
    click(control<QPushButton>(*w, "DeleteButton"));
    EXPECT_EQ(rack().slotCount, 19);
    EXPECT_EQ(rack().selectedSlot, 18);
    EXPECT_FALSE(pic(19)->isVisible());
    EXPECT_TRUE(pic(18)->hasBorder());
    // An empty string means that the records and the totals agree with the rules checked there.
    EXPECT_EQ(checkInvariants(rack(), program().catalog), "");
    // Space for one more again.
    doubleClick(pool(*w, Filler));
    EXPECT_EQ(rack().slotCount, 20);
}

using EmptyRack = MainWindowTest;

// Delete gives the same explanation with no rack as with an empty one, while the move buttons stay
// silent. Boxes add up over the test, so the second one is at index 1.
TEST_F(EmptyRack, DeleteExplainsAndMovesDoNothing)
{
    click(control<QPushButton>(*w, "DeleteButton"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There is no Rack or the Rack is empty.  If you're trying to delete the rack, please use "
                             "the CLEAR command from RACK menu.");
    EXPECT_EQ(boxes[0].title, "Cannot delete this item");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    click(control<QPushButton>(*w, "MoveUpButton"));
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_EQ(boxes.size(), 1u);

    click(control<QRadioButton>(*w, "Rack44"));
    click(control<QPushButton>(*w, "DeleteButton"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "Cannot delete this item");
}

// The totals, the rack's screen-reader names and the attribute panel follow the rack model's
// announcements, whoever changed the records.
using FollowingTheModel = MainWindowTest;

TEST_F(FollowingTheModel, AChangedRackShowsInTheTotalsAndTheRackNames)
{
    click(control<QRadioButton>(*w, "Rack44"));
    // Changes the records directly, without going through the window, so only the signal that
    // follows can bring the totals and the names up to date.
    placeItem(rack(), program().catalog, RackSlot{Server, 0});
    emit rackModel().rackChanged();
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), QStringLiteral(" 8U"));
    EXPECT_TRUE(rackPicture(*w, 0)->accessibleName().startsWith(QStringLiteral("Slot 1 of 1: Corsant")))
        << rackPicture(*w, 0)->accessibleName().toStdString();
}

TEST_F(FollowingTheModel, ChangedOptionsShowInTheAttributePanelAndTheTotals)
{
    // Selecting a pool type fills the attribute panel, so there is a weight there to be shown in
    // the new unit.
    click(pool(*w, Server));
    click(control<QRadioButton>(*w, "Rack44"));
    placeItem(rack(), program().catalog, RackSlot{Server, 0});
    program().options.metricUnits = true;
    emit rackModel().optionsChanged();
    EXPECT_TRUE(control<QLineEdit>(*w, "WeightText")->text().endsWith(QStringLiteral("kg")))
        << control<QLineEdit>(*w, "WeightText")->text().toStdString();
    EXPECT_TRUE(control<QLineEdit>(*w, "WeightTextTot")->text().endsWith(QStringLiteral(" kg")))
        << control<QLineEdit>(*w, "WeightTextTot")->text().toStdString();
}

// After adds, moves and a delete, every item picture shows the picture of the item now in its
// slot, which printing draws again at the printer's fineness.
TEST_F(FollowingTheModel, EveryItemPictureShowsThePictureOfItsSlot)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 1);
    add(KeyboardTray);
    add(StorageDrawer, 2);
    add(Ups);
    click(pic(0));
    click(control<QPushButton>(*w, "MoveUpButton"));
    click(control<QPushButton>(*w, "MoveUpButton"));
    click(pic(3));
    click(control<QPushButton>(*w, "MoveDnButton"));
    click(pic(1));
    click(control<QPushButton>(*w, "DeleteButton"));
    ASSERT_EQ(rack().slotCount, 3);
    for (int i = 0; i < rack().slotCount; ++i)
    {
        const RackSlot slot = rack().slots[i];
        // The expected picture is looked up from the record's type and model, so a slot whose
        // record moved without its picture is found.
        EXPECT_EQ(pic(i)->shownPicture().pic, std::optional<Pic>(itemPicture(slot.itemType, slot.subItem)))
            << "slot " << i;
    }
}
