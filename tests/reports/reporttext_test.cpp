/*
 * Checks the report text writer by comparing whole output lines, so every blank counts. Most
 * writer tests build ReportLine chains and pass them through one helper that writes them into a
 * fresh ReportText and returns its lines. The header and clear tests use a ReportText of their
 * own, because they call other functions on it. Columns count from 1 throughout.
 */
#include "core/reports/reporttext.h"

#include <gtest/gtest.h>

namespace
{
// One report takes all the lines in order, so a test can also see where the line after a wrapped
// one lands.
std::vector<std::string> write(std::initializer_list<ReportLine> lines)
{
    ReportText report;
    for (const ReportLine& line : lines)
        writeLine(report, line);
    return report.lines;
}

using Lines = std::vector<std::string>;

TEST(ReportTextWriter, ItemsFollowEachOtherAndStopsPad)
{
    // "abcd" fills columns 1 to 4, so stop(8) adds three blanks and "x" stands in column 8 itself.
    EXPECT_EQ(write({ReportLine().text("ab").text("cd").stop(8).text("x")}), Lines{"abcd   x"});
}

TEST(ReportTextWriter, StopAtThePositionStaysOnTheLine)
{
    EXPECT_EQ(write({ReportLine().text("ab").stop(3).text("c")}), Lines{"abc"});
}

TEST(ReportTextWriter, StopBehindThePositionGoesToTheNextLine)
{
    // After "abcdef" the position is 7, past stop 3, so a new line begins with two blanks and "x"
    // in column 3. One ReportLine can thus yield two lines.
    EXPECT_EQ(write({ReportLine().text("abcdef").stop(3).text("x"), ReportLine().text("next")}),
              (Lines{"abcdef", "  x", "next"}));
}

TEST(ReportTextWriter, EmptyLinesAreLinesWithoutItems)
{
    EXPECT_EQ(write({ReportLine(), ReportLine().text("a"), ReportLine(), ReportLine()}), (Lines{"", "a", "", ""}));
}

TEST(ReportTextWriter, NumberItemsCarryTheirBlanks)
{
    // A number ends with a blank and starts with one unless a minus sign takes that place; 0.5
    // loses its leading zero.
    EXPECT_EQ(
        write({ReportLine().text("[").number(7).text("|").number(-2).text("|").number(2.5).text("|").number(0.5).text(
            "]")}),
        Lines{"[ 7 |-2 | 2.5 | .5 ]"});
}

TEST(ReportTextWriter, RightAlignedTextEndsBeforeTheStop)
{
    // "Heat" must end in column 81 before the stop at 82.
    Lines lines = write({ReportLine().textBefore(82, "Heat")});
    // Four letters ending in column 81 start in column 78, hence 77 blanks.
    EXPECT_EQ(lines[0], std::string(77, ' ') + "Heat");
}

TEST(ReportTextWriter, RightAlignedNumberPutsItsLastDigitBeforeTheStop)
{
    // " 12 ": the 2 in column 92, the trailing blank in column 93.
    Lines lines = write({ReportLine().numberBefore(93, 12).numberBefore(101, 2.5)});
    // The first number fills columns 90 to 93. The second needs five columns ending at 101, so it
    // starts at 97 and three blanks fill 94 to 96.
    EXPECT_EQ(lines[0], std::string(89, ' ') + " 12 " + std::string(3, ' ') + " 2.5 ");
    EXPECT_EQ(lines[0].size(), 101u);
}

TEST(ReportTextWriter, RightAlignedEmptyTextWritesNothing)
{
    // The empty text still moves the position to the stop: "a" plus 80 blanks puts "b" in column
    // 82.
    EXPECT_EQ(write({ReportLine().text("a").textBefore(82, "").text("b")}), Lines{"a" + std::string(80, ' ') + "b"});
}

TEST(ReportTextWriter, ClearEmptiesAndRestartsAtTheTop)
{
    ReportText report;
    writeLine(report, ReportLine().text("old"));
    writeLine(report, ReportLine().text("old too"));
    clearReport(report);
    writeLine(report, ReportLine().text("new"));
    EXPECT_EQ(report.lines, Lines{"new"});
}

TEST(ReportHeaderBlock, NonEmptyFieldsOnlyThenTitleAndDate)
{
    ReportText report;
    // Empty identification fields leave no gap. The title's own trailing blank gives the two
    // blanks before "(Version 1.0)".
    writeReportHeader(report, {{"", "Order 4711", "", "Main Street 1"}, "01-02-2027", "07:08:09", 44, 12},
                      "Kelvane Rack Item Report ");
    EXPECT_EQ(report.lines, (Lines{
                                "Order 4711",
                                "Main Street 1",
                                "",
                                "Kelvane Rack Item Report  (Version 1.0)",
                                "Date: 01-02-2027, time: 07:08:09, rack size:  44 , free U's:  12 ",
                                "",
                            }));
}

TEST(ReportHeaderBlock, AllFieldsEmptyStartsWithTheEmptyLine)
{
    ReportText report;
    writeReportHeader(report, {{}, "12-22-2026", "14:05:09", 0, 0}, "Kelvane Graphical Report ");
    EXPECT_EQ(report.lines, (Lines{
                                "",
                                "Kelvane Graphical Report  (Version 1.0)",
                                "Date: 12-22-2026, time: 14:05:09, rack size:  0 , free U's:  0 ",
                                "",
                            }));
}

TEST(ReportClockTexts, ZeroPaddedMonthFirstAnd24Hours)
{
    // Arguments run year, month, day; differing month and day values would expose a swap.
    EXPECT_EQ(reportDate(2027, 1, 2), "01-02-2027");
    EXPECT_EQ(reportDate(2026, 12, 31), "12-31-2026");
    EXPECT_EQ(reportTime(7, 8, 9), "07:08:09");
    EXPECT_EQ(reportTime(23, 59, 0), "23:59:00");
}
} // namespace
