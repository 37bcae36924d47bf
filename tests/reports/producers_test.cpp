/*
 * Compares the item report, the message report and the graphical report with texts and positions
 * worked out by hand. The shared fixture holds the catalog, rack, options, messages and
 * identification lines; a test fills the rack, runs the checks where the report reads their
 * findings, and then hands everything to a producer through inputs(). The checks have to run
 * before the two text reports, which take their warning line or their list of messages from the
 * findings. Expected text is put together from column positions and shared blocks of lines, while
 * the graphical layouts are compared box by box in twips.
 */
#include "core/checks/rules.h"
#include "core/reports/producers.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using Lines = std::vector<std::string>;

// A line built from (first column, text) pairs; the gaps are blanks. The columns below are worked
// out by hand from the item report's layout.
std::string at(std::initializer_list<std::pair<int, std::string>> pieces)
{
    // The pieces must come in ascending order and must not overlap, because resize also shortens:
    // a piece that starts before the end of the line so far would cut off what is already there.
    std::string line;
    for (const auto& [column, text] : pieces)
    {
        // Columns count from 1. For column 38 the line is first brought to 37 characters, so that
        // the text begins at the 38th.
        line.resize(size_t(column - 1), ' ');
        line += text;
    }
    return line;
}

// The item report is ruled with 169 dashes, the message report and the graphical report with 162.
const std::string sep169(169, '-');
const std::string sep162(162, '-');

const std::string heading1 =
    at({{1, "Item"}, {38, "P/N"}, {54, "Height"}, {64, "Weight"}, {78, "Heat"}, {87, "(Current, A@:)"}});
// The two unit headings start in different columns but end in the same one: (lbs) covers 65 to 69
// and (kg) covers 66 to 69, and 69 is also where the last digit of a weight stands.
const std::string heading2Lbs =
    at({{1, "    "}, {57, "(U)"}, {65, "(lbs)"}, {74, "(BTU/hr)"}, {89, "120V"}, {97, "240V"}});
const std::string heading2Kg =
    at({{1, "    "}, {57, "(U)"}, {66, "(kg)"}, {74, "(BTU/hr)"}, {89, "120V"}, {97, "240V"}});

const std::string warningsLine =
    "Warnings and/or suggestions were generated for this configuration (see Message Report).";
const std::string noWarningsLine = "No warnings were generated for this configuration.";

// The thirteen lines that end an item report. The strip count is passed with its blanks, as " 1 ",
// since the report prints it as ( 1 ). PowerStrips finds the line with the count by its distance
// from the end, so adding or removing a line after it here means changing the index there as well.
Lines closing(const std::string& warnings, const std::string& strips)
{
    return {
        "",
        "Items appear above in the order they appear in the rack.",
        warnings,
        "",
        "For 120V service, above components require: (" + strips + ") 15A power strips (P/N 66100011);",
        "However, Kelvane recommends that your rack be hard-wired to your facility's electrical service by a",
        "qualified licensed electrical contractor.",
        "",
        "The current requirements and heat outputs are stated as maximum values.  Actual outputs may",
        "vary depending on your actual configuration.  Weights for Server and Storage drawers are",
        "without hard drives.  Hard drives weigh approximately 1.32 lbs (0.6 kg) each.",
        "",
        "",
    };
}

// Puts blocks of lines one after another, so that a test spells out only the rows that are its
// own.
Lines join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Compares line by line so that a failure names the line.
void expectLines(const Lines& got, const Lines& expected)
{
    // Only the common length is compared here. The size check afterwards catches lines that are
    // missing or left over at the end.
    for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i;
    EXPECT_EQ(got.size(), expected.size());
}

// GoogleTest makes a new fixture object for each test, so a rack, options or messages changed by
// one test do not reach the next.
class Reports : public ::testing::Test
{
protected:
    void SetUp() override { fill(catalog); }

