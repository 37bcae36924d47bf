// What a screen reader is told: a change of selection, of a name, of a totals field, of an
// Options tick and of a report's text; what a command did, as a notification; a field's focus
// before its selection. Runs where the desktop's accessibility bus is up, so that
// the program's accessibility is active as under a screen reader.
#include "screenreader.h"

#include "tests/rack_drops.h"

#include <QTemporaryDir>

#include <fstream>
#include <functional>

// Run on its own, this tells a missing accessibility bus apart from a program that announces
// nothing. Accessibility becomes active some time after the start, so the test waits for up to 10
// seconds. The other tests repeat the wait because each can be run alone.
TEST_F(ScreenReader, AccessibilityIsActive)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        << "no accessibility bus: run under dbus-run-session with at-spi-bus-launcher";
}

// The checks look through the events recorded in sent(), which keeps growing until it is cleared.
TEST_F(ScreenReader, SelectionAndNameChangesAreAnnounced)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    click(pool(*w, 0));
    EXPECT_TRUE(selectionSent(pool(*w, 0)));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_TRUE(wasSent(pool(*w, 0), QAccessible::NameChanged)) << "the model on show";
    click(control<QPushButton>(*w, "MoreScrollLeft"));
    buildRack();
    // Building the rack selects items too; without clearing, those events could satisfy the checks
    // below.
    sent().clear();
    click(rackPicture(*w, 0));
    EXPECT_TRUE(selectionSent(rackPicture(*w, 0)));
    // The second picture had the selection and loses it, which must be told as well. The third
    // slot is not in use and must stay silent.
    EXPECT_TRUE(selectionSent(rackPicture(*w, 1)));
    EXPECT_FALSE(selectionSent(rackPicture(*w, 2)));
}

// A change of selection in the Available Items and in the rack, by mouse or by key, is a change of
// its list's selection: the item now selected, and the one no longer.
TEST_F(ScreenReader, TheListsTellTheirSelectionChanges)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    w->activateWindow();
    // Activation is asked of the window system and comes later, so the test waits for it before it
    // sends keys.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }));
    click(pool(*w, 2));
    EXPECT_TRUE(wasSent(pool(*w, 2), QAccessible::Selection));
    sent().clear();
    QTest::keyClick(pool(*w, 2), Qt::Key_Down);
    // One Down moves the selection from item 2 to item 3. Item 4 must get nothing, so a key that
    // moved two places would be noticed.
    EXPECT_TRUE(wasSent(pool(*w, 3), QAccessible::Selection));
    EXPECT_TRUE(wasSent(pool(*w, 2), QAccessible::SelectionRemove));
    EXPECT_FALSE(wasSent(pool(*w, 4), QAccessible::Selection));

    buildRack();
    sent().clear();
    // In the rack, Down goes from index 1 to index 0, the other way round from the Available
    // Items, because slots are counted from the bottom.
    QTest::keyClick(rackPicture(*w, 1), Qt::Key_Down);
    EXPECT_TRUE(wasSent(rackPicture(*w, 0), QAccessible::Selection));
    EXPECT_TRUE(wasSent(rackPicture(*w, 1), QAccessible::SelectionRemove));
}

TEST_F(ScreenReader, ChangesOfTotalsAndOptionTicksAreAnnounced)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    buildRack();
    sent().clear();
    action(*w, "metric")->trigger();
    bool tick = false;
    // All three conditions must hold for one event. changed.checked says that the tick is what
    // changed, not whether it is now on.
    for (const Sent& s : sent())
        tick = tick || (s.object == action(*w, "metric") && s.type == QAccessible::StateChanged && s.changed.checked);
    EXPECT_TRUE(tick) << "the Metric Units tick";
    EXPECT_TRUE(wasSent(control<QLineEdit>(*w, "WeightTextTot"), QAccessible::TextUpdated)) << "the total weight in kg";
}

// The report is opened once before the events are cleared, so the second command meets a window
// that already shows a text. The item deleted in between makes the new text differ.
TEST_F(ScreenReader, ANewReportIsAnnouncedAsAChangeOfItsText)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    buildRack();
    action(*w, "ReportRack")->trigger();
    sent().clear();
    click(control<QPushButton>(*w, "DeleteButton"));
    action(*w, "ReportRack")->trigger();
    EXPECT_TRUE(wasSent(part<ItemReportForm>(*w, "ItemReportForm")->surface, QAccessible::TextUpdated));
}

