// The desktop program's command line: which run it asks for, with which files and options, and
// the one-line explanation of each mistake.
#include "ui/commandline.h"

#include <gtest/gtest.h>

namespace
{
// A row with an error text is compared on that text alone: its mode, files and output are not
// looked at, so the M::Pdf of PdfNeedsAFile is no check of the mode. The arguments leave out the
// program's own name.
struct LineCase
{
    // Becomes the end of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<std::string> args;
    DesktopMode mode;
    std::vector<std::string> files;
    std::string output;
    std::string error;
};

class DesktopCommandLine : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(DesktopCommandLine, GivesTheRunOrTheMistake)
{
    const LineCase& c = GetParam();
    const ParsedDesktopArguments parsed = parseDesktopArguments(c.args);
    EXPECT_EQ(parsed.error, c.error);
    // After a mistake the parsed arguments count for nothing, so a row that expects one ends here.
    if (!c.error.empty())
        return;
    EXPECT_EQ(parsed.arguments.mode, c.mode);
    // A run that only prints something needs no files: HelpWinsOverTheRest gives two, expects
    // none, and the two are not compared.
    if (c.mode == DesktopMode::Help || c.mode == DesktopMode::Version)
        return;
    EXPECT_EQ(parsed.arguments.files, c.files);
    EXPECT_EQ(parsed.arguments.output, c.output);
}

using M = DesktopMode;
// Two files without an export are a mistake in TheWindowOpensOneFile, yet the same two with --help
// give no error. The limit of one file holds for the window and --svg, while --pdf takes several,
// with options between them.
INSTANTIATE_TEST_SUITE_P(
    Lines, DesktopCommandLine,
    ::testing::Values(
        LineCase{"NothingOpensAnEmptyWindow", {}, M::Window, {}, "", ""},
        LineCase{"OneFileOpensInTheWindow", {"rack.rmf"}, M::Window, {"rack.rmf"}, "", ""},
        LineCase{"FileAfterDoubleDashMayBeginWithADash", {"--", "-rack.rmf"}, M::Window, {"-rack.rmf"}, "", ""},
        LineCase{
            "TheWindowOpensOneFile", {"a.rmf", "b.rmf"}, M::Window, {}, "", "the window opens one rack file, not 2"},
        LineCase{"ReportOptionsNeedAnExport",
                 {"--240v", "a.rmf"},
                 M::Window,
                 {},
                 "",
                 "option --240v goes with --pdf or --svg"},
        LineCase{"PdfOfSeveralFiles",
                 {"a.rmf", "--pdf", "out.pdf", "--metric", "b.rmf"},
                 M::Pdf,
                 {"a.rmf", "b.rmf"},
                 "out.pdf",
                 ""},
        LineCase{"PdfNeedsAFile", {"--pdf", "out.pdf"}, M::Pdf, {}, "", "no rack file given"},
        LineCase{"PdfNeedsItsFileName", {"a.rmf", "--pdf"}, M::Pdf, {}, "", "option --pdf needs a value"},
        LineCase{"EmptyOutputName", {"--svg", "", "a.rmf"}, M::Svg, {}, "", "option --svg needs a file name"},
        LineCase{"SvgOfOneFile", {"--svg", "out.svg", "--id", "x", "a.rmf"}, M::Svg, {"a.rmf"}, "out.svg", ""},
        LineCase{"SvgDrawsOneFile",
                 {"--svg", "out.svg", "a.rmf", "b.rmf"},
                 M::Svg,
                 {},
                 "",
                 "--svg draws one rack file, not 2"},
        LineCase{"OneExportOnly",
                 {"--svg", "o.svg", "--pdf", "o.pdf", "a.rmf"},
                 M::Svg,
                 {},
                 "",
                 "one of --pdf and --svg, once"},
        LineCase{"BadDate",
                 {"--pdf", "o.pdf", "--now", "12-32-2026 10:00:00", "a.rmf"},
                 M::Pdf,
                 {},
                 "",
                 "--now needs a date and time as \"MM-DD-YYYY HH:MM:SS\", not \"12-32-2026 10:00:00\""},
        LineCase{"FifthId",
                 {"--pdf", "o", "--id", "1", "--id", "2", "--id", "3", "--id", "4", "--id", "5", "a"},
                 M::Pdf,
                 {},
                 "",
                 "at most four --id fields"},
        LineCase{"UnknownOption",
                 {"--pdf", "o.pdf", "--report", "item", "a.rmf"},
                 M::Pdf,
                 {},
                 "",
                 "unknown option --report"},
        LineCase{"HelpWinsOverTheRest", {"a.rmf", "b.rmf", "--help"}, M::Help, {}, "", ""},
        LineCase{"Version", {"--version"}, M::Version, {}, "", ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(DesktopCommandLine, ReportOptionsAreTheReportToolsOwn)
{
    // The first --metric is an option; the second follows --id and is therefore its value,
    // although it looks like an option.
    const ParsedDesktopArguments parsed = parseDesktopArguments(
        {"--pdf", "o.pdf", "--metric", "--240v", "--id", "--metric", "--id", "B", "--now", "03-04-2027 05:06:07", "a"});
    ASSERT_EQ(parsed.error, "");
    const ReportOptions& r = parsed.arguments.report;
    EXPECT_TRUE(r.options.metricUnits);
    EXPECT_FALSE(r.options.currentAt120V);
    // The ID texts fill the four fields in the order given, and fields without an --id stay empty.
    EXPECT_EQ(r.idTexts, (std::array<std::string, 4>{"--metric", "B", "", ""}));
    EXPECT_TRUE(r.nowGiven);
    EXPECT_EQ(r.now.date, "03-04-2027");
    EXPECT_EQ(r.now.time, "05:06:07");
}

// Decided before the toolkit starts, from the raw command line.
TEST(DesktopCommandLine, RunsWithoutWindowFindsTheModesBeforeADoubleDash)
{
    const auto check = [](std::vector<const char*> args)
    {
        // The real command line begins with the program's name, so it is put in front here; args
        // is a copy, and the caller's list stays as it was.
        args.insert(args.begin(), "tierwright");
        // The cast only fits the type of main's argv. The pointers stay valid because args lives
        // until the call returns.
        return runsWithoutWindow(int(args.size()), const_cast<char**>(args.data()));
    };
    EXPECT_TRUE(check({"--pdf", "o.pdf", "a.rmf"}));
    // The toolkit's own options, here -platform with its value, may stand before the mode and must
    // not hide it.
    EXPECT_TRUE(check({"-platform", "xcb", "--svg", "o.svg", "a.rmf"}));
    EXPECT_TRUE(check({"--help"}));
    EXPECT_FALSE(check({"a.rmf"}));
    // After the double dash, --pdf is the name of a file, so this run needs its window.
    EXPECT_FALSE(check({"--", "--pdf"}));
}
} // namespace