    void build(int sizeU, std::initializer_list<RackSlot> slots)
    {
        // A size of 0 leaves the rack as it is, with no size chosen.
        if (sizeU)
            chooseRack(rack, int16_t(sizeU));
        // Items go in from the bottom up. A refused item ends build() through the assertion, but
        // the calling test carries on and may report further differences that follow from it.
        for (RackSlot s : slots)
            ASSERT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok);
    }

    // The date and time are fixed so that the heading line can be compared literally. Call this
    // after the rack, options and messages have been set up.
    ReportInputs inputs() { return {catalog, rack, options, messages, ids, "12-22-2026", "14:05:09"}; }

    // As the Report Rack command does: the checks first, then the reports read their findings.
    ReportText itemReport()
    {
        // The list is emptied first, so that the report reads only what the checks find for the
        // rack as it stands now.
        clearMessages(messages);
        runChecks(catalog, rack, options, messages);
        return produceItemReport(inputs());
    }

    Catalog catalog;
    RackState rack;
    Options options;
    MessageList messages;
    // The user's identification lines. Those left empty are skipped in the reports, and the ones
    // that are filled in are followed by a blank line before the title.
    std::array<std::string, 4> ids;
};

TEST_F(Reports, ItemReportOfAnEmptyRackWithoutRack)
{
    // Without items the two separators stand next to each other. The warnings line appears even
    // so, because an empty rack brings suggestions for a server and a UPS. The totals row is
    // written out blank by blank here, without at(), and its heat column stays empty instead of
    // showing a 0.
    Lines expected = join({
        {
            "",
            "Kelvane Rack Item Report  (Version 1.0)",
            "Date: 12-22-2026, time: 14:05:09, rack size:  0 , free U's:  0 ",
            "",
            heading1,
            heading2Lbs,
            sep169,
            sep169,
            // Totals in columns 1-6; the zeros in 59, 69, 92 and 100; the last trailing blank in 101.
            "Totals" + std::string(52, ' ') + "0" + std::string(9, ' ') + "0" + std::string(22, ' ') + "0" +
                std::string(7, ' ') + "0 ",
        },
        closing(warningsLine, " 0 "),
    });
    expectLines(itemReport().lines, expected);
}

TEST_F(Reports, ItemReportOfAnEmptyRackInKilogramsShowsThePointAlone)
{
    options.metricUnits = true;
    Lines lines = itemReport().lines;
    // The heading lines, both separators and the totals take indexes 0 to 8, which the checks
    // below rely on.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[5], heading2Kg);
    // A weight of zero kilograms loses the digits on both sides of the point, so only the point is
    // left, in column 69.
    EXPECT_EQ(lines[8], at({{1, "Totals"}, {58, " 0 "}, {69, "."}, {91, " 0 "}, {99, " 0 "}}));
}

TEST_F(Reports, ItemReportOfOneXP4Server)
{
    // The server takes 8 of the 44 U, which leaves 36 free. With a single item the totals row
    // repeats the figures of the item's row, and 12 A need one power strip.
    build(44, {{Server, 0}});
    // After the part number (columns 38-45): 8 in 59, 81 in 68-69, 4,713 in 77-81, 12 in 91-92, 6 in 100.
    const std::string row = std::string(13, ' ') + "8" + std::string(8, ' ') + "81" + std::string(7, ' ') + "4,713" +
                            std::string(9, ' ') + "12" + std::string(7, ' ') + "6 ";
    Lines expected = join({
        {
            "",
            "Kelvane Rack Item Report  (Version 1.0)",
            "Date: 12-22-2026, time: 14:05:09, rack size:  44 , free U's:  36 ",
            "",
            heading1,
            heading2Lbs,
            sep169,
            at({{1, "Corsant XP4 166-512"},
                {38, "40317110"},
                {58, " 8 "},
                {67, " 81 "},
                {77, "4,713"},
                {90, " 12 "},
                {99, " 6 "}}),
            sep169,
            at({{1, "Totals"}, {58, " 8 "}, {67, " 81 "}, {77, "4,713"}, {90, " 12 "}, {99, " 6 "}}),
        },
        closing(warningsLine, " 1 "),
    });
    expectLines(itemReport().lines, expected);
    // The same row written out in full, so the columns are not only checked by the helper.
    EXPECT_EQ(expected[7], "Corsant XP4 166-512                  40317110" + row);
}

