/*
 * Builds report text in two steps: a ReportLine collects texts and column stops, and writeLine
 * then plays them into a ReportText at its writing position. That position lives in the ReportText
 * and carries over from call to call, so lines come out in the order of the calls.
 */
#include "core/reports/reporttext.h"

#include "core/catalog/numbers.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace
{
const char* const reportVersionText = "Version 1.0";
}

ReportLine& ReportLine::text(const std::string& text)
{
    items.push_back({ReportItem::Kind::Text, text, 1});
    return *this;
}

ReportLine& ReportLine::number(double value)
{
    return text(numberItem(value));
}

ReportLine& ReportLine::stop(int column)
{
    items.push_back({ReportItem::Kind::Stop, {}, column});
    return *this;
}

ReportLine& ReportLine::textBefore(int stopColumn, const std::string& text)
{
    stop(stopColumn - int(text.size()));
    // The parameter hides the method of the same name, hence this->.
    return this->text(text);
}

ReportLine& ReportLine::numberBefore(int stopColumn, double value)
{
    std::string item = numberItem(value);
    // The item's trailing blank is not counted: 12 before stop 60 is a four-character item
    // starting at column 57, with its digits in 58 and 59 and the blank in 60.
    stop(stopColumn - int(item.size() - 1));
    return text(item);
}

void clearReport(ReportText& report)
{
    report = ReportText{};
}

namespace
{
std::string& currentLine(ReportText& report)
{
    if (int(report.lines.size()) <= report.line)
        report.lines.resize(report.line + 1);
    return report.lines[report.line];
}

void put(ReportText& report, const std::string& text)
{
    std::string& line = currentLine(report);
    size_t at = size_t(report.column - 1);
    // Blanks are filled in only when text follows, so a stop at the end of a line leaves no
    // trailing blanks.
    if (line.size() < at)
        line.append(at - line.size(), ' ');
    line.replace(at, std::min(text.size(), line.size() - at), text);
    report.column += int(text.size());
}
} // namespace

void writeLine(ReportText& report, const ReportLine& line)
{
    // Makes the line exist even when there are no items; otherwise an empty line at the end of the
    // text would be missing.
    currentLine(report);
    for (const ReportItem& item : line.items)
    {
        if (item.kind == ReportItem::Kind::Text)
        {
            put(report, item.text);
            continue;
        }
        // A text wider than its stop gives a column below 1, which is taken as the left edge.
        int target = item.column < 1 ? 1 : item.column;
        // A position exactly on the stop stays on this line. From column 39, a stop at 38 goes on
        // at column 38 of the next line.
        if (report.column > target)
        {
            ++report.line;
            currentLine(report);
        }
        report.column = target;
    }
    ++report.line;
    report.column = 1;
}

void writeReportHeader(ReportText& report, const ReportHeader& header, const std::string& title)
{
    for (const std::string& id : header.idTexts)
        if (!id.empty())
            writeLine(report, ReportLine().text(id));
    writeLine(report, ReportLine());
    writeLine(report, ReportLine().text(title).text(" (").text(reportVersionText).text(")"));
    writeLine(report, ReportLine()
                          .text("Date: ")
                          .text(header.date)
                          .text(", time: ")
                          .text(header.time)
                          .text(", rack size: ")
                          .number(header.rackSizeU)
                          .text(", free U's: ")
                          .number(header.freeU));
    writeLine(report, ReportLine());
}

std::string reportDate(int year, int month, int day)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month, day, year);
    return buf;
}

std::string reportTime(int hour, int minute, int second)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

ReportClock reportClockNow()
{
    std::time_t now = std::time(nullptr);
    // The result is copied at once because localtime returns a pointer to storage that later calls
    // may overwrite. Date and time both come from this one reading, so they cannot fall on either
    // side of midnight.
    std::tm local = *std::localtime(&now);
    return {reportDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
            reportTime(local.tm_hour, local.tm_min, local.tm_sec)};
}
