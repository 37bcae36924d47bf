#include "reporttool/reporttool.h"

#include "core/catalog/catalog.h"
#include "core/catalog/message.h"
#include "core/catalog/rack.h"
#include "core/checks/messages.h"
#include "core/checks/rules.h"
#include "core/editing/texts.h"
#include "core/files/rackfile.h"
#include "core/reports/itemtable.h"
#include "core/reports/producers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

#include <sys/stat.h>

namespace
{

const char* const toolName = "tierwright-report";

bool twoDigits(const std::string& text, size_t at, int& value)
{
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string trimmedRight(const std::string& line)
{
    const size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Opens and reads the file as the desktop's Open does; the messages of its boxes go to err, each
// after prefix. On success the rack holds the replayed records.
int openRackFile(const std::string& path, const std::string& prefix, Catalog& catalog, RackState& rack,
                 std::ostream& err)
{
    // Only a regular file can be a rack file; opening a pipe that nobody writes to would wait for ever.
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
    {
        err << toolName << ": cannot open " << path << " for reading: " << std::strerror(errno) << "\n";
        return usageError;
    }
    if (!S_ISREG(status.st_mode))
    {
        err << toolName << ": cannot open " << path
            << " for reading: " << (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file") << "\n";
        return usageError;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        err << toolName << ": cannot open " << path << " for reading: " << std::strerror(errno) << "\n";
        return usageError;
    }

    const RackFileContents contents = readRackFileContents(in);
    switch (contents.status)
    {
    case ReadStatus::CannotOpen: // opened a moment ago, so reading it failed
    case ReadStatus::BadHeader:
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    case ReadStatus::ForeignFile:
        err << prefix << invalidFormatText << "\n";
        return fileRefused;
    case ReadStatus::BadBody:
    case ReadStatus::Ok:
        break;
    }
    // The desktop asks before it reads the body; Yes, the default, goes on.
    if (!isOwnVersion(contents.header))
        err << prefix << versionQuestionText(contents.header.majorVersion, contents.header.minorVersion) << "\n";
    if (contents.status != ReadStatus::Ok)
    {
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    }

    const ReplayResult replay =
        replayRecords(rack, catalog, contents,
                      [&](const ReplayEvent& event)
                      {
                          if (event.recordCheck != RecordCheck::Replayable || event.addCheck == AddCheck::Ok)
                              return;
                          const Message refusal = addRefusal(
                              event.addCheck, rack, item(catalog, event.record.itemType, event.record.subItem));
                          if (!refusal.text.empty())
                              err << prefix << refusal.text << "\n";
                      });
    if (replay.failed)
    {
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    }
    markSaved(rack);
    return reportsWritten;
}

} // namespace

bool parseReportClock(const std::string& text, ReportClock& clock)
{
    // MM-DD-YYYY HH:MM:SS
    if (text.size() != 19 || text[2] != '-' || text[5] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    int month = 0, day = 0, century = 0, yearInCentury = 0, hour = 0, minute = 0, second = 0;
    if (!twoDigits(text, 0, month) || !twoDigits(text, 3, day) || !twoDigits(text, 6, century) ||
        !twoDigits(text, 8, yearInCentury) || !twoDigits(text, 11, hour) || !twoDigits(text, 14, minute) ||
        !twoDigits(text, 17, second))
        return false;
    const int year = century * 100 + yearInCentury;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    clock = {reportDate(year, month, day), reportTime(hour, minute, second)};
    return true;
}

std::string usageText()
{
    return "Usage: tierwright-report [--metric] [--240v] [--id TEXT]... [--now \"MM-DD-YYYY HH:MM:SS\"]\n"
           "                         [--report item|message|both] FILE...\n"
           "       tierwright-report --csv [--metric] [--240v] FILE...\n"
           "Writes the item and message reports of each rack FILE, as the report windows of\n"
           "Tierwright show them; with more than one FILE, each file's reports come after a line\n"
           "\"==> FILE <==\" and a blank line stands between them. With --csv, writes the item table\n"
           "instead, as CSV for spreadsheets: a header row, one row per item from the bottom of the\n"
           "rack up, and a row of totals; with more than one FILE, the first column names the file.\n"
           "\n"
           "  --metric                     weights in kilograms (the Metric Units option on)\n"
           "  --240v                       the rack is fed at 240 V (the Current at 120V option off)\n"
           "  --id TEXT                    one identification field, in order; at most four\n"
           "  --now \"MM-DD-YYYY HH:MM:SS\"  the date and time of the report headers (default: now)\n"
           "  --report item|message|both   which reports to write (default: both, item report first)\n"
           "  --csv                        the item table as CSV instead of the reports\n"
           "  --help                       show this help\n"
           "  --version                    show the version\n"
           "\n"
           "Exit status: 0 reports written, 1 file refused or failed, 2 usage error or file not readable;\n"
           "with several files the highest of theirs. A file that fails does not stop the others.\n";
}

ParsedArguments parseToolArguments(const std::vector<std::string>& args)
{
    ParsedArguments parsed;
    ToolArguments& a = parsed.arguments;
    bool reportsGiven = false;
    bool optionsEnded = false;
    auto fail = [&](const std::string& error)
    {
        parsed.error = error;
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-")
        {
            a.files.push_back(arg);
            continue;
        }
        const bool takesValue = arg == "--id" || arg == "--now" || arg == "--report";
        if (takesValue && i + 1 == args.size())
            return fail("option " + arg + " needs a value");
        if (arg == "--")
            optionsEnded = true;
        else if (arg == "--help")
        {
            a.help = true;
            return parsed;
        }
        else if (arg == "--version")
        {
            a.version = true;
            return parsed;
        }
        else if (arg == "--metric")
            a.options.metricUnits = true;
        else if (arg == "--240v")
            a.options.currentAt120V = false;
        else if (arg == "--id")
        {
            if (a.idCount == int(a.idTexts.size()))
                return fail("at most four --id fields");
            a.idTexts[a.idCount++] = args[++i];
        }
        else if (arg == "--now")
        {
            const std::string& value = args[++i];
            if (!parseReportClock(value, a.now))
                return fail("--now needs a date and time as \"MM-DD-YYYY HH:MM:SS\", not \"" + value + "\"");
            a.nowGiven = true;
        }
        else if (arg == "--csv")
            a.csv = true;
        else if (arg == "--report")
        {
            reportsGiven = true;
            const std::string& value = args[++i];
            if (value == "item")
                a.reports = ReportChoice::Item;
            else if (value == "message")
                a.reports = ReportChoice::Message;
            else if (value == "both")
                a.reports = ReportChoice::Both;
            else
                return fail("--report is item, message or both, not \"" + value + "\"");
        }
        else
            return fail("unknown option " + arg);
    }
    if (a.csv && reportsGiven)
        return fail("--csv writes the item table instead of the reports; leave out --report");
    if (a.files.empty())
        return fail("no rack file given");
    return parsed;
}

std::string reportOutput(const ReportText& report)
{
    std::string text;
    for (const std::string& line : report.lines)
        text += trimmedRight(line) + "\n";
    return text;
}

int runReportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, ReportClock (*now)())
{
    const ParsedArguments parsed = parseToolArguments(args);
    if (!parsed.error.empty())
    {
        err << toolName << ": " << parsed.error << " (see " << toolName << " --help)\n";
        return usageError;
    }
    const ToolArguments& a = parsed.arguments;
    if (a.help || a.version)
    {
        out << (a.help ? usageText() : std::string(versionText) + "\n");
        out.flush();
        return out ? reportsWritten : fileRefused;
    }

    // The tool's own program state, as the desktop program has at start-up; every file gets a
    // fresh rack and message list, and all reports the same date and time.
    Catalog catalog;
    fill(catalog);
    const ReportClock clock = a.nowGiven || a.csv ? a.now : now();
    const bool severalFiles = a.files.size() > 1;
    int worst = reportsWritten;
    bool firstWritten = true;
    for (const std::string& file : a.files)
    {
        RackState rack;
        const int opened = openRackFile(file, severalFiles ? file + ": " : std::string(), catalog, rack, err);
        worst = std::max(worst, opened);
        if (opened != reportsWritten)
            continue;

        if (a.csv)
        {
            TableRow header = itemTableHeader(a.options);
            if (severalFiles)
                header.insert(header.begin(), "File");
            if (firstWritten)
                out << csvRecord(header);
            for (TableRow& row : itemTableRows(catalog, rack, a.options))
            {
                if (severalFiles)
                    row.insert(row.begin(), file);
                out << csvRecord(row);
            }
        }
        else
        {
            MessageList messages;
            runChecks(catalog, rack, a.options, messages);
            const ReportInputs inputs{catalog, rack, a.options, messages, a.idTexts, clock.date, clock.time};
            if (severalFiles)
                out << (firstWritten ? "" : "\n") << "==> " << file << " <==\n";
            if (a.reports != ReportChoice::Message)
                out << reportOutput(produceItemReport(inputs));
            if (a.reports != ReportChoice::Item)
                out << reportOutput(produceMessageReport(inputs));
        }
        firstWritten = false;
        out.flush();
        if (!out)
        {
            err << toolName << ": cannot write the " << (a.csv ? "item table" : "reports") << ": "
                << std::strerror(errno) << "\n";
            return std::max(worst, fileRefused);
        }
    }
    return worst;
}