// Six items of different kinds, used for the report in both units. Their heights are 5 + 8 + 1 + 1
// + 8 + 7 = 30 U, which leaves 14 of the 44 free.
class MixedRack : public Reports
{
protected:
    void SetUp() override
    {
        // The base class fills the catalog that build() reads, so it has to run first.
        Reports::SetUp();
        // The first and third lines are empty on purpose: the header must close up the gaps and
        // show just the two others.
        ids = {"", "Order 4711", "", "Main Street 1"};
        build(44, {{Ups, 0}, {Server, 3}, {SwitchBox, 0}, {KeyboardTray, 0}, {MonitorAlcove, 0}, {StorageDrawer, 0}});
    }

    // The part of the report that does not depend on the unit. It stops before the second heading
    // line, which each test adds in its own unit.
    Lines header()
    {
        return {
            "Order 4711",
            "Main Street 1",
            "",
            "Kelvane Rack Item Report  (Version 1.0)",
            "Date: 12-22-2026, time: 14:05:09, rack size:  44 , free U's:  14 ",
            "",
            heading1,
        };
    }
};

TEST_F(MixedRack, ItemReportInPounds)
{
    // The weights add up to 61 + 81 + 12 + 20 + 25 + 62 = 261 lbs, the heat to 3608 + 2046 + 410 +
    // 1300 = 7364 and the current at 120 V to 5 + 1 + 3 = 9 A. Items without heat leave that
    // column blank, yet their zero currents are printed. Half an ampere appears as .5 without a
    // leading zero.
    Lines expected = join({
        header(),
        {
            heading2Lbs,
            sep169,
            at({{1, "Ampvault UPS 2200 (120V)"},
                {38, "66120403"},
                {58, " 5 "},
                {67, " 61 "},
                {77, "3,608"},
                {91, " 0 "},
                {99, " 0 "}}),
            at({{1, "Corsant XS 100-1"},
                {38, "40315110"},
                {58, " 8 "},
                {67, " 81 "},
                {77, "2,046"},
                {91, " 5 "},
                {97, " 2.5 "}}),
            at({{1, "4-Port Switch Box"},
                {38, "58771005-04"},
                {58, " 1 "},
                {67, " 12 "},
                {79, "410"},
                {91, " 1 "},
                {98, " .5 "}}),
            at({{1, "Keyboard Tray Kit"}, {38, "58204130"}, {58, " 1 "}, {67, " 20 "}, {91, " 0 "}, {99, " 0 "}}),
            at({{1, "Monitor Alcove"}, {38, "29730502"}, {58, " 8 "}, {67, " 25 "}, {91, " 0 "}, {99, " 0 "}}),
            at({{1, "SwiftBay Storage Drawer II"},
                {38, "58204190"},
                {58, " 7 "},
                {67, " 62 "},
                {77, "1,300"},
                {91, " 3 "},
                {97, " 1.5 "}}),
            sep169,
            at({{1, "Totals"}, {57, " 30 "}, {66, " 261 "}, {77, "7,364"}, {91, " 9 "}, {97, " 4.5 "}}),
        },
        closing(noWarningsLine, " 1 "),
    });
    expectLines(itemReport().lines, expected);
}

TEST_F(MixedRack, ItemReportInKilogramsConvertsThePoundSumOnce)
{
    // Only the weights change against the report in pounds. They are aligned at the right, so 5.45
    // starts in column 66, 27.73 in 65 and 118.64 in 64, and all of them end in 69.
    options.metricUnits = true;
    Lines expected = join({
        header(),
        {
            heading2Kg,
            sep169,
            at({{1, "Ampvault UPS 2200 (120V)"},
                {38, "66120403"},
                {58, " 5 "},
                {65, "27.73"},
                {77, "3,608"},
                {91, " 0 "},
                {99, " 0 "}}),
            at({{1, "Corsant XS 100-1"},
                {38, "40315110"},
                {58, " 8 "},
                {65, "36.82"},
                {77, "2,046"},
                {91, " 5 "},
                {97, " 2.5 "}}),
            at({{1, "4-Port Switch Box"},
                {38, "58771005-04"},
                {58, " 1 "},
                {66, "5.45"},
                {79, "410"},
                {91, " 1 "},
                {98, " .5 "}}),
            at({{1, "Keyboard Tray Kit"}, {38, "58204130"}, {58, " 1 "}, {66, "9.09"}, {91, " 0 "}, {99, " 0 "}}),
            at({{1, "Monitor Alcove"}, {38, "29730502"}, {58, " 8 "}, {65, "11.36"}, {91, " 0 "}, {99, " 0 "}}),
            at({{1, "SwiftBay Storage Drawer II"},
                {38, "58204190"},
                {58, " 7 "},
                {65, "28.18"},
                {77, "1,300"},
                {91, " 3 "},
                {97, " 1.5 "}}),
            sep169,
            // 261 lbs / 2.2 = 118.636..., not the sum of the rounded row values (118.63).
            at({{1, "Totals"}, {57, " 30 "}, {64, "118.64"}, {77, "7,364"}, {91, " 9 "}, {97, " 4.5 "}}),
        },
        closing(noWarningsLine, " 1 "),
    });
    expectLines(itemReport().lines, expected);
}

