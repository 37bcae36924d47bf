/*
 * Checks the words and numbers that the editing code shows: the boxes for refused commands, the
 * attribute panel of one model, the rack totals, and the stepping through the models of a type.
 * Texts are compared whole, including leading blanks and decimal signs, because two number forms
 * are in use: one with a blank in front and a fixed point, and one that follows the locale. The
 * panel and totals tests set the options and, in some cases, a German locale before they build the
 * texts. The totals tests write their numbers straight into a rack state, so they test the
 * formatting and not the summing.
 */
#include "core/editing/texts.h"
#include "tests/scoped_locale.h"

#include <gtest/gtest.h>

TEST(EditingBoxes, AddRefusalsKeepTheirWording)
{
    const Message full = rackFullMessage();
    EXPECT_EQ(full.text, " Can NOT add more items !");
    EXPECT_EQ(full.title, "Kelvane Tierwright");
    EXPECT_EQ(full.icon, MessageIcon::Exclamation);
    EXPECT_EQ(full.buttons, MessageButtons::Ok);

    const Message noRack = noRackMessage();
    EXPECT_EQ(noRack.text, "You haven't selected a rack yet. Please select a Rack type (24U or 44U)");
    EXPECT_EQ(noRack.title, "Kelvane Tierwright");
    EXPECT_EQ(noRack.icon, MessageIcon::Exclamation);
}

// The sentence has a blank before the number and the number brings a blank of its own, so two
// appear. A text cleaned of double blanks would fail here.
TEST(EditingBoxes, NotEnoughRoomHasTwoBlanksBeforeEachNumber)
{
    const Message box = notEnoughRoomMessage(5, 4);
    EXPECT_EQ(box.text, "Your rack does not have enough free space to add this component.  The item you're attempting "
                        "to add is  5U's high, but you have only  4U's available.  Please delete one or more "
                        "components before adding this one.");
    EXPECT_EQ(box.title, "Not Enough Room");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    // The plural form stays for 1, and a full rack is told as 0U's.
    EXPECT_NE(notEnoughRoomMessage(1, 0).text.find("is  1U's high, but you have only  0U's available."),
              std::string::npos);
}

TEST(EditingBoxes, RefusalForEachCheck)
{
    Catalog catalog;
    fill(catalog);
    RackState rack;
    chooseRack(rack, 44);
    // Five servers of 8U use 40 of the 44U. The 5U UPS then meets 4U of free space, which gives
    // the numbers 5 and 4 in the first check.
    for (int i = 0; i < 5; ++i)
        addItem(rack, catalog, Server, 0); // 40U
    EXPECT_EQ(addRefusal(AddCheck::NoRoom, rack, item(catalog, Ups, 0)).text, notEnoughRoomMessage(5, 4).text);
    EXPECT_EQ(addRefusal(AddCheck::Full, rack, item(catalog, Ups, 0)).text, rackFullMessage().text);
    EXPECT_EQ(addRefusal(AddCheck::NoRack, rack, item(catalog, Ups, 0)).text, noRackMessage().text);
    // An add still in progress yields an empty text, not a refusal to read. The check result alone
    // picks the message here: Full and NoRack get theirs although this rack has a size and room
    // for more items.
    EXPECT_EQ(addRefusal(AddCheck::InProgress, rack, item(catalog, Ups, 0)).text, "");
}

TEST(EditingBoxes, DeleteFromEmptyRackAndAutoplace)
{
    const Message empty = emptyRackDeleteMessage();
    EXPECT_EQ(empty.text, "There is no Rack or the Rack is empty.  If you're trying to delete the rack, please use the "
                          "CLEAR command from RACK menu.");
    EXPECT_EQ(empty.title, "Cannot delete this item");
    EXPECT_EQ(empty.icon, MessageIcon::Exclamation);

    const Message autoplace = autoplaceMessage();
    EXPECT_EQ(autoplace.text, "Sorry, this function is still under construction.");
    EXPECT_EQ(autoplace.title, "Tierwright");
    EXPECT_EQ(autoplace.icon, MessageIcon::None);
    EXPECT_EQ(autoplace.buttons, MessageButtons::Ok);
}

