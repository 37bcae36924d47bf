#pragma once
// The command-line options that fix what a report shows, shared by the report tool and the
// desktop program's --pdf and --svg: the units, the identification fields and the date and time
// of the header, so that the same arguments give the same reports.
//
//   --metric                     weights in kilograms (the Metric Units option on)
//   --240v                       the rack is fed at 240 V (the Current at 120V option off)
//   --id TEXT                    one identification field, in order; at most four
//   --now "MM-DD-YYYY HH:MM:SS"  the date and time of the report headers

#include "core/catalog/options.h"
#include "core/reports/reporttext.h"

#include <array>
#include <string>
#include <vector>

struct ReportOptions
{
    Options options;
    std::array<std::string, 4> idTexts;
    int idCount = 0;
    bool nowGiven = false;
    ReportClock now; // when given
};

enum class OptionTaken
{
    No,    // args[i] is none of the report options
    Yes,   // taken, with its value; i is on the last argument taken
    Error, // a report option with a missing or wrong value; error says why
};

// Takes the report option at args[i], with its value if it has one.
OptionTaken takeReportOption(const std::vector<std::string>& args, size_t& i, ReportOptions& into, std::string& error);

// "MM-DD-YYYY HH:MM:SS" as a report date and time; false when the text is not a real date and time.
bool parseReportClock(const std::string& text, ReportClock& clock);

// The options' lines for a usage text, two blanks in, descriptions from column 32.
inline const char* const reportOptionsHelp =
    "  --metric                     weights in kilograms (the Metric Units option on)\n"
    "  --240v                       the rack is fed at 240 V (the Current at 120V option off)\n"
    "  --id TEXT                    one identification field, in order; at most four\n"
    "  --now \"MM-DD-YYYY HH:MM:SS\"  the date and time of the report headers (default: now)\n";
