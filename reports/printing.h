#pragma once
// Printing a report window: its page (the client area without the OK and Print Me buttons, with
// whatever runs past the window's bottom) at its true size, painted into a PDF file, which goes to
// the print system or stays a file. The only code of the program that uses the toolkit's print
// support and the print system.

#include <QPageSize>
#include <QPalette>
#include <QString>

#include <functional>

class QObject;
class QPainter;
class QPdfWriter;
class QWidget;
class ReportForm;

// The window's page in the colours of paper while this lives, dark text on white whatever the
// desktop's colours, as it is printed and exported; afterwards in the window's colours again.
class PaperColours
{
public:
    explicit PaperColours(ReportForm& window);
    ~PaperColours();
    PaperColours(const PaperColours&) = delete;
    PaperColours& operator=(const PaperColours&) = delete;

private:
    QWidget* page;
    QPalette shown;
};

// The margin kept free on every side of a printed page.
inline constexpr double pageMarginMillimetres = 15;

// The name of the system's default printer, empty when there is none.
QString defaultPrinterName();

// Sets the PDF writer's resolution and margins for paintReportPages().
void prepareReportPrinter(QPdfWriter& printer);

// Paints the window's page with the painter active on the PDF writer, which
// prepareReportPrinter() has set up, starting on its current page: in the colours of paper, at its
// true size (15 twips a pixel, 1440 twips an inch) from the top-left corner of the printable area,
// within margins of pageMarginMillimetres, clipped at the window's edges as on the screen, on as many sheets as its
// height needs (a text report breaks between lines). Several windows go into one document, the
// caller starting a new page before each window but the first. False when the window has no page
// or a page could not be started.
bool paintReportPages(ReportForm& window, QPainter& painter, QPdfWriter& printer);

// The paper a page goes on when nothing else says: the one of the user's country (the locale's
// LC_PAPER), A4 where the locale names none.
QPageSize localePaper();

// Writes a PDF file whose pages paint() draws with the painter active on the writer, which
// prepareReportPrinter() has set up on the given paper; paint() returns false when a page could
// not be drawn. Every byte goes through the rack file's safe save: the file replaces what was
// at path only when paint() succeeded, every write succeeded and the file is whole; otherwise
// what was at path stays as it was, and why (when given) says what failed.
bool writePdfFile(const QString& path, const QPageSize& paper, const QString& title,
                  const std::function<bool(QPainter&, QPdfWriter&)>& paint, QString* why = nullptr);

// The window into the PDF file pdfFile, with the window's title as the document's name. False
// when the file could not be written.
bool saveReportPdf(ReportForm& window, const QString& pdfFile, const QPageSize& paper = localePaper());

// What the print system answered to a job: whether its queue took the job, and otherwise why not,
// in the print system's own words.
using PrintAnswer = std::function<void(bool taken, const QString& reason)>;

// The window on the named printer: its pages go to the print system as one PDF job, titled with
// the window's title. The program does not wait for the print system: while it answers the
// pointer shows that the program is busy, and answered is called once, when the print system has
// answered or after 30 seconds without an answer. A job is ended without an answer when the
// window is discarded. False, and no job, when the pages could not be drawn.
bool printReportPages(ReportForm& window, const QString& printer, PrintAnswer answered);

// Whether a job of printReportPages() for the window is still waiting for the print system.
bool printJobUnderWay(const QObject& window);