// Builds the panel texts for one catalog model under options that a test may change first. The
// sub-item index is passed on separately because the panel shows it, counted from 1.
class AttributePanel : public ::testing::Test
{
protected:
    void SetUp() override { fill(catalog); }
    AttributeTexts shown(int type, int sub) { return attributeTexts(item(catalog, type, sub), sub, options); }
    Catalog catalog;
    Options options;
};

TEST_F(AttributePanel, MonitorAlcoveInInchesAndPounds)
{
    const AttributeTexts t = shown(MonitorAlcove, 0);
    EXPECT_EQ(t.item, "Monitor Alcove");
    EXPECT_EQ(t.partNumber, "29730502");
    EXPECT_EQ(t.amps, " 0 A@120V");
    // No digit is written here, only the unit, while the amps line above does show its 0.
    EXPECT_EQ(t.heat, " BTU/hr");
    EXPECT_EQ(t.height, " 8U");
    EXPECT_EQ(t.width, " 19\"");
    EXPECT_EQ(t.weight, " 25lbs");
    EXPECT_EQ(t.itemNumber, "1");
}

TEST_F(AttributePanel, CurrentAt240VIsHalvedInFloatingPoint)
{
    options.currentAt120V = false;
    // The 120 V figures are whole numbers: 1 A becomes .5, without a zero before the point, and 5
    // A becomes 2.5. Integer division would give 0 and 2.
    EXPECT_EQ(shown(SwitchBox, 0).amps, " .5 A@240V");
    EXPECT_EQ(shown(Server, 3).amps, " 2.5 A@240V");
    EXPECT_EQ(shown(Server, 0).amps, " 6 A@240V");
}

TEST_F(AttributePanel, MetricUnitsWithTwoDecimals)
{
    options.metricUnits = true;
    // 10 lbs / 2.2 is 4.545, shown as 4.55, and 19 inches * 2.54 is 48.26. Unlike the pound and
    // inch forms, the metric ones have no leading blank.
    EXPECT_EQ(shown(Filler, 0).weight, "4.55kg");
    EXPECT_EQ(shown(Filler, 0).width, "48.26cm");
    EXPECT_EQ(shown(Server, 4).weight, "36.82kg");
    EXPECT_EQ(shown(Server, 4).heat, "2,046 BTU/hr");
    EXPECT_EQ(shown(Server, 4).itemNumber, "5");
}

TEST_F(AttributePanel, MetricUnitsInAGermanLocale)
{
    ENTER_LOCALE(locale, "de_DE.UTF-8");
    options.metricUnits = true;
    options.currentAt120V = false;
    const AttributeTexts t = shown(Server, 3);
    // Weight, width and heat take the German separators, but the amps keep their point even in
    // this locale.
    EXPECT_EQ(t.weight, "36,82kg");
    EXPECT_EQ(t.width, "48,26cm");
    EXPECT_EQ(t.heat, "2.046 BTU/hr");
    EXPECT_EQ(t.amps, " 2.5 A@240V");
    EXPECT_EQ(t.height, " 8U");
}

// Raw totals, two options and the four texts expected. The locale stands last with a default, so
// the rows for the plain locale can leave it out.
struct TotalsRow
{
    const char* name;
    bool metric;
    bool at120;
    int amps;
    int heat;
    int height;
    int weight;
    const char* ampsText;
    const char* heatText;
    const char* heightText;
    const char* weightText;
    const char* locale = "C";
};

class RackTotals : public ::testing::TestWithParam<TotalsRow>
{
};

