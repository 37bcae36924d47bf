/*
 * Reads report settings from a program's arguments, one option for each call, and checks the date
 * and time among them strictly. The caller walks the arguments with its own index, which
 * takeReportOption moves on when an option has a value. Settings gather in one ReportOptions over
 * the calls, so the order of the --id options decides their fields.
 */
#include "core/reports/reportoptions.h"

#include <cctype>

namespace
{
// Leaves value alone unless both characters are digits. The cast is needed because isdigit is
// undefined for negative char values.
bool twoDigits(const std::string& text, size_t at, int& value)
{
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

// The month must already be known to lie in 1 to 12, as it indexes the table. 2000 is a leap year,
// 1900 is not.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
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
    // The month's range is tested before daysInMonth is called; the order matters.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    clock = {reportDate(year, month, day), reportTime(hour, minute, second)};
    return true;
}

OptionTaken takeReportOption(const std::vector<std::string>& args, size_t& i, ReportOptions& into, std::string& error)
{
    const std::string& arg = args[i];
    if (arg == "--metric")
    {
        into.options.metricUnits = true;
        return OptionTaken::Yes;
    }
    if (arg == "--240v")
    {
        into.options.currentAt120V = false;
        return OptionTaken::Yes;
    }
    if (arg != "--id" && arg != "--now")
        return OptionTaken::No;
    if (i + 1 == args.size())
    {
        error = "option " + arg + " needs a value";
        return OptionTaken::Error;
    }
    // The next argument is taken whatever it looks like, so "--id --metric" makes "--metric" the
    // field's text.
    const std::string& value = args[++i];
    if (arg == "--id")
    {
        if (into.idCount == int(into.idTexts.size()))
        {
            error = "at most four --id fields";
            return OptionTaken::Error;
        }
        into.idTexts[size_t(into.idCount++)] = value;
        return OptionTaken::Yes;
    }
    // A later --now replaces an earlier one, and a failed one leaves the stored clock as it was.
    if (!parseReportClock(value, into.now))
    {
        error = "--now needs a date and time as \"MM-DD-YYYY HH:MM:SS\", not \"" + value + "\"";
        return OptionTaken::Error;
    }
    into.nowGiven = true;
    return OptionTaken::Yes;
}
