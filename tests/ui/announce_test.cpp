// What a screen reader is told: a change of selection, of a name, of a totals field, of an
// Options tick and of a report's text. Runs where the desktop's accessibility bus is up, so that
// the program's accessibility is active as under a screen reader.
#include "screenreader.h"

TEST_F(ScreenReader, AccessibilityIsActive)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        << "no accessibility bus: run under dbus-run-session with at-spi-bus-launcher";
}

TEST_F(ScreenReader, SelectionAndNameChangesAreAnnounced)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    click(w->Itempool[0]);
    EXPECT_TRUE(selectionSent(w->Itempool[0]));
    click(w->MoreScrollRight);
    EXPECT_TRUE(wasSent(w->Itempool[0], QAccessible::NameChanged)) << "the model on show";
    click(w->MoreScrollLeft);
    buildRack();
    sent().clear();
    click(w->RackItemPics[0]);
    EXPECT_TRUE(selectionSent(w->RackItemPics[0]));
    EXPECT_TRUE(selectionSent(w->RackItemPics[1]));
    EXPECT_FALSE(selectionSent(w->RackItemPics[2]));
}

// A change of selection in the Available Items and in the rack, by mouse or by key, is a change of
// its list's selection: the item now selected, and the one no longer.
TEST_F(ScreenReader, TheListsTellTheirSelectionChanges)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == w.get(); }));
    click(w->Itempool[2]);
    EXPECT_TRUE(wasSent(w->Itempool[2], QAccessible::Selection));
    sent().clear();
    QTest::keyClick(w->Itempool[2], Qt::Key_Down);
    EXPECT_TRUE(wasSent(w->Itempool[3], QAccessible::Selection));
    EXPECT_TRUE(wasSent(w->Itempool[2], QAccessible::SelectionRemove));
    EXPECT_FALSE(wasSent(w->Itempool[4], QAccessible::Selection));

    buildRack();
    sent().clear();
    QTest::keyClick(w->RackItemPics[1], Qt::Key_Down);
    EXPECT_TRUE(wasSent(w->RackItemPics[0], QAccessible::Selection));
    EXPECT_TRUE(wasSent(w->RackItemPics[1], QAccessible::SelectionRemove));
}

TEST_F(ScreenReader, ChangesOfTotalsAndOptionTicksAreAnnounced)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    buildRack();
    sent().clear();
    w->metric->trigger();
    bool tick = false;
    for (const Sent& s : sent())
        tick = tick || (s.object == w->metric && s.type == QAccessible::StateChanged && s.changed.checked);
    EXPECT_TRUE(tick) << "the Metric Units tick";
    EXPECT_TRUE(wasSent(w->WeightTextTot, QAccessible::TextUpdated)) << "the total weight in kg";
}

TEST_F(ScreenReader, ANewReportIsAnnouncedAsAChangeOfItsText)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000));
    buildRack();
    w->ReportRack->trigger();
    sent().clear();
    click(w->DeleteButton);
    w->ReportRack->trigger();
    EXPECT_TRUE(wasSent(findItemReportForm(*w)->surface, QAccessible::TextUpdated));
}