TEST_P(RackTotals, InTheUnitsOfTheOptions)
{
    const TotalsRow& row = GetParam();
    ENTER_LOCALE(locale, row.locale);
    RackState rack;
    // The amps, height and weight totals are 16 bits wide, hence the casts. The heat is assigned
    // whole, since a row gives 50512, beyond the 32767 a signed 16-bit number can hold.
    rack.totalAmps120 = int16_t(row.amps);
    rack.totalHeatBtu = row.heat;
    rack.totalHeightU = int16_t(row.height);
    rack.totalWeightLbs = int16_t(row.weight);
    Options options;
    options.metricUnits = row.metric;
    options.currentAt120V = row.at120;
    const TotalsTexts t = totalsTexts(rack, options);
    EXPECT_EQ(t.amps, row.ampsText);
    EXPECT_EQ(t.heat, row.heatText);
    EXPECT_EQ(t.height, row.heightText);
    EXPECT_EQ(t.weight, row.weightText);
}

// The metric weights divide by 2.2 and keep one decimal: 162 lbs gives 73.6 kg and 12 lbs gives
// 5.45, shown as 5.5. At 240 V the 17 A become 8.5. A heat of 0 leaves just the unit, while a
// metric weight of 0 is written 0.0.
INSTANTIATE_TEST_SUITE_P(
    Units, RackTotals,
    ::testing::Values(
        TotalsRow{"TwoServersInPounds", false, true, 10, 4092, 16, 162, " 10 A@120V", "4,092 BTU/hr", " 16U",
                  " 162 lbs"},
        TotalsRow{"TwoServersAt240V", false, false, 10, 4092, 16, 162, " 5 A@240V", "4,092 BTU/hr", " 16U", " 162 lbs"},
        TotalsRow{"TwoServersMetric", true, true, 10, 4092, 16, 162, " 10 A@120V", "4,092 BTU/hr", " 16U", "73.6 kg"},
        TotalsRow{"MetricAt240V", true, false, 17, 410, 1, 12, " 8.5 A@240V", "410 BTU/hr", " 1U", "5.5 kg"},
        TotalsRow{"EmptyRackMetric", true, true, 0, 0, 0, 0, " 0 A@120V", " BTU/hr", " 0U", "0.0 kg"},
        TotalsRow{"EmptyRackPounds", false, true, 0, 0, 0, 0, " 0 A@120V", " BTU/hr", " 0U", " 0 lbs"},
        TotalsRow{"HeatPastSixteenBits", false, true, 0, 50512, 42, 854, " 0 A@120V", "50,512 BTU/hr", " 42U",
                  " 854 lbs"},
        // The patterns write the locale's separators; the sign-column form keeps its point.
        TotalsRow{"TwoServersMetricInGerman", true, true, 10, 4092, 16, 162, " 10 A@120V", "4.092 BTU/hr", " 16U",
                  "73,6 kg", "de_DE.UTF-8"},
        TotalsRow{"MetricAt240VInGerman", true, false, 17, 410, 1, 12, " 8.5 A@240V", "410 BTU/hr", " 1U", "5,5 kg",
                  "de_DE.UTF-8"},
        TotalsRow{"HeatPastSixteenBitsInGerman", false, true, 0, 50512, 42, 854, " 0 A@120V", "50.512 BTU/hr", " 42U",
                  " 854 lbs", "de_DE.UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelBrowsing, WrapsAroundTheModelsOfAType)
{
    Catalog catalog;
    fill(catalog);
    // The Server type has nine models, 0 to 8, and the Ups type four, so a step past either end
    // comes back in at the other.
    EXPECT_EQ(nextSubItem(catalog, Server, 8), 0);
    EXPECT_EQ(nextSubItem(catalog, Server, 2), 3);
    EXPECT_EQ(previousSubItem(catalog, Server, 0), 8);
    EXPECT_EQ(previousSubItem(catalog, Ups, 0), 3);
    EXPECT_EQ(previousSubItem(catalog, Ups, 3), 2);
    // A type with one model stays on it both ways.
    EXPECT_EQ(nextSubItem(catalog, MonitorAlcove, 0), 0);
    EXPECT_EQ(previousSubItem(catalog, MonitorAlcove, 0), 0);
}
