#pragma once
// The text of a report window: lines written at fixed-width character columns (column 1 is the
// left edge), kept as the window holds them so that they can be painted, printed or written out.
//
// A line is made of items: text items (written unchanged), number items (a blank or "-", the
// number, a trailing blank) and column stops. A stop at column n moves the writing position to
// column n; when the position is already beyond n, writing goes on at column n of the next line.

#include <array>
#include <string>
#include <vector>

struct ReportItem
{
    enum class Kind
    {
        Text,
        Stop,
    };
    Kind kind = Kind::Text;
    std::string text;
    int column = 1;
};

class ReportLine
{
public:
    // Room for the items of the longest line (a table row has 14), so that adding them does not
    // move the list again and again.
    ReportLine() { items.reserve(16); }
    ReportLine& text(const std::string& text);
    ReportLine& number(double value);
    ReportLine& stop(int column);
    // Right alignment before a column stop: the text's last character falls in column stop - 1.
    ReportLine& textBefore(int stopColumn, const std::string& text);
    // The same for a number item: its last digit falls in column stop - 1, the trailing blank on
    // the stop itself.
    ReportLine& numberBefore(int stopColumn, double value);

    std::vector<ReportItem> items;
};

struct ReportText
{
    std::vector<std::string> lines;
    int line = 0;   // writing position: index into lines
    int column = 1; // 1-based column
};

// Erases the text and puts the writing position at column 1 of the first line.
void clearReport(ReportText& report);
// Writes one line (an empty ReportLine writes an empty line) and moves to the next line.
void writeLine(ReportText& report, const ReportLine& line);

// What every report header shows besides its title.
struct ReportHeader
{
    std::array<std::string, 4> idTexts; // the four identification fields, in field order
    std::string date;                   // mm-dd-yyyy
    std::string time;                   // hh:mm:ss
    int rackSizeU = 0;
    int freeU = 0;
};

// The identification lines (non-empty fields only), an empty line, the title line with the
// version, the date line and an empty line.
void writeReportHeader(ReportText& report, const ReportHeader& header, const std::string& title);

// The date and time of a report header from calendar values: "12-22-2026" and "09:05:03".
std::string reportDate(int year, int month, int day);
std::string reportTime(int hour, int minute, int second);
// The current local date and time in those forms, read once.
struct ReportClock
{
    std::string date;
    std::string time;
};
ReportClock reportClockNow();
