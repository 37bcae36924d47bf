// The report tool's command line: what each valid one sets, and the --now date and time form.

#include "reporttool/reporttool.h"

#include <gtest/gtest.h>

namespace
{

// One row of the table below: a text for the --now option and whether the parser must accept it.
struct ClockCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    bool valid;
};

class NowText : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P(NowText, IsAcceptedOnlyAsARealDateAndTime)
{
    ReportClock clock;
    EXPECT_EQ(parseReportClock(GetParam().text, clock), GetParam().valid);
    // Rejected texts must not reach the substr calls: "02-29-2028" has 10 characters, so
    // substr(11) would throw std::out_of_range.
    if (GetParam().valid)
    {
        // The header shows the date and time exactly as given.
        const std::string text = GetParam().text;
        // The form has fixed widths: the date fills characters 0 to 9, one blank stands at 10 and
        // the time starts at 11. "12-22-2026 14:05:00" gives "12-22-2026" and "14:05:00".
        EXPECT_EQ(clock.date, text.substr(0, 10));
        EXPECT_EQ(clock.time, text.substr(11));
    }
}

// The rejected rows cover values out of range as well as wrong shapes. The leap day rows test the
// full Gregorian rule: 2028 divides by 4 and 2000 by 400, so both have a February 29, while 1900
// divides by 100 but not by 400 and has none.
INSTANTIATE_TEST_SUITE_P(
    Forms, NowText,
    ::testing::Values(
        ClockCase{"Ordinary", "12-22-2026 14:05:00", true},
        ClockCase{"FirstMomentOfAYear", "01-01-2027 00:00:00", true},
        ClockCase{"LastMomentOfAYear", "12-31-9999 23:59:59", true}, ClockCase{"DateWithoutTime", "02-29-2028", false},
        ClockCase{"LeapDayWithTime", "02-29-2028 08:00:00", true},
        ClockCase{"LeapDayOfACentury", "02-29-2000 08:00:00", true},
        ClockCase{"NoLeapDayInACommonYear", "02-29-2027 08:00:00", false},
        ClockCase{"NoLeapDayIn1900", "02-29-1900 08:00:00", false},
        ClockCase{"ThirtyFirstOfApril", "04-31-2026 08:00:00", false},
        ClockCase{"MonthZero", "00-10-2026 08:00:00", false}, ClockCase{"MonthThirteen", "13-10-2026 08:00:00", false},
        ClockCase{"DayZero", "10-00-2026 08:00:00", false}, ClockCase{"YearZero", "10-10-0000 08:00:00", false},
        ClockCase{"Hour24", "10-10-2026 24:00:00", false}, ClockCase{"Minute60", "10-10-2026 23:60:00", false},
        ClockCase{"Second60", "10-10-2026 23:59:60", false}, ClockCase{"OneDigitMonth", "1-10-2026 08:00:00", false},
        ClockCase{"YearFirst", "2026-12-22 14:05:00", false},
        ClockCase{"SlashesInTheDate", "12/22/2026 14:05:00", false},
        ClockCase{"TwoBlanks", "12-22-2026  14:05:00", false}, ClockCase{"TrailingText", "12-22-2026 14:05:00Z", false},
        ClockCase{"SignInsteadOfDigit", "+2-22-2026 14:05:00", false}, ClockCase{"Empty", "", false}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

TEST(ToolArguments, DefaultsAreTheDesktopStartUpOptionsAndBothReports)
{
    const ParsedArguments parsed = parseToolArguments({"rack.rmf"});
    // An empty error means the parse succeeded. ASSERT ends the test here otherwise, so the fields
    // are not checked after a failed parse.
    ASSERT_EQ(parsed.error, "");
    const ToolArguments& a = parsed.arguments;
    EXPECT_EQ(a.files, std::vector<std::string>{"rack.rmf"});
    EXPECT_FALSE(a.csv);
    EXPECT_FALSE(a.options.metricUnits);
    EXPECT_TRUE(a.options.currentAt120V);
    EXPECT_EQ(a.reports, ReportChoice::Both);
    EXPECT_FALSE(a.nowGiven);
    for (const std::string& id : a.idTexts)
        EXPECT_EQ(id, "");
}

TEST(ToolArguments, IdFieldsFillInOrderAndMayLookLikeOptions)
{
    // The argument after --id is taken as it stands, even "--metric" or an empty text. The third
    // field is given empty and the fourth not at all, yet both read as "".
    const ParsedArguments parsed = parseToolArguments({"--id", "first", "--id", "--metric", "--id", "", "rack.rmf"});
    ASSERT_EQ(parsed.error, "");
    const ToolArguments& a = parsed.arguments;
    EXPECT_EQ(a.idTexts, (std::array<std::string, 4>{"first", "--metric", "", ""}));
    EXPECT_FALSE(a.options.metricUnits) << "an --id text is no option";
}

TEST(ToolArguments, OptionsSetWhatTheyName)
{
    const ParsedArguments parsed =
        parseToolArguments({"--240v", "--report", "message", "--metric", "--now", "03-04-2027 05:06:07", "rack.rmf"});
    ASSERT_EQ(parsed.error, "");
    const ToolArguments& a = parsed.arguments;
    EXPECT_TRUE(a.options.metricUnits);
    // --240v has no flag of its own; it shows as currentAt120V turned off.
    EXPECT_FALSE(a.options.currentAt120V);
    EXPECT_EQ(a.reports, ReportChoice::Message);
    EXPECT_TRUE(a.nowGiven);
    EXPECT_EQ(a.now.date, "03-04-2027");
    EXPECT_EQ(a.now.time, "05:06:07");
}

// After "--" every argument is a file name, so a rack file whose name begins with "-" can be given.
TEST(ToolArguments, DoubleDashEndsTheOptions)
{
    // Here "--report" is a file name and needs no value after it, while --metric before the "--"
    // still counts.
    const ParsedArguments parsed = parseToolArguments({"--metric", "--", "--report"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.arguments.files, std::vector<std::string>{"--report"});
    EXPECT_TRUE(parsed.arguments.options.metricUnits);
}

// Files keep the order of the command line, with the options between them.
TEST(ToolArguments, SeveralFilesInTheirOrder)
{
    const ParsedArguments parsed = parseToolArguments({"b.rmf", "--csv", "a.rmf", "--metric", "b.rmf", "--", "-c.rmf"});
    ASSERT_EQ(parsed.error, "");
    // A file named twice stays in the list twice.
    EXPECT_EQ(parsed.arguments.files, (std::vector<std::string>{"b.rmf", "a.rmf", "b.rmf", "-c.rmf"}));
    EXPECT_TRUE(parsed.arguments.csv);
    EXPECT_TRUE(parsed.arguments.options.metricUnits);
}

TEST(ToolArguments, HelpAndVersionNeedNoFile)
{
    EXPECT_TRUE(parseToolArguments({"--help"}).arguments.help);
    EXPECT_TRUE(parseToolArguments({"--version"}).arguments.version);
    // No file is given here either, and still no error is reported.
    EXPECT_EQ(parseToolArguments({"--metric", "--version"}).error, "");
}

TEST(ReportOutput, DropsTrailingBlanksAndEndsEveryLineWithALineFeed)
{
    ReportText text;
    // The blanks inside "Totals      8 " stay and only the one at its end goes. A line of blanks
    // becomes an empty line rather than vanishing, so four lines give four line feeds.
    text.lines = {"Totals      8 ", "", "   ", "a  b"};
    EXPECT_EQ(reportOutput(text), "Totals      8\n\n\na  b\n");
}

} // namespace