struct StripCase
{
    const char* name;
    std::vector<RackSlot> slots;
    // The expected count with the blanks around it, as it stands between the parentheses.
    std::string count;
};

class PowerStrips : public Reports, public ::testing::WithParamInterface<StripCase>
{
};

// The quotient is rounded up: 12 / 12.75 gives 1 strip, 13 / 12.75 is just over 1 and gives 2, 36
// / 12.75 is about 2.8 and gives 3, and 60 / 12.75 is about 4.7 and gives 5. No current gives 0
// strips.
TEST_P(PowerStrips, CountIsTheCeilingOf120VCurrentOver12_75)
{
    // The slots come in a vector, which build() does not take, so the rack is filled here
    // directly. A refused item therefore ends the test itself.
    chooseRack(rack, 44);
    for (RackSlot s : GetParam().slots)
        ASSERT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok);
    options.currentAt120V = false; // the line speaks of 120 V whatever the option says
    Lines lines = itemReport().lines;
    ASSERT_GE(lines.size(), 9u);
    // The line is the fifth of the thirteen closing lines, so it is the ninth from the end however
    // many item rows come before it.
    EXPECT_EQ(lines[lines.size() - 9], "For 120V service, above components require: (" + GetParam().count +
                                           ") 15A power strips (P/N 66100011);");
}

