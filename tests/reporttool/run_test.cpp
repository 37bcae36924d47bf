// The built tierwright-report, run as a user runs it, on the small rack files in fixtures/. The
// expected report texts there were written from the report rules, column by column.

#include "tests/packaging/runprogram.h"
#include "tests/scoped_locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

const std::string tool = TIERWRIGHT_REPORT_TOOL;
const fs::path fixtures = TIERWRIGHT_FIXTURES;
const std::string fixedNow = "12-22-2026 14:05:00";

std::string fixture(const std::string& name)
{
    return (fixtures / name).string();
}

// The tool in the given locale; the expected texts are those of the C locale unless a case says
// otherwise.
RunResult report(std::vector<std::string> args, const std::string& locale = "C")
{
    args.insert(args.begin(), tool);
    return runProgram(args, {"LC_ALL=" + locale});
}

const std::string noRoom8Of5 =
    "Your rack does not have enough free space to add this component.  The item you're attempting to add is  8U's "
    "high, but you have only  5U's available.  Please delete one or more components before adding this one.\n";
const std::string noRoom8Of1 =
    "Your rack does not have enough free space to add this component.  The item you're attempting to add is  8U's "
    "high, but you have only  1U's available.  Please delete one or more components before adding this one.\n";
const std::string noRack = "You haven't selected a rack yet. Please select a Rack type (24U or 44U)\n";
const std::string rackFull = " Can NOT add more items !\n";
const std::string invalidFormat = "The file you are trying to open has an invalid format\n";
const std::string wrongFormat = " Can NOT open file or saved file has wrong format\n";

struct WholeReportCase
{
    const char* name;
    std::vector<std::string> args;
    const char* expected; // fixture with the whole standard output
    const char* locale = "C";
};

class WholeReport : public ::testing::TestWithParam<WholeReportCase>
{
};

TEST_P(WholeReport, MatchesTheExpectedText)
{
    ENTER_LOCALE(probe, GetParam().locale); // only to find out whether the machine has it
    const RunResult run = report(GetParam().args, GetParam().locale);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, readWholeFile(fixture(GetParam().expected)));
}

const std::vector<std::string> mixedIds = {"--id", "Customer 4711", "--id", "", "--id", "Order 0815"};

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, WholeReport,
    ::testing::Values(
        WholeReportCase{"MixedRackInPounds", with(mixedIds, {"--now", fixedNow, fixture("mixed.rmf")}),
                        "mixed-lbs.txt"},
        WholeReportCase{"MixedRackInKilograms", with(mixedIds, {"--metric", "--now", fixedNow, fixture("mixed.rmf")}),
                        "mixed-metric.txt"},
        // The options may come in any order, and after the file.
        WholeReportCase{"OptionsAfterTheFile",
                        with({fixture("mixed.rmf"), "--now", fixedNow, "--report", "both", "--metric"}, mixedIds),
                        "mixed-metric.txt"},
        // The patterns write the user's separators; the current columns keep their point.
        WholeReportCase{"MixedRackInKilogramsInAGermanLocale",
                        with(mixedIds, {"--metric", "--now", fixedNow, fixture("mixed.rmf")}), "mixed-metric-de.txt",
                        "de_DE.UTF-8"},
        // The item table, whose bytes are CSV with CR LF line ends.
        WholeReportCase{"CsvInPoundsAt120V", {"--csv", fixture("mixed.rmf")}, "mixed.csv"},
        WholeReportCase{
            "CsvInKilogramsAt240V", {"--240v", "--csv", fixture("mixed.rmf"), "--metric"}, "mixed-metric-240v.csv"},
        // A table for other programs: the same bytes in every locale.
        WholeReportCase{"CsvInKilogramsAt240VInAGermanLocale",
                        {"--240v", "--csv", fixture("mixed.rmf"), "--metric"},
                        "mixed-metric-240v.csv",
                        "de_DE.UTF-8"},
        // The report headers' fields and date have no place in the table.
        WholeReportCase{"CsvWithIdAndNow", with(mixedIds, {"--csv", "--now", fixedNow, fixture("mixed.rmf")}),
                        "mixed.csv"}),
    [](const ::testing::TestParamInfo<WholeReportCase>& info) { return info.param.name; });

