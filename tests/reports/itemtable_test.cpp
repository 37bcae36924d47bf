// The item table for spreadsheets: its rows in both unit choices, and the CSV text of a row.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/reports/itemtable.h"

#include <gtest/gtest.h>

namespace
{

// Two servers (12 A and 5 A), a keyboard tray (no heat, no current) and a 1U filler, bottom up.
RackState fourItemRack()
{
    // The rack size is set before anything is added. The items take 8 + 8 + 1 + 1 = 18 of the 44
    // U. The result of addItem is not looked at here, so a refused item would show up only as a
    // missing row and smaller totals in the test that uses this rack.
    RackState rack;
    chooseRack(rack, 44);
    for (const RackSlot slot :
         {RackSlot{Server, 0}, RackSlot{Server, 3}, RackSlot{KeyboardTray, 0}, RackSlot{Filler, 3}})
        addItem(rack, filledCatalog(), slot.itemType, slot.subItem);
    return rack;
}

// One choice of units together with the complete table expected for it. The cells are compared as
// text, so the number of decimals counts as well as the value.
struct UnitsCase
{
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores.
    const char* name;
    bool metric;
    bool at120V;
    TableRow header;
    // One row per item, bottom up, and then the totals row, whose position and part number are
    // empty.
    std::vector<TableRow> rows;
};

class ItemTable : public ::testing::TestWithParam<UnitsCase>
{
};

TEST_P(ItemTable, HasARowPerItemBottomUpAndTotalsInTheChosenUnits)
{
    Options options;
    options.metricUnits = GetParam().metric;
    options.currentAt120V = GetParam().at120V;
    EXPECT_EQ(itemTableHeader(options), GetParam().header);
    EXPECT_EQ(itemTableRows(filledCatalog(), fourItemRack(), options), GetParam().rows);
}

// The two headers differ only in the weight unit and the voltage; heat stays in BTU/hr in both.
const TableRow lbs120Header = {"Position",     "Name",          "Part number",        "Height (U)",
                               "Weight (lbs)", "Heat (BTU/hr)", "Current at 120V (A)"};
const TableRow kg240Header = {"Position",    "Name",          "Part number",        "Height (U)",
                              "Weight (kg)", "Heat (BTU/hr)", "Current at 240V (A)"};

// The totals can be checked by hand: 81 + 81 + 20 + 10 = 192 lbs, 4713 + 2046 = 6759 BTU/hr and 12
// + 5 = 17 A. At 240 V the currents are halved, 6 + 2.5 = 8.5 A, while the heat does not change. A
// weight in kilograms is the pounds divided by 2.2, rounded to two decimals: 81 / 2.2 gives 36.82.
INSTANTIATE_TEST_SUITE_P(Options, ItemTable,
                         ::testing::Values(UnitsCase{"PoundsAt120V",
                                                     false,
                                                     true,
                                                     lbs120Header,
                                                     {{"1", "Corsant XP4 166-512", "40317110", "8", "81", "4713", "12"},
                                                      {"2", "Corsant XS 100-1", "40315110", "8", "81", "2046", "5"},
                                                      {"3", "Keyboard Tray Kit", "58204130", "1", "20", "0", "0"},
                                                      {"4", "1U Filler", "29730202", "1", "10", "0", "0"},
                                                      {"", "Totals", "", "18", "192", "6759", "17"}}},
                                           // 192 lbs are 87.27 kg; the rounded rows would add up to 87.28.
                                           UnitsCase{
                                               "KilogramsAt240V",
                                               true,
                                               false,
                                               kg240Header,
                                               {{"1", "Corsant XP4 166-512", "40317110", "8", "36.82", "4713", "6"},
                                                {"2", "Corsant XS 100-1", "40315110", "8", "36.82", "2046", "2.5"},
                                                {"3", "Keyboard Tray Kit", "58204130", "1", "9.09", "0", "0"},
                                                {"4", "1U Filler", "29730202", "1", "4.55", "0", "0"},
                                                {"", "Totals", "", "18", "87.27", "6759", "8.5"}}}),
                         [](const ::testing::TestParamInfo<UnitsCase>& info) { return info.param.name; });

TEST(ItemTable, OfAnEmptyRackIsTheTotalsRowOfZeros)
{
    Options metric;
    metric.metricUnits = true;
    metric.currentAt120V = false;
    // Zero kilograms are written as a plain 0 without decimals, so one expected row serves both
    // unit choices.
    const std::vector<TableRow> zeros = {{"", "Totals", "", "0", "0", "0", "0"}};
    EXPECT_EQ(itemTableRows(filledCatalog(), RackState{}, Options{}), zeros);
    EXPECT_EQ(itemTableRows(filledCatalog(), RackState{}, metric), zeros);
}

// Fourteen 1400 UPS units give more heat than 16 bits hold.
TEST(ItemTable, HeatTotalBeyondSixteenBits)
{
    // Each unit is 3 U high, weighs 61 lbs and gives off 3608 BTU/hr, so fourteen fill 42 of the
    // 44 U and total 854 lbs and 50512 BTU/hr. A signed 16-bit sum ends at 32767, which the tenth
    // unit already passes with 36080.
    RackState rack;
    chooseRack(rack, 44);
    for (int i = 0; i < 14; ++i)
        addItem(rack, filledCatalog(), Ups, 2);
    const std::vector<TableRow> rows = itemTableRows(filledCatalog(), rack, Options{});
    // Fourteen items and the totals row. The check must stop the test on failure, because the
    // lines below index into the rows.
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.back(), (TableRow{"", "Totals", "", "42", "854", "50512", "0"}));
    EXPECT_EQ(rows[13].front(), "14");
}

