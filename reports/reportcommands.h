#pragma once
// The report windows' producers and buttons, used by Rack > Report Rack (checks/reportrack.h).
//
// Each producer clears its window (creating it on first use), shows it in front, and writes it
// from the program's state; a producer that fails shows its own box and closes its window, so the
// command goes on. OK hides a window; Print Me prints it.

#include "core/catalog/message.h"
#include "core/reports/producers.h"
#include "reports/reportwindows.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

class QWidget;
class RackArea;

// The report windows of a main window, each made when it is first shown (closed, after a report
// that failed, it is made anew the next time). Return, Enter or Escape in one of them hands the
// front to the next one still open: from the graphical report to the messages, to the items, and
// round.
struct ReportWindows
{
    QPointer<ItemReportForm> items;
    QPointer<MessageReportForm> messages;
    QPointer<GrForm> graph;
};

// Each writes its window from the rack area's rack and ID fields; the windows belong to the area's
// main window.
void produceItemReport(const RackArea& r, ReportWindows& windows);
void produceMessageReport(const RackArea& r, ReportWindows& windows);
void produceGraphReport(const RackArea& r, ReportWindows& windows);
// What the graphical report shows of the rack now: its text, and where its rack picture, item
// pictures and captions go.
GraphLayout graphReportLayout(const RackArea& r, ReportWindows& windows);

// What the reports read: the program's rack, options and messages, the given identification
// fields, and the date and time of the report header (the clock hook's, the program's fixed
// one, or now).
ReportInputs programReportInputs(const std::array<std::string, 4>& idTexts);
// The graphical report's layout for pictures of the given sizes, its text set in form's font.
GraphLayout graphReportLayout(const ReportInputs& in, GraphPictures pictures, const GrForm& form);

// The pictures a graphical report shows: the rack's, and one per slot with what a screen reader
// says of it besides the caption beside it.
struct GraphPixmaps
{
    ShownPicture rack;
    std::vector<ShownPicture> items;
    std::vector<QString> itemNames;
};

// What the producers write into their windows: a text report's lines, shown from the top; the
// graphical report's text, pictures and captions, placed by the layout.
void writeTextReport(ReportForm& form, ReportText text);
void writeGraphReport(GrForm& form, const GraphLayout& layout, const GraphPixmaps& pixmaps);

// Shows the window in front of the others; activating it too costs a round trip to the display,
// so a command that shows several windows activates only the last one.
void showReport(QWidget& window, bool activate = true);
// Keeps the graphical report's captions in step with the slots on every change of the rack:
// captions of the slots hold their labels and are shown, the caption and picture of a position
// the rack no longer fills are emptied and hidden.
void updateSlotCaptions(GrForm& form);
// Discards the window and its text.
void closeReport(QWidget* window);

// Print Me of the item and message report windows: the window without its buttons, on the
// default printer (or, without one, in a PDF file). The buttons are back as soon as the pages are
// drawn; the print system's answer comes while the windows go on working. A Print Me of a window
// whose pages are still on their way to the print system does nothing.
void printReport(ReportForm& window);
// Print Me of the graphical report: the caption font check, then the print, then purple captions.
void printGraphReport(GrForm& window);
// Its steps before and after the print: the caption fonts for printing, with a box for each
// missing face when tellMissing; then the four fixed captions in purple.
void setGraphPrintFonts(GrForm& window, bool tellMissing);
void setGraphCaptionsPurple(GrForm& window);

// The boxes of printing.
Message noPrinterMessage();
// With the print system's reason for refusing the job, where it gave one.
Message printFailedMessage(const QString& printer, const QString& reason = QString());
Message pdfFailedMessage(const QString& path);