// The item report alone is the first part of both, the message report alone the second.
TEST(ReportChoice, ItemAndMessageMakeBothInThatOrder)
{
    const std::vector<std::string> base = with(mixedIds, {"--now", fixedNow, fixture("mixed.rmf")});
    const RunResult item = report(with({"--report", "item"}, base));
    const RunResult message = report(with({"--report", "message"}, base));
    ASSERT_EQ(item.status, 0);
    ASSERT_EQ(message.status, 0);
    EXPECT_TRUE(item.out.starts_with("Customer 4711\nOrder 0815\n\nKelvane Rack Item Report  (Version 1.0)\n"));
    EXPECT_TRUE(message.out.starts_with("Customer 4711\nOrder 0815\n\nKelvane Rack Message Report  (Version 1.0)\n"));
    EXPECT_EQ(item.out + message.out, readWholeFile(fixture("mixed-lbs.txt")));
}

TEST(ReportLines, HaveNoTrailingBlanksAndEndInLineFeeds)
{
    const RunResult run = report({"--metric", "--id", "Trailing blanks   ", fixture("mixed.rmf")});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    ASSERT_TRUE(run.out.ends_with("\n"));
    for (const std::string& line : splitLines(run.out))
        EXPECT_FALSE(line.ends_with(" ")) << "[" << line << "]";
    EXPECT_TRUE(run.out.starts_with("Trailing blanks\n\n"));
}

// Without --now the headers carry the current date and time (the same in both reports).
TEST(ReportHeader, WithoutNowShowsTheCurrentDateAndTime)
{
    const RunResult run = report({fixture("mixed.rmf")});
    ASSERT_EQ(run.status, 0);
    const std::regex dateLine(
        R"(\nDate: (\d\d)-(\d\d)-(\d{4}), time: (\d\d):(\d\d):(\d\d), rack size:  44 , free U's:  2\n)");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(run.out, first, dateLine)) << run.out;
    EXPECT_GE(std::stoi(first[3]), 2024);
    const size_t messageReport = run.out.find("Kelvane Rack Message Report");
    ASSERT_NE(messageReport, std::string::npos);
    EXPECT_NE(run.out.find(first.str(), messageReport - 2), std::string::npos) << "the message report's date line";
}

struct RefusalCase
{
    const char* name;
    const char* file;
    std::string stderrText;
    const char* dateLineEnd; // rack size and free U's after the replay
};

class RefusedRecords : public ::testing::TestWithParam<RefusalCase>
{
};