INSTANTIATE_TEST_SUITE_P(
    Current, PowerStrips,
    ::testing::Values(StripCase{"ZeroAmps", {{KeyboardTray, 0}}, " 0 "}, StripCase{"TwelveAmps", {{Server, 0}}, " 1 "},
                      StripCase{"ThirteenAmps", {{Server, 0}, {SwitchBox, 0}}, " 2 "},
                      StripCase{"ThirtySixAmps", {{Server, 0}, {Server, 1}, {Server, 2}}, " 3 "},
                      StripCase{"SixtyAmps", {{Server, 0}, {Server, 1}, {Server, 2}, {Server, 0}, {Server, 0}}, " 5 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reports, FiveXP4ServersTotalRow)
{
    build(44, {{Server, 0}, {Server, 0}, {Server, 0}, {Server, 0}, {Server, 0}});
    Lines lines = itemReport().lines;
    ASSERT_GE(lines.size(), 14u);
    // Indexes 0 to 6 are the heading, 7 to 11 the five servers and 12 the separator, which puts
    // the totals at 13. The sums are five times the server's values, such as 5 x 4,713 = 23,565. A
    // longer number starts further left, so that its last digit keeps its column.
    EXPECT_EQ(lines[13], at({{1, "Totals"}, {57, " 40 "}, {66, " 405 "}, {76, "23,565"}, {90, " 60 "}, {98, " 30 "}}));
}

TEST_F(Reports, MessageReportWithoutMessagesHasAdjacentSeparators)
{
    build(24, {{Ups, 0}, {Server, 0}, {StorageDrawer, 1}, {DatDrawer, 0}});
    runChecks(catalog, rack, options, messages);
    // The rack is chosen so that no check objects. This is asserted first, so that a finding is
    // reported as such and not as a difference in the report's lines.
    ASSERT_EQ(messages.messageCount, 0);
    expectLines(produceMessageReport(inputs()).lines,
                {
                    "",
                    "Kelvane Rack Message Report  (Version 1.0)",
                    "Date: 12-22-2026, time: 14:05:09, rack size:  24 , free U's:  3 ",
                    "",
                    sep162,
                    sep162,
                    "",
                    "",
                });
}

TEST_F(Reports, MessageReportListsTheFindingsInOrder)
{
    ids = {"Customer 17", "", "", ""};
    // No rack is chosen and nothing is added, which yields exactly the two suggestions expected
    // between the separators.
    runChecks(catalog, rack, options, messages);
    expectLines(produceMessageReport(inputs()).lines,
                {
                    "Customer 17",
                    "",
                    "Kelvane Rack Message Report  (Version 1.0)",
                    "Date: 12-22-2026, time: 14:05:09, rack size:  0 , free U's:  0 ",
                    "",
                    sep162,
                    "No server found: Consider adding a server to your rack.",
                    "UPS suggestion: No UPS's found; consider adding one or more.",
                    sep162,
                    "",
                    "",
                });
}

TEST_F(Reports, MessageReportRepeatsTheBelowLinePerUps)
{
    // The server at the very bottom lies below both UPS units, so the same warning is expected
    // twice, once for each, and the repetition must not be merged.
    build(44, {{Server, 0}, {Ups, 2}, {Filler, 3}, {Ups, 2}, {KeyboardTray, 0}, {MonitorAlcove, 0}});
    runChecks(catalog, rack, options, messages);
    Lines lines = produceMessageReport(inputs()).lines;
    const std::string below =
        "UPS warning: An item was found below a UPS; UPS's should be placed in rack's lowest positions.";
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[4], sep162);
    EXPECT_EQ(lines[5], below);
    EXPECT_EQ(lines[6], below);
    EXPECT_EQ(lines[7], sep162);
}

// The graphical report's layout, in twips from the window's top-left corner.
class GraphReport : public Reports
{
protected:
    // Takes the picture sizes of the items in rack order, from the bottom up. The height of a text
    // line is not set, so the header text does not push the pictures down.
    GraphLayout layout(std::vector<TwipSize> pics = {})
    {
        GraphPictures pictures;
        pictures.itemPics = std::move(pics);
        return produceGraphReport(inputs(), pictures);
    }
};

TEST_F(GraphReport, NoRackShowsTheSmallRackAndNothingElse)
{
    GraphLayout g = layout();
    EXPECT_EQ(g.rackSizeCaption, "");
    EXPECT_FALSE(g.bigRack);
    // The boxes are given as left, top, width and height. With no rack chosen the layout falls
    // back to the small rack's picture.
    EXPECT_EQ(g.rackPic, (TwipBox{2370, 1740, 1215, 2505}));
    EXPECT_TRUE(g.itemPics.empty());
    EXPECT_TRUE(g.captions.empty());
    expectLines(g.text.lines, {
                                  "",
                                  "Kelvane Graphical Report  (Version 1.0)",
                                  "Date: 12-22-2026, time: 14:05:09, rack size:  0 , free U's:  0 ",
                                  "",
                                  sep162,
                              });
}

// The baseline of the big rack is 1740 + 4000 = 5740, and the picture is 720 high, so its top is
// 5740 - 50 - 720 = 4970. The caption starts 50 twips above the middle of the picture: 4970 + 360
// - 50 = 5280.
TEST_F(GraphReport, BigRackWithOneXP4Server)
{
    build(44, {{Server, 0}});
    GraphLayout g = layout({{1020, 720}});
    EXPECT_EQ(g.rackSizeCaption, "44U");
    EXPECT_TRUE(g.bigRack);
    EXPECT_EQ(g.rackPic, (TwipBox{2370, 1740, 1185, 4215}));
    ASSERT_EQ(g.itemPics.size(), 1u);
    // Bottom 50 twips above the baseline: the rack picture's top + 3950.
    EXPECT_EQ(g.itemPics[0], (TwipBox{2440, 4970, 1020, 720}));
    EXPECT_EQ(g.itemPics[0].top + g.itemPics[0].height, 1740 + 3950);
    // The caption starts 1215 twips right of the picture (the small rack's width, for both sizes).
    EXPECT_EQ(g.captions[0], (TwipBox{3655, 5280, 4500, 150}));
    EXPECT_EQ(g.captionTexts[0], "Corsant XP4 166-512, P/N: 40317110");
}

TEST_F(GraphReport, ThinItemsPushTheirCaptionsUp)
{
    // The baseline of the small rack is 1740 + 2250 = 3990. A caption is 150 high and may not
    // reach into the one below it: the second wants to start at 3735 and would end at 3885, past
    // 3845 where the first one starts, so it moves up to 3845 - 150 = 3695.
    build(24, {{Filler, 3}, {SwitchBox, 0}, {KeyboardTray, 0}, {Server, 3}});
    GraphLayout g = layout({{1020, 90}, {1020, 90}, {1020, 90}, {1020, 720}});
    EXPECT_EQ(g.rackSizeCaption, "24U");
    EXPECT_EQ(g.rackPic, (TwipBox{2370, 1740, 1215, 2505}));
    ASSERT_EQ(g.itemPics.size(), 4u);
    // Baselines: 3990, 3880, 3770, 3660 (each picture's height plus 20 above the previous).
    EXPECT_EQ(g.itemPics[0], (TwipBox{2465, 3850, 1020, 90}));
    EXPECT_EQ(g.itemPics[1], (TwipBox{2465, 3740, 1020, 90}));
    EXPECT_EQ(g.itemPics[2], (TwipBox{2465, 3630, 1020, 90}));
    EXPECT_EQ(g.itemPics[3], (TwipBox{2465, 2890, 1020, 720}));
    // 3845; 3735 would overlap, so 3695; 3625 would overlap, so 3545; the server's 3200 is free.
    EXPECT_EQ(g.captions[0], (TwipBox{3680, 3845, 4500, 150}));
    EXPECT_EQ(g.captions[1], (TwipBox{3680, 3695, 4500, 150}));
    EXPECT_EQ(g.captions[2], (TwipBox{3680, 3545, 4500, 150}));
    EXPECT_EQ(g.captions[3], (TwipBox{3680, 3200, 4500, 150}));
    EXPECT_EQ(g.captionTexts[1], "4-Port Switch Box, P/N: 58771005-04");
}

TEST_F(GraphReport, PicturesTakeTheSizesShownInTheRack)
{
    build(44, {{Filler, 3}, {Filler, 3}});
    // Pictures of another size than in the tests above show that the layout follows the given
    // sizes. The 170 is the height of 120 plus the 50 above the baseline, and the 140 is that
    // height plus the gap of 20 to the next baseline.
    GraphLayout g = layout({{1050, 120}, {1050, 120}});
    EXPECT_EQ(g.itemPics[0], (TwipBox{2440, 5740 - 170, 1050, 120}));
    EXPECT_EQ(g.itemPics[1], (TwipBox{2440, 5740 - 140 - 170, 1050, 120}));
}
// Where the pictures and captions would reach into the header text, they all move down together,
// by just enough that the topmost of them starts below the text's last line; elsewhere they keep
// their design positions.
struct HeaderCase
{
    const char* name;
    int sizeU;
    int thinItems; // 1U items, alternately switch boxes and keyboard drawers
    int idLines;
    int lineHeight; // of the window's text
    // Whether the fixed captions are expected away from their design positions.
    bool moved;
};

class GraphHeader : public GraphReport, public ::testing::WithParamInterface<HeaderCase>
{
};

// Gathers the boxes in a fixed order, so that the same index means the same box in two layouts of
// one rack. The fixed captions come first, and the test below reads the common shift from index 0.
std::vector<TwipBox> allBoxes(const GraphLayout& g)
{
    std::vector<TwipBox> boxes(g.fixedCaptions.begin(), g.fixedCaptions.end());
    boxes.push_back(g.rackPic);
    boxes.insert(boxes.end(), g.itemPics.begin(), g.itemPics.end());
    boxes.insert(boxes.end(), g.captions.begin(), g.captions.end());
    return boxes;
}

TEST_P(GraphHeader, PicturesAndCaptionsStayBelowTheHeaderText)
{
    const HeaderCase& c = GetParam();
    chooseRack(rack, int16_t(c.sizeU));
    // The alternation starts with a switch box and must stay in step with the picture sizes chosen
    // below, where even indexes are the tall ones.
    for (int i = 0; i < c.thinItems; ++i)
        ASSERT_EQ(addItem(rack, catalog, i % 2 ? KeyboardTray : SwitchBox, 0), AddCheck::Ok);
    for (int i = 0; i < c.idLines; ++i)
        ids[i] = "Identification line " + std::to_string(i + 1);
    GraphPictures pictures;
    for (int i = 0; i < c.thinItems; ++i) // a switch box is shown 20 pixels high, a drawer 6
        pictures.itemPics.push_back(i % 2 ? TwipSize{1020, 90} : TwipSize{1020, 300});
    // Without the text's height only the window's top edge holds them (a run of tall switch
    // boxes climbs past it): the design positions, moved down by as much as that needs.
    const GraphLayout design = produceGraphReport(inputs(), pictures);
    // Set only after the first layout has been made, so that the two differ in nothing but the
    // text's height.
    pictures.textLineHeight = c.lineHeight;
    const GraphLayout g = produceGraphReport(inputs(), pictures);

    EXPECT_EQ(g.text.lines, design.text.lines);
    EXPECT_EQ(g.captionTexts, design.captionTexts);
    const std::vector<TwipBox> before = allBoxes(design);
    const std::vector<TwipBox> after = allBoxes(g);
    ASSERT_EQ(after.size(), before.size());
    // Needs at least one box, which the rack picture guarantees.
    auto topOf = [](const std::vector<TwipBox>& boxes)
    {
        int top = boxes[0].top;
        for (const TwipBox& box : boxes)
            top = std::min(top, box.top);
        return top;
    };
    // The first layout may itself have been moved down to stay inside the window. The shift of the
    // first fixed caption is taken off again, which gives the top as designed, possibly negative:
    // if that was -400, everything moved by 400, the top is now 0, and 0 - 400 gives -400 back.
    const int designTop = topOf(before) - (design.fixedCaptions[0].top - fixedCaptionBoxes[0].top);
    EXPECT_EQ(topOf(before), std::max(0, designTop));
    const int textBottom = int(g.text.lines.size()) * c.lineHeight;
    // The shift of one box, which all the others must share, so that captions stay beside their
    // pictures.
    const int down = after[0].top - before[0].top;
    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i].left, before[i].left) << i;
        EXPECT_EQ(after[i].top - before[i].top, down) << i;
        EXPECT_EQ(after[i].width, before[i].width) << i;
        EXPECT_EQ(after[i].height, before[i].height) << i;
    }
    // Just below the text where they would reach into it, else where the design puts them.
    EXPECT_EQ(topOf(after), std::max(designTop, textBottom));
    EXPECT_EQ(g.fixedCaptions != fixedCaptionBoxes, c.moved);
}

// With four identification lines the text has 9 lines. At 165 twips it ends at 1485, clear of the
// fixed captions, but at 195 it ends at 1755, below the rack picture's top at 1740, so everything
// moves. Twenty thin items raise the baseline by 10 x (320 + 110) = 4300 twips, which from 3990 in
// the small rack goes past the window's top edge.
INSTANTIATE_TEST_SUITE_P(Layout, GraphHeader,
                         ::testing::Values(HeaderCase{"FewItemsNoIds", 24, 3, 0, 165, false},
                                           HeaderCase{"FourIdsClearOfTheFixedCaptions", 24, 0, 4, 165, false},
                                           HeaderCase{"FourIdsInALargerFont", 24, 0, 4, 195, true},
                                           HeaderCase{"SixThinItems", 24, 6, 0, 165, false},
                                           HeaderCase{"TwentyThinItems", 24, 20, 0, 165, true},
                                           HeaderCase{"TwentyThinItemsFourIds", 24, 20, 4, 165, true},
                                           HeaderCase{"BigRackTwentyThinItemsFourIds", 44, 20, 4, 165, true}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
