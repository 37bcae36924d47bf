/*
 * Works the option entries of the main window's menu and checks what each one changes: the flag in
 * program().options, the tick on the entry, the message boxes and the texts of the total fields.
 * The Totals tests fill a 44U rack first and compare the texts after a unit switch, an add or a
 * delete, to the character, leading spaces included.
 */
#include "tests/gui_fixture.h"

#include "editing/options.h"

using OptionsMenuCommands = MainWindowTest;

TEST_F(OptionsMenuCommands, CheckMarksAgreeWithTheFlags)
{
    // A reference, so agree() compares against the flags as they stand after each trigger.
    const Options& o = program().options;
    auto agree = [&]
    {
        EXPECT_EQ(action(*w, "autoplace")->isChecked(), o.autoPlace);
        EXPECT_EQ(action(*w, "instant")->isChecked(), o.instantMove);
        EXPECT_EQ(action(*w, "metric")->isChecked(), o.metricUnits);
        EXPECT_EQ(action(*w, "curr120")->isChecked(), o.currentAt120V);
    };
    EXPECT_TRUE(o.autoPlace);
    EXPECT_FALSE(o.instantMove);
    EXPECT_FALSE(o.metricUnits);
    EXPECT_TRUE(o.currentAt120V);
    agree();
    // Autoplace and curr120 are triggered once and end flipped from true to false; instant and
    // metric are triggered twice and end at false, where they began.
    for (QAction* entry : {action(*w, "autoplace"), action(*w, "instant"), action(*w, "metric"), action(*w, "curr120"),
                           action(*w, "instant"), action(*w, "metric")})
    {
        entry->trigger();
        agree();
    }
    EXPECT_FALSE(o.autoPlace);
    EXPECT_FALSE(o.instantMove);
    EXPECT_FALSE(o.metricUnits);
    EXPECT_FALSE(o.currentAt120V);
    // The file reader flips Instant Move through the entry's action, and the entry is ticked.
    action(*w, "instant")->trigger();
    EXPECT_TRUE(action(*w, "instant")->isChecked());
    agree();
    EXPECT_TRUE(o.instantMove);
}

TEST_F(OptionsMenuCommands, AutoplaceTwiceShowsTheBoxBothTimes)
{
    action(*w, "autoplace")->trigger();
    EXPECT_FALSE(program().options.autoPlace);
    EXPECT_FALSE(action(*w, "autoplace")->isChecked());
    action(*w, "autoplace")->trigger();
    EXPECT_TRUE(program().options.autoPlace);
    EXPECT_TRUE(action(*w, "autoplace")->isChecked());
    // One box per trigger, whether the flag goes off or on. The count is asserted first because
    // the loop would pass on an empty list.
    ASSERT_EQ(boxes.size(), 2u);
    for (const Message& box : boxes)
    {
        EXPECT_EQ(box.text, "Sorry, this function is still under construction.");
        EXPECT_EQ(box.title, "Tierwright");
        EXPECT_EQ(box.icon, MessageIcon::None);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
    EXPECT_TRUE(control<QLineEdit>(*w, "ItemText")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(*w, "AmpsTextTot")->text().isEmpty());
}

TEST_F(OptionsMenuCommands, InstantMoveRedisplaysNothing)
{
    action(*w, "instant")->trigger();
    EXPECT_TRUE(control<QLineEdit>(*w, "ItemText")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(*w, "AmpsTextTot")->text().isEmpty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OptionsMenuCommands, MetricRightAfterStartUp)
{
    // Unlike instant, this entry writes the total fields even with nothing added. A heat total of
    // zero shows the unit without a number.
    action(*w, "metric")->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "AmpsTextTot")->text(), " 0 A@120V");
    EXPECT_EQ(control<QLineEdit>(*w, "BtusTextTot")->text(), " BTU/hr");
    EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text(), " 0U");
    EXPECT_EQ(control<QLineEdit>(*w, "WeightTextTot")->text(), "0.0 kg");
}

class Totals : public MainWindowTest
{
protected:
    void totalsRead(const char* amps, const char* heat, const char* height, const char* weight)
    {
        EXPECT_EQ(control<QLineEdit>(*w, "AmpsTextTot")->text().toStdString(), amps);
        EXPECT_EQ(control<QLineEdit>(*w, "BtusTextTot")->text().toStdString(), heat);
        EXPECT_EQ(control<QLineEdit>(*w, "HeightTextTot")->text().toStdString(), height);
        EXPECT_EQ(control<QLineEdit>(*w, "WeightTextTot")->text().toStdString(), weight);
    }
};

TEST_F(Totals, TwoSecondLineServersInEveryUnit)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    add(Server, 4);
    totalsRead(" 10 A@120V", "4,092 BTU/hr", " 16U", " 162 lbs");
    action(*w, "curr120")->trigger();
    totalsRead(" 5 A@240V", "4,092 BTU/hr", " 16U", " 162 lbs");
    // 162 lbs becomes 73.6 kg, which fits 162 / 2.2 = 73.64; a factor of 0.4536 would give 73.5.
    // The current stays at 240 V, since the two switches are independent.
    action(*w, "metric")->trigger();
    totalsRead(" 5 A@240V", "4,092 BTU/hr", " 16U", "73.6 kg");
    action(*w, "curr120")->trigger();
    totalsRead(" 10 A@120V", "4,092 BTU/hr", " 16U", "73.6 kg");
}

TEST_F(Totals, OddCurrentHalvesToAHalfAmpere)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0); // 12 A
    add(Server, 3); // 5 A
    // 12 + 5 = 17 A halves to 8.5 A; whole-number division would show 8.
    action(*w, "curr120")->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "AmpsTextTot")->text(), " 8.5 A@240V");
}

TEST_F(Totals, FourteenUpsPassSixteenBits)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    showModel(Ups, 2);
    for (int i = 0; i < 14; ++i)
        doubleClick(pool(*w, Ups));
    ASSERT_EQ(rack().slotCount, 14);
    // Each unit adds 3,608 BTU/hr, so 14 make 50,512. That is past 32,767, and a signed 16-bit
    // total would wrap to -15,024.
    EXPECT_EQ(rack().totalHeatBtu, 50512);
    totalsRead(" 0 A@120V", "50,512 BTU/hr", " 42U", " 854 lbs");
}

TEST_F(Totals, DeleteRefreshesTheTotals)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    add(SwitchBox, 0);
    // Slot 0 is the server, added first, so the totals left are those of the switch box alone.
    click(pic(0));
    click(control<QPushButton>(*w, "DeleteButton"));
    totalsRead(" 1 A@120V", "410 BTU/hr", " 1U", " 12 lbs");
}
