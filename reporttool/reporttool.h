#pragma once
// tierwright-report: the item and message reports of rack files, written as text, or their item
// tables as CSV. It opens each file as the desktop program's Open does, rebuilds the rack by the
// same replay rules, runs the configuration checks and writes what the report windows would hold,
// produced by the same core functions. No Qt: the tool links the core only.

#include "core/reports/reportoptions.h"

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

// Exit statuses. With several files the tool ends with the highest of theirs.
constexpr int reportsWritten = 0;
constexpr int fileRefused = 1; // invalid format, or a read or replay failure: no report written
constexpr int usageError = 2;  // also a file that cannot be opened for reading

enum class ReportChoice
{
    Item,
    Message,
    Both,
};

// The report options (units, identification fields, date and time) are those the desktop
// program's --pdf and --svg take too.
struct ToolArguments : ReportOptions
{
    ReportChoice reports = ReportChoice::Both;
    bool csv = false; // the item table as CSV instead of the reports
    std::vector<std::string> files;
    bool help = false;
    bool version = false;
};

struct ParsedArguments
{
    ToolArguments arguments;
    std::string error; // empty when the command line is valid; else the one-line explanation
};

ParsedArguments parseToolArguments(const std::vector<std::string>& args);

// The lines of a report window's text as the tool writes them: trailing blanks removed, LF ends.
std::string reportOutput(const ReportText& report);

std::string usageText();

// The whole tool: args without the program name; returns the exit status. now is read only when
// --now is not given.
int runReportTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  ReportClock (*now)() = reportClockNow);