namespace
{
// The announcement on show in the window: its interface, or null.
QAccessibleInterface* shownAnnouncement(QWidget& window)
{
    // If several announcements are visible, the last one found wins; with none visible the result
    // stays null, which callers must test for.
    QAccessibleInterface* shown = nullptr;
    for (QWidget* note : window.findChildren<QWidget*>(QStringLiteral("announcement"), Qt::FindDirectChildrenOnly))
        if (note->isVisible())
            shown = of(note);
    return shown;
}

// A notification is shown in the active window (one made while no window is active waits for it).
bool activate(QWidget& window)
{
    window.activateWindow();
    // activateWindow only makes a request, so the result tells whether the window really became
    // active in time.
    return QTest::qWaitForWindowActive(&window);
}
} // namespace

// The steps form one session and run in order: each expected text depends on the rack, the
// selection and the undo history left by the steps before it. Adding or moving a step changes what
// the later ones must say.
TEST_F(ScreenReader, EachCommandSaysWhatItDidAsANotification)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    ASSERT_TRUE(activate(*w));
    action(*w, "instant")->trigger();
    click(pool(*w, 0));
    struct Step
    {
        const char* what;
        std::function<void()> command;
        // The complete text, compared character by character, totals and thousands separators
        // included.
        const char* heard;
    };
    // The commands are stored here and run only in the loop below. The totals can be followed by
    // hand: one server takes 8U of 24 and leaves 16U free, with 81 lbs, 12 A and 4,713 BTU/hr; two
    // take 16U, leave 8U and double the rest to 162, 24 and 9,426.
    const Step steps[] = {
        {"Space on 24U", [&] { QTest::keyClick(control<QRadioButton>(*w, "Rack24"), Qt::Key_Space); },
         "24U rack chosen. No rack and 44U rack are unavailable until Clear Rack"},
        {"Enter in the Available Items",
         [&]
         {
             pool(*w, 0)->setFocus();
             QTest::keyClick(pool(*w, 0), Qt::Key_Return);
         },
         "Added: Slot 1 of 1: Corsant XP4 166-512, P/N: 40317110. Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 "
         "BTU/hr"},
        {"the next model", [&] { QTest::keyClick(pool(*w, 0), Qt::Key_Right); }, "Server drawer: Corsant XP4 200-256"},
        {"a second add", [&] { QTest::keyClick(pool(*w, 0), Qt::Key_Return); },
         "Added: Slot 2 of 2: Corsant XP4 200-256, P/N: 40317210. Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 "
         "BTU/hr"},
        {"Move Up",
         [&]
         {
             // The click selects the lower item, so that Move Up has a place to take it to; Move
             // Down in the next step works on the same item.
             click(rackPicture(*w, 0));
             click(control<QPushButton>(*w, "MoveUpButton"));
         },
         "Moved up: Slot 2 of 2: Corsant XP4 166-512, P/N: 40317110. Totals: 16U, 8U free, 162 lbs, 24 A@120V, "
         "9,426 BTU/hr"},
        {"Move Down", [&] { QTest::keyClick(control<QPushButton>(*w, "MoveDnButton"), Qt::Key_Space); },
         "Moved down: Slot 1 of 2: Corsant XP4 166-512, P/N: 40317110. Totals: 16U, 8U free, 162 lbs, 24 A@120V, "
         "9,426 BTU/hr"},
        {"Delete", [&] { QTest::keyClick(control<QPushButton>(*w, "DeleteButton"), Qt::Key_Space); },
         "Deleted from slot 1: Corsant XP4 166-512, P/N: 40317110. Selected: Slot 1 of 1: Corsant XP4 200-256, "
         "P/N: 40317210. Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 BTU/hr"},
        {"Undo", [&] { action(*w, "Undo")->trigger(); },
         "Undo Delete Corsant XP4 166-512. Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 BTU/hr"},
        {"Redo", [&] { action(*w, "Redo")->trigger(); },
         "Redo Delete Corsant XP4 166-512. Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 BTU/hr"},
        {"a drop from the Available Items below the item", [&] { dragOntoRack(*w, pool(*w, 0), 0); },
         "Added: Slot 1 of 2: Corsant XP4 200-256, P/N: 40317210. Totals: 16U, 8U free, 162 lbs, 24 A@120V, "
         "9,426 BTU/hr"},
        {"a drop of that item on top", [&] { dragOntoRack(*w, rackPicture(*w, 0), 2); },
         "Moved up: Slot 2 of 2: Corsant XP4 200-256, P/N: 40317210. Totals: 16U, 8U free, 162 lbs, 24 A@120V, "
         "9,426 BTU/hr"},
        {"Arrange Items on a rack in order", [&] { action(*w, "ArrangeItems")->trigger(); },
         "Arrange Items: the rack is in order already, no items moved"},
        {"Clear Rack", [&] { action(*w, "RackClear")->trigger(); }, "Rack cleared: no rack chosen, no items"},
    };
    for (const Step& step : steps)
    {
        // Cleared before each command, so that the ObjectShow found below belongs to this step and
        // not to an earlier one.
        sent().clear();
        step.command();
        QAccessibleInterface* note = shownAnnouncement(*w);
        ASSERT_NE(note, nullptr) << step.what;
        EXPECT_EQ(note->role(), QAccessible::Notification) << step.what;
        EXPECT_FALSE(note->state().invisible) << step.what;
        EXPECT_FALSE(note->state().focusable) << step.what << ": the focus stays where it was";
        EXPECT_EQ(note->text(QAccessible::Name), QString::fromLatin1(step.heard)) << step.what;
        EXPECT_TRUE(wasSent(note->object(), QAccessible::ObjectShow)) << step.what << ": what the reader speaks";
        // Besides the new announcement, at most one older one may still exist. Otherwise they
        // would pile up in the window over a long session.
        EXPECT_LE(w->findChildren<QWidget*>(QStringLiteral("announcement")).size(), 2)
            << step.what << ": the announcements before go";
    }
}

