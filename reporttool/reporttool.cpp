/*
 * Turns a command line into the item and message reports, or the CSV item table, of the rack files
 * it names. The arguments are parsed in full before a file is touched. One catalog, filled once,
 * then serves the whole run, while each file is replayed into a rack of its own, and only a rack
 * that opened is checked and written. Results go to out and complaints to err. A file that fails
 * leaves its status behind and the loop goes on, but a failed write to out ends the run.
 */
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
#include <ostream>

namespace
{

// Starts the tool's own complaints; the desktop's message texts get the caller's prefix instead.
const char* const toolName = "tierwright-report";

// Strips spaces only, so a tab at the end stays. "ab  " has its last other character at index 1
// and keeps 2 characters; a line of nothing but spaces becomes empty.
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
    const std::string unreadable = unreadableReason(path);
    // A file that can't be read ends with status 2, the same as a wrong command line, while one
    // that was read but not accepted ends with 1.
    if (!unreadable.empty())
    {
        err << toolName << ": cannot open " << path << " for reading: " << unreadable << "\n";
        return usageError;
    }

    const RackFileContents contents = readRackFileContents(path);
    switch (contents.status)
    {
    case ReadStatus::CannotOpen: // it could be opened a moment ago: gone since, in use, or unreadable
        err << toolName << ": cannot open " << path << " for reading: " << contents.problem << "\n";
        return usageError;
    case ReadStatus::BadHeader:
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    case ReadStatus::ForeignFile:
        err << prefix << invalidFormatText << "\n";
        return fileRefused;
    // A bad body leaves the switch together with a good one, so that the version question still
    // comes out before the refusal below, in the desktop's order.
    case ReadStatus::BadBody:
    case ReadStatus::Ok:
        break;
    }
    // The desktop asks before it reads the body; Yes, the default, goes on.
    if (!isOwnVersion(contents.header))
        err << prefix << versionQuestionText(contents.header.majorVersion, contents.header.minorVersion) << "\n";
    // Of the statuses above only BadBody is left to refuse here.
    if (contents.status != ReadStatus::Ok)
    {
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    }

    // A refused add is only told to the user; whether the file fails is decided by replay.failed
    // alone.
    const ReplayResult replay =
        replayRecords(rack, catalog, contents,
                      [&](const ReplayEvent& event)
                      {
                          if (event.recordCheck != RecordCheck::Replayable || event.addCheck == AddCheck::Ok)
                              return;
                          // The refusal is worded for the item the record asked for, looked up by
                          // the type and sub-item numbers stored in it.
                          const Message refusal = addRefusal(
                              event.addCheck, rack, item(catalog, event.record.itemType, event.record.subItem));
                          if (!refusal.text.empty())
                              err << prefix << refusal.text << "\n";
                      });
    // What the rack holds by now is dropped, since the caller writes nothing for a status other
    // than reportsWritten.
    if (replay.failed)
    {
        err << prefix << wrongFormatText << "\n";
        return fileRefused;
    }
    // Replayed adds set the modified flag as a user's would; a rack just read from its file has no
    // unsaved changes.
    markSaved(rack);
    return reportsWritten;
}

} // namespace

// The option names and exit statuses are spelled out here, so a change to the parser or to the
// constants in the header must be made in this text too.
std::string usageText()
{
    return std::string("Usage: tierwright-report [--metric] [--240v] [--id TEXT]... [--now \"MM-DD-YYYY HH:MM:SS\"]\n"
                       "                         [--report item|message|both] FILE...\n"
                       "       tierwright-report --csv [--metric] [--240v] FILE...\n"
                       "Writes the item and message reports of each rack FILE, as the report windows of\n"
                       "Tierwright show them; with more than one FILE, each file's reports come after a line\n"
                       "\"==> FILE <==\" and a blank line stands between them. With --csv, writes the item table\n"
                       "instead, as CSV for spreadsheets: a header row, one row per item from the bottom of the\n"
                       "rack up, and a row of totals; with more than one FILE, the first column names the file.\n"
                       "\n") +
           reportOptionsHelp +
           "  --report item|message|both   which reports to write (default: both, item report first)\n"
           "  --csv                        the item table as CSV instead of the reports\n"
           "  --help                       show this help\n"
           "  --version                    show the version\n"
           "\n"
           "Exit status: 0 reports written, 1 file refused or failed, 2 usage error or file not readable;\n"
           "with several files the highest of theirs. A file that fails does not stop the others.\n";
}

// Sorts each argument into a file name, an option shared with the desktop or one of the tool's
// own. The first error ends the parse. --help and --version end it too, before the closing checks,
// so they need no file.
ParsedArguments parseToolArguments(const std::vector<std::string>& args)
{
    ParsedArguments parsed;
    ToolArguments& a = parsed.arguments;
    // Needed because an explicit "--report both" leaves a.reports at its default, yet must still
    // clash with --csv.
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
        // An empty argument and a lone "-" count as file names. After "--" everything does: "--
        // --csv" names a file called --csv.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-")
        {
            a.files.push_back(arg);
            continue;
        }
        std::string error;
        const OptionTaken taken = takeReportOption(args, i, a, error);
        if (taken == OptionTaken::Error)
            return fail(error);
        if (taken == OptionTaken::Yes)
            continue;
        // Keeps args[++i] below within bounds: with two arguments and --report as the second, i +
        // 1 is 2, the size.
        if (arg == "--report" && i + 1 == args.size())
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
        else if (arg == "--csv")
            a.csv = true;
        else if (arg == "--report")
        {
            reportsGiven = true;
            // Stepping i here keeps the value from being taken as a file name in the next round.
            // If --report is repeated, the last one counts.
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
    // Tested after the loop so that the order of the two options doesn't matter.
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
        // Buffered output may fail only when flushed, so the stream is tested after the flush.
        return out ? reportsWritten : fileRefused;
    }

    // The tool's own program state, as the desktop program has at start-up; every file gets a
    // fresh rack and message list, and all reports the same date and time.
    Catalog catalog;
    fill(catalog);
    // The condition is (nowGiven or csv): the table carries no date, so with --csv the clock isn't
    // read.
    const ReportClock clock = a.nowGiven || a.csv ? a.now : now();
    const bool severalFiles = a.files.size() > 1;
    // Statuses grow with severity, so the maximum is the result: files ending 1, 0 and 2 give 2.
    int worst = reportsWritten;
    // Stays true past files that fail, so the CSV header or the first "==>" line comes with the
    // first file that opens.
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
            // Matches the file name put before each row below; without it the headings would stand
            // one column off.
            if (severalFiles)
                header.insert(header.begin(), "File");
            if (firstWritten)
                out << csvRecord(header);
            for (const TableRow& row : itemTableRows(catalog, rack, a.options))
                out << (severalFiles ? csvTextField(file) + "," : std::string()) << csvRecord(row);
        }
        else
        {
            MessageList messages;
            // Must run before the inputs are put together, because the message report is made from
            // this list.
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
            // A status of 2 from an earlier file is kept; the remaining files are not opened.
            return std::max(worst, fileRefused);
        }
    }
    return worst;
}
