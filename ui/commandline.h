#pragma once
// The desktop program's command line (after the toolkit has taken its own options, such as
// -platform):
//
//   tierwright [FILE.rmf]                            the window, with the file opened in it
//   tierwright --pdf OUT.pdf [--paper A4|Letter|Legal|A3] [options] FILE.rmf...
//                                                    the three reports of each file, no window
//   tierwright --svg OUT.svg [options] FILE.rmf      the graphical report's picture, no window
//
// The options are the report tool's (core/reports/reportoptions.h).

#include "core/reports/reportoptions.h"

#include <string>
#include <vector>

enum class DesktopMode
{
    Window,
    Pdf,
    Svg,
    Help,
    Version,
};

// The paper of --pdf: the locale's (LC_PAPER) unless --paper names one.
enum class Paper
{
    Locale,
    A4,
    Letter,
    Legal,
    A3,
};

struct DesktopArguments
{
    DesktopMode mode = DesktopMode::Window;
    std::string output; // the file --pdf or --svg writes
    Paper paper = Paper::Locale;
    ReportOptions report;
    std::vector<std::string> files; // Window: none or one; Pdf: one or more; Svg: one
};

struct ParsedDesktopArguments
{
    DesktopArguments arguments;
    std::string error; // empty when the command line is valid; else the one-line explanation
};

ParsedDesktopArguments parseDesktopArguments(const std::vector<std::string>& args);

std::string desktopUsageText();

// Exit statuses of the runs without a window, as the report tool's.
constexpr int exportWritten = 0;
constexpr int exportFileFailed = 1; // a file could not be read or was refused; the others are written
constexpr int exportUsageError = 2;

// Whether a run needs no window: set before the application object exists, which must then be
// made on the offscreen platform. Looks only for the mode options, not at the whole command line.
bool runsWithoutWindow(int argc, char** argv);