TEST_F(ScreenReader, FillWithFillersSaysHowManyPlatesAndWhatIsLeft)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    ASSERT_TRUE(activate(*w));
    buildRack();
    const int before = program().rack.slotCount;
    action(*w, "FillWithFillers")->trigger();
    // The number of plates is taken from the rack itself, so the test does not depend on which
    // fillers the command picks.
    const int added = program().rack.slotCount - before;
    // More than one is needed because the expected text uses the plural "fillers".
    ASSERT_GT(added, 1);
    QAccessibleInterface* note = shownAnnouncement(*w);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(QAccessible::Name), QStringLiteral("Filled: %1 fillers added, 0U free").arg(added));
}

TEST_F(ScreenReader, AFileOpenedOrSavedIsSpoken)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    ASSERT_TRUE(activate(*w));
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("two servers.rmf")).toStdString();
    {
        // Binary mode writes the line ends exactly as given. The stream lives in a block of its
        // own, so the file is closed and complete before it is opened below.
        std::ofstream file(path, std::ios::binary);
        file << "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n1\r\n24\r\n0,0\r\n";
    }
    ASSERT_TRUE(w->openFile(path));
    QAccessibleInterface* note = shownAnnouncement(*w);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(QAccessible::Name),
              QStringLiteral("Opened two servers.rmf: 24U rack, 1 item, selected: Slot 1 of 1: Corsant XP4 166-512, "
                             "P/N: 40317110. Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 BTU/hr"))
        << "one announcement for the file, none for the items it adds";
    // Saving replaces the announcement of the opening, so the note is looked up again rather than
    // used from before.
    EXPECT_EQ(WriteRackFile(path), SaveOutcome::Saved);
    note = shownAnnouncement(*w);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(QAccessible::Name), QStringLiteral("Saved two servers.rmf"));
}

TEST_F(ScreenReader, AnIdLineTellsOfTheFocusBeforeItSelectsItsText)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    ASSERT_TRUE(activate(*w));
    QLineEdit* id = idField(*w, 1);
    id->setText(QStringLiteral("Cust 4711"));
    // The focus starts on the line before, and the events are cleared after that, so only what the
    // Tab key causes is recorded.
    idField(*w, 0)->setFocus(Qt::OtherFocusReason);
    sent().clear();
    QTest::keyClick(idField(*w, 0), Qt::Key_Tab);
    ASSERT_TRUE(id->hasFocus());
    // The selection may come after the focus, through the event loop, so the test waits for it;
    // the recorded order is complete only then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return id->selectedText() == QStringLiteral("Cust 4711"); }, 5000))
        << "Tab still selects the text";
    // Positions in the list of events, with -1 for not seen. Only the first event of each kind
    // counts.
    int focus = -1, firstText = -1;
    for (int i = 0; i < int(sent().size()); ++i)
    {
        const Sent& s = sent()[i];
        if (s.object != id)
            continue;
        if (s.type == QAccessible::Focus && focus < 0)
            focus = i;
        // A move of the caret and a change of selection count alike: whichever comes first must
        // not be ahead of the focus.
        if ((s.type == QAccessible::TextCaretMoved || s.type == QAccessible::TextSelectionChanged) && firstText < 0)
            firstText = i;
    }
    // Both must have been seen before they are compared: a focus that was never sent would stay at
    // -1 and pass as the earlier one.
    ASSERT_GE(focus, 0);
    ASSERT_GE(firstText, 0);
    EXPECT_LT(focus, firstText) << "a reader that takes a caret's move for the focus hears the field";
}