// Each refused record gives the add's message, the next record is tried, and the reports are still
// written.
TEST_P(RefusedRecords, AreReportedAndTheReportsWritten)
{
    const RunResult run = report({"--now", fixedNow, fixture(GetParam().file)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, GetParam().stderrText);
    EXPECT_NE(
        run.out.find("Date: 12-22-2026, time: 14:05:00, rack size: " + std::string(GetParam().dateLineEnd) + "\n"),
        std::string::npos)
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedRecords,
    ::testing::Values(RefusalCase{"NotEnoughRoomTwiceInA24URack", "refused.rmf", noRoom8Of5 + noRoom8Of1,
                                  " 24 , free U's:  1"},
                      RefusalCase{"NoRackForASizeOf30", "norack.rmf", noRack + noRack, " 0 , free U's:  0"},
                      RefusalCase{"TwentyFirstItemOfAFullRack", "full.rmf", rackFull, " 44 , free U's:  24"},
                      RefusalCase{"VersionQuestionThenGoesOnAsIfYes", "otherversion.rmf",
                                  "The file you are trying to open was created with Version 1.1 "
                                  "of Kelvane Tierwright; Your running Version 1.0;  The file "
                                  "might not open properly. Do you wnat to continue openning the "
                                  "file\n",
                                  " 24 , free U's:  16"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Three servers (36 A) on two 2200 UPS units (32 A): over the capacity when fed at 120 V, not at 240 V.
TEST(CurrentOption, At240VHalvesTheLoadOfTheUpsCheck)
{
    const std::string separator(162, '-');
    const std::string findings = "\n" + separator + "\n";
    const RunResult at120 = report({"--report", "message", fixture("upsload.rmf")});
    const RunResult at240 = report({"--report", "message", "--240v", fixture("upsload.rmf")});
    ASSERT_EQ(at120.status, 0);
    ASSERT_EQ(at240.status, 0);
    const std::string capacity = "UPS warning:  Total current exceeds current provided by UPS; consider add'l UPS's.\n";
    EXPECT_TRUE(at120.out.ends_with(findings +
                                    "Switchbox warning: 2-4 servers found, but no 4-position switchboxes were found.\n"
                                    "Monitor warning: No monitor alcove was found in this configuration.\n" +
                                    capacity + separator + "\n\n\n"))
        << at120.out;
    EXPECT_EQ(at240.out.find("UPS warning:"), std::string::npos) << at240.out;
}

// Line 2 says one item: the UPS record after it is read but not placed.
TEST(Records, AfterTheCountAreNotPlaced)
{
    const RunResult run = report({"--report", "item", fixture("extra.rmf")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\nCorsant XS 100-2 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Ampvault"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", rack size:  24 , free U's:  16\n"), std::string::npos) << run.out;
}

TEST(RefusedRecords, LeaveTheRackOfTheRecordsThatFit)
{
    const RunResult run = report({"--report", "item", "--now", fixedNow, fixture("refused.rmf")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, readWholeFile(fixture("refused-item.txt")));
}

struct BadFileCase
{
    const char* name;
    std::string bytes;
    std::string stderrText;
};

class BadFile : public ::testing::TestWithParam<BadFileCase>
{
};

// A refused or failed file: its message, exit status 1 and not a line of report.
TEST_P(BadFile, IsRefusedWithItsMessageAndNoReport)
{
    const fs::path dir = makeTempFolder("tierwright-badfile");
    const fs::path file = dir / "bad.rmf";
    {
        std::ofstream(file, std::ios::binary) << GetParam().bytes;
    }
    const RunResult run = report({"--now", fixedNow, file.string()});
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().stderrText);
}

const std::string header = "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    ::testing::Values(
        BadFileCase{"ForeignProductField", readWholeFile(fixture("foreign.rmf")), invalidFormat},
        BadFileCase{"Empty", "", wrongFormat},
        BadFileCase{"PictureBytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), wrongFormat},
        BadFileCase{"FewerRecordsThanTheCount", readWholeFile(fixture("truncated.rmf")), wrongFormat},
        BadFileCase{"EndsInsideTheRackSize", header + "1\r\n", wrongFormat},
        // The first record is placed before the replay meets the type that has no picture.
        BadFileCase{"ItemTypeOutsideTheCatalog", readWholeFile(fixture("badtype.rmf")), wrongFormat},
        // A product field in capitals is accepted; the monitor alcove has one model only.
        BadFileCase{"SubItemTheTypeDoesNotHave", readWholeFile(fixture("badsub.rmf")), wrongFormat},
        BadFileCase{"TwentySecondRecord",
                    []
                    {
                        std::string text = header + "1\r\n44\r\n";
                        for (int i = 0; i < 22; ++i)
                            text += "7,3\r\n";
                        return text;
                    }(),
                    wrongFormat},
        BadFileCase{"OtherVersionAndBrokenBody", "\"Kelvane Tierwright\",\"Version 2\",\"0\"\r\n2\r\n",
                    "The file you are trying to open was created with Version 2.0 of Kelvane Tierwright; Your running "
                    "Version 1.0;  The file might not open properly. Do you wnat to continue openning the file\n" +
                        wrongFormat}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// ---- Several files -------------------------------------------------------------------------

struct SeveralFilesCase
{
    const char* name;
    std::vector<const char*> files; // fixtures; "no-such-rack.rmf" does not exist
    int status;
    std::string stderrText;
};

class SeveralFiles : public ::testing::TestWithParam<SeveralFilesCase>
{
};

// Each file's reports as a run on that file alone writes them, after a line naming the file, a
// blank line between two files; a file that fails is named on standard error, has no block and
// does not stop the files after it; the exit status is the worst of the files'.
TEST_P(SeveralFiles, GiveEachFilesReportsUnderItsNameAndTheWorstStatus)
{
    const std::vector<std::string> options = {"--now", fixedNow, "--id", "Customer 4711"};
    std::vector<std::string> args = options;
    std::string expected;
    for (const char* name : GetParam().files)
    {
        args.push_back(fixture(name));
        const RunResult alone = report(with(options, {fixture(name)}));
        if (alone.status != 0)
            continue;
        expected += (expected.empty() ? "" : "\n") + ("==> " + fixture(name) + " <==\n") + alone.out;
    }
    const RunResult run = report(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, expected);
    std::string stderrText = GetParam().stderrText;
    for (size_t at; (at = stderrText.find("FIXTURES/")) != std::string::npos;)
        stderrText.replace(at, 9, std::string(TIERWRIGHT_FIXTURES) + "/");
    EXPECT_EQ(run.err, stderrText);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SeveralFiles,
    ::testing::Values(
        SeveralFilesCase{"AllWritten", {"mixed.rmf", "upsload.rmf"}, 0, ""},
        SeveralFilesCase{"SameFileTwice", {"mixed.rmf", "mixed.rmf"}, 0, ""},
        // Refused records still give reports, and their messages name the file.
        SeveralFilesCase{"RefusedRecordsNamed",
                         {"refused.rmf", "mixed.rmf"},
                         0,
                         "FIXTURES/refused.rmf: " + noRoom8Of5 + "FIXTURES/refused.rmf: " + noRoom8Of1},
        SeveralFilesCase{"RefusedFileAmongThem",
                         {"mixed.rmf", "foreign.rmf", "upsload.rmf"},
                         1,
                         "FIXTURES/foreign.rmf: " + invalidFormat},
        SeveralFilesCase{"FailingFirstGivesNoBlankLineAhead",
                         {"truncated.rmf", "mixed.rmf"},
                         1,
                         "FIXTURES/truncated.rmf: " + wrongFormat},
        // A file that cannot be read weighs more than a refused one, whatever the order.
        SeveralFilesCase{"MissingAndRefused",
                         {"no-such-rack.rmf", "mixed.rmf", "badtype.rmf", "refused.rmf"},
                         2,
                         "tierwright-report: cannot open FIXTURES/no-such-rack.rmf for reading: No such file or "
                         "directory\nFIXTURES/badtype.rmf: " +
                             wrongFormat + "FIXTURES/refused.rmf: " + noRoom8Of5 +
                             "FIXTURES/refused.rmf: " + noRoom8Of1},
        SeveralFilesCase{"NoneWritten",
                         {"foreign.rmf", "no-such-rack.rmf"},
                         2,
                         "FIXTURES/foreign.rmf: " + invalidFormat +
                             "tierwright-report: cannot open FIXTURES/no-such-rack.rmf for reading: No such file or "
                             "directory\n"}),
    [](const ::testing::TestParamInfo<SeveralFilesCase>& info) { return info.param.name; });

TEST(SeveralFiles, OneReportEachWhenChosen)
{
    const RunResult run = report({"--report", "message", fixture("mixed.rmf"), fixture("upsload.rmf")});
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("==> " + fixture("mixed.rmf") + " <==\n\nKelvane Rack Message Report "));
    EXPECT_NE(run.out.find("\n\n\n\n==> " + fixture("upsload.rmf") + " <==\n\nKelvane Rack Message Report "),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Item Report"), std::string::npos);
}

// ---- The item table as CSV -----------------------------------------------------------------

// With several files one header row, then each file's rows and totals with its name in a first
// column, as given on the command line and quoted where CSV needs it; a failing file has no rows.
TEST(CsvTable, SeveralFilesGetAFileColumn)
{
    const fs::path dir = makeTempFolder("tierwright-csv");
    const std::string odd = (dir / "racks, \"old\".rmf").string();
    fs::copy_file(fixture("upsload.rmf"), odd);
    const RunResult run = report({"--csv", fixture("mixed.rmf"), fixture("foreign.rmf"), odd});
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, fixture("foreign.rmf") + ": " + invalidFormat);

    const std::string mixed = readWholeFile(fixture("mixed.csv"));
    const size_t headerEnd = mixed.find("\r\n") + 2;
    std::string expected = "File," + mixed.substr(0, headerEnd);
    for (size_t at = headerEnd; at < mixed.size();)
    {
        const size_t end = mixed.find("\r\n", at) + 2;
        expected += fixture("mixed.rmf") + "," + mixed.substr(at, end - at);
        at = end;
    }
    std::string quoted = odd;
    for (size_t at = 0; (at = quoted.find('"', at)) != std::string::npos; at += 2)
        quoted.insert(at, 1, '"');
    quoted = "\"" + quoted + "\"";
    expected += quoted + ",1,Ampvault UPS 2200 (120V),66120403,5,61,3608,0\r\n" + quoted +
                ",2,Ampvault UPS 2200 (240V),66120404,5,61,3608,0\r\n" + quoted +
                ",3,Corsant XP4 166-512,40317110,8,81,4713,12\r\n" + quoted +
                ",4,Corsant XP4 200-256,40317210,8,81,4713,12\r\n" + quoted +
                ",5,Corsant XP4 200-512,40317220,8,81,4713,12\r\n" + quoted + ",,Totals,,34,365,21355,36\r\n";
    EXPECT_EQ(run.out, expected);
}

// File names that a spreadsheet would run as formulas, and one that is not UTF-8, are written as
// text in valid UTF-8: the first with a ' in quotes, the last with U+FFFD for its bad byte. Named as
// a user types them, in the folder that holds them.
TEST(CsvTable, FileNamesStayText)
{
    const fs::path dir = makeTempFolder("tierwright-csv");
    for (const char* name : {"=1+1.rmf", "-2.rmf", "B\xfcro.rmf"})
        fs::copy_file(fixture("norack.rmf"), dir / name);
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    const RunResult run = report({"--csv", "--", "=1+1.rmf", "-2.rmf", "B\xfcro.rmf"});
    fs::current_path(previous);
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "File,Position,Name,Part number,Height (U),Weight (lbs),Heat (BTU/hr),Current at 120V (A)\r\n"
                       "\"'=1+1.rmf\",,Totals,,0,0,0,0\r\n"
                       "\"'-2.rmf\",,Totals,,0,0,0,0\r\n"
                       "B\xef\xbf\xbdro.rmf,,Totals,,0,0,0,0\r\n");
}

// A file that fails alone writes nothing, not even the header row.
TEST(CsvTable, NothingForARefusedFile)
{
    const RunResult run = report({"--csv", fixture("truncated.rmf")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, wrongFormat);
}

struct UsageCase
{
    const char* name;
    std::vector<std::string> args;
    const char* explanation; // what the one line on standard error says
};

class UsageError : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(UsageError, ExitsWithTwoAndOneLineOfExplanation)
{
    const RunResult run = report(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tierwright-report: " + std::string(GetParam().explanation) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageError,
    ::testing::Values(
        UsageCase{"NoFile", {}, "no rack file given (see tierwright-report --help)"},
        UsageCase{"CsvWithReport",
                  {"--csv", "--report", "item", fixture("mixed.rmf")},
                  "--csv writes the item table instead of the reports; leave out --report (see tierwright-report "
                  "--help)"},
        UsageCase{"UnknownOption",
                  {"--kilograms", fixture("mixed.rmf")},
                  "unknown option --kilograms (see tierwright-report --help)"},
        UsageCase{"FifthIdField",
                  {"--id", "1", "--id", "2", "--id", "3", "--id", "4", "--id", "5", fixture("mixed.rmf")},
                  "at most four --id fields (see tierwright-report --help)"},
        UsageCase{"IdWithoutText",
                  {fixture("mixed.rmf"), "--id"},
                  "option --id needs a value (see tierwright-report --help)"},
        UsageCase{"NowInAnotherForm",
                  {"--now", "2026-12-22 14:05:00", fixture("mixed.rmf")},
                  "--now needs a date and time as \"MM-DD-YYYY HH:MM:SS\", not \"2026-12-22 14:05:00\" (see "
                  "tierwright-report --help)"},
        UsageCase{"NowOnADayThatDoesNotExist",
                  {"--now", "02-29-2027 10:00:00", fixture("mixed.rmf")},
                  "--now needs a date and time as \"MM-DD-YYYY HH:MM:SS\", not \"02-29-2027 10:00:00\" (see "
                  "tierwright-report --help)"},
        UsageCase{"UnknownReport",
                  {"--report", "graphical", fixture("mixed.rmf")},
                  "--report is item, message or both, not \"graphical\" (see tierwright-report --help)"},
        UsageCase{"MissingFile",
                  {fixture("no-such-rack.rmf")},
                  "cannot open " TIERWRIGHT_FIXTURES "/no-such-rack.rmf for reading: No such file or directory"},
        UsageCase{"PathThroughAFile",
                  {fixture("mixed.rmf") + "/inner.rmf"},
                  "cannot open " TIERWRIGHT_FIXTURES "/mixed.rmf/inner.rmf for reading: Not a directory"},
        UsageCase{"Device", {"/dev/zero"}, "cannot open /dev/zero for reading: it is not a regular file"},
        UsageCase{"FolderInsteadOfFile",
                  {TIERWRIGHT_FIXTURES},
                  "cannot open " TIERWRIGHT_FIXTURES " for reading: it is a folder"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(UsageError, UnreadableFileIsExplained)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const fs::path dir = makeTempFolder("tierwright-unreadable");
    const fs::path file = dir / "locked.rmf";
    fs::copy_file(fixture("mixed.rmf"), file);
    fs::permissions(file, fs::perms::none);
    const RunResult run = report({file.string()});
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tierwright-report: cannot open " + file.string() + " for reading: Permission denied\n");
}

// A named pipe that nobody writes to: the tool must not wait for it.
TEST(UsageError, NamedPipeIsNoRackFile)
{
    const fs::path dir = makeTempFolder("tierwright-fifo");
    const fs::path pipe = dir / "rack.rmf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const RunResult run = report({pipe.string()});
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tierwright-report: cannot open " + pipe.string() + " for reading: it is not a regular file\n");
}

// A file that another program keeps locked for writing, longer than any save takes: the tool
// waits for it a moment, then reports that it cannot read it, without a report of half a file.
TEST(UsageError, FileLockedForWritingIsExplained)
{
    const fs::path dir = makeTempFolder("tierwright-writing");
    const fs::path file = dir / "busy.rmf";
    fs::copy_file(fixture("mixed.rmf"), file);
    const int held = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const RunResult run = report({file.string()});
    ::close(held);
    fs::remove_all(dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tierwright-report: cannot open " + file.string() + " for reading: another program is writing it\n");
}

TEST(Help, PrintsTheUsageAndExitsWithZero)
{
    const RunResult run = report({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: tierwright-report [--metric] [--240v] [--id TEXT]... [--now \"MM-DD-YYYY "
                                    "HH:MM:SS\"]\n                         [--report item|message|both] FILE...\n"
                                    "       tierwright-report --csv [--metric] [--240v] FILE...\n"))
        << run.out;
    for (const char* option : {"--metric", "--240v", "--id TEXT", "--now", "--report", "--csv", "--help", "--version"})
        EXPECT_NE(run.out.find("\n  " + std::string(option)), std::string::npos) << option;
}

TEST(Version, PrintsTheVersionText)
{
    const RunResult run = report({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Version 1.0\n");
    EXPECT_EQ(run.err, "");
}

// A report or table that could not be written is no success; the files after it are not read.
TEST(Output, FullDiskIsAFailure)
{
    for (const auto& [option, what] : {std::pair{"", "reports"}, std::pair{"--csv", "item table"}})
    {
        const std::string command =
            tool + " " + option + " " + fixture("mixed.rmf") + " " + fixture("refused.rmf") + " > /dev/full";
        const RunResult run = runProgram({"/bin/sh", "-c", command});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.err, "tierwright-report: cannot write the " + std::string(what) + ": No space left on device\n");
    }
}

// The tool links the core only: no Qt library among what it needs at run time.
TEST(Program, NeedsNoQtLibrary)
{
    const RunResult run = runProgram({"readelf", "-d", tool});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("(NEEDED)"), std::string::npos);
    EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

} // namespace
