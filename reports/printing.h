#pragma once
// Printing a report window: its page (the client area without the OK and Print Me buttons, with
// whatever runs past the window's bottom) at its true size, painted onto a printer, which may be
// one that writes a PDF file (QPrinter::PdfFormat). The only code of the program that uses the
// toolkit's print support and the print system.

#include <QString>

class QPainter;
class QPrinter;
class ReportForm;

// The margin kept free on every side of a printed page.
inline constexpr double pageMarginMillimetres = 15;

// The name of the system's default printer, empty when there is none.
QString defaultPrinterName();

// Paints the window's page onto the printer, which must not have a painter yet: at its true size
// (15 twips a pixel, 1440 twips an inch) from the top-left corner of the printable area, within
// margins of pageMarginMillimetres, clipped at the window's edges as on the screen, on as many
// sheets as its height needs (a text report breaks between lines). Sets the printer's resolution
// and margins; leaves its output and document name as the caller set them. False when the
// printer could not be painted on.
bool paintReportPages(ReportForm& window, QPrinter& printer);

// The same on a printer that prepareReportPrinter() has set up and a painter is already active
// on, starting on the printer's current page: so that several windows go into one document, the
// caller starting a new page before each window but the first.
void prepareReportPrinter(QPrinter& printer);
bool paintReportPages(ReportForm& window, QPainter& painter, QPrinter& printer);

// The window into the PDF file pdfFile, with the window's title as the document's name. False
// when the file could not be written.
bool saveReportPdf(ReportForm& window, const QString& pdfFile);

// The window on the named printer: its pages go to the print system as one PDF job, titled with
// the window's title. False when the job was not taken; then reason holds the print system's own
// answer (empty when the pages could not even be drawn).
bool printReportPages(ReportForm& window, const QString& printer, QString* reason);