// A text and the CSV field it must become; the tests of csvField and of csvTextField share this
// type.
struct FieldCase
{
    const char* name;
    std::string text;
    std::string field;
};

class CsvField : public ::testing::TestWithParam<FieldCase>
{
};

// A comma, a double quote, a line feed or a carriage return makes the quotes necessary. Blanks at
// the ends and semicolons do not.
TEST_P(CsvField, IsQuotedOnlyWhenItMustBe)
{
    EXPECT_EQ(csvField(GetParam().text), GetParam().field);
}

// Within a quoted field each double quote is doubled. The text of OnlyQuotes is two quotes, which
// become four, and the enclosing pair makes six.
INSTANTIATE_TEST_SUITE_P(Texts, CsvField,
                         ::testing::Values(FieldCase{"Plain", "Corsant XS 100-1", "Corsant XS 100-1"},
                                           FieldCase{"Empty", "", ""}, FieldCase{"Decimal", "36.82", "36.82"},
                                           FieldCase{"BlanksKept", "  two blanks ", "  two blanks "},
                                           FieldCase{"Comma", "racks, old/a.rmf", "\"racks, old/a.rmf\""},
                                           FieldCase{"Quote", "15\" monitor", "\"15\"\" monitor\""},
                                           FieldCase{"OnlyQuotes", "\"\"", "\"\"\"\"\"\""},
                                           FieldCase{"LineFeed", "two\nlines", "\"two\nlines\""},
                                           FieldCase{"CarriageReturn", "a\rb", "\"a\rb\""},
                                           FieldCase{"Semicolon", "a;b", "a;b"}),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// A file name as a spreadsheet is to show it: a name that would start a formula there gets a ' in
// quotes, and bytes that are not UTF-8 become U+FFFD one by one, as the window shows them, so that
// the CSV is valid UTF-8 whatever the names.
class CsvTextField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(CsvTextField, IsShownAsTextInValidUtf8)
{
    EXPECT_EQ(csvTextField(GetParam().text), GetParam().field);
}

// U+FFFD in UTF-8, three bytes long. One of these is expected for each invalid byte, not one for
// each broken sequence.
const std::string replacement = "\xef\xbf\xbd";

// The sign that starts a formula matters only as the first character: EqualsThenBadByte gets the
// apostrophe, whereas in BadByteThenEquals the replacement character comes first and the field
// stays bare. Overlong forms, surrogates and code points past U+10FFFF are invalid as a whole, so
// four such bytes give four replacements. When adding a case, remember that a hex escape in a
// literal takes in all hex digits that follow it, so the next character must not be one.
INSTANTIATE_TEST_SUITE_P(
    Names, CsvTextField,
    ::testing::Values(
        FieldCase{"Plain", "racks/a.rmf", "racks/a.rmf"}, FieldCase{"Empty", "", ""},
        FieldCase{"Comma", "racks, old/a.rmf", "\"racks, old/a.rmf\""},
        FieldCase{"Equals", "=HYPERLINK(\"x\").rmf", "\"'=HYPERLINK(\"\"x\"\").rmf\""},
        FieldCase{"Plus", "+1.rmf", "\"'+1.rmf\""}, FieldCase{"Minus", "-2+3.rmf", "\"'-2+3.rmf\""},
        FieldCase{"At", "@SUM(A1).rmf", "\"'@SUM(A1).rmf\""}, FieldCase{"Tab", "\t=1.rmf", "\"'\t=1.rmf\""},
        FieldCase{"CarriageReturn", "\r=1.rmf", "\"'\r=1.rmf\""},
        FieldCase{"FormulaSignsFurtherOn", "racks/=a+b-c@d.rmf", "racks/=a+b-c@d.rmf"},
        FieldCase{"BlankBeforeEquals", " =1.rmf", " =1.rmf"},
        FieldCase{"ValidUtf8Kept", "B\xc3\xbcro/\xe2\x82\xac \xf0\x9f\x98\x80.rmf",
                  "B\xc3\xbcro/\xe2\x82\xac \xf0\x9f\x98\x80.rmf"},
        FieldCase{"Latin1Byte", "B\xfcro.rmf", "B" + replacement + "ro.rmf"},
        FieldCase{"SequenceCutShort", "a\xe2\x82.rmf", "a" + replacement + replacement + ".rmf"},
        FieldCase{"SequenceAtTheEnd", "a.rmf\xf0\x9f\x98", "a.rmf" + replacement + replacement + replacement},
        FieldCase{"LoneContinuationBytes", "\x80\xbf", replacement + replacement},
        FieldCase{"OverlongSlash", "\xc0\xaf.rmf", replacement + replacement + ".rmf"},
        FieldCase{"OverlongThreeBytes", "\xe0\x80\xaf", replacement + replacement + replacement},
        FieldCase{"Surrogate", "\xed\xa0\x80", replacement + replacement + replacement},
        FieldCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement},
        FieldCase{"FiveByteForm", "\xf8\x88\x80\x80\x80",
                  replacement + replacement + replacement + replacement + replacement},
        FieldCase{"BadByteThenEquals", "\xff=1", replacement + "=1"},
        FieldCase{"EqualsThenBadByte", "=\xff", "\"'=" + replacement + "\""}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(CsvRecord, JoinsTheFieldsWithCommasAndEndsInCrLf)
{
    // Each field is quoted on its own, so the comma inside the name does not split it, and the
    // empty third field leaves two commas side by side.
    EXPECT_EQ(csvRecord({"1", "Name, with comma", "", "8"}), "1,\"Name, with comma\",,8\r\n");
}

} // namespace
