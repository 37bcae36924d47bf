#pragma once
// Printing a report window: its client area without the OK and Print Me buttons, painted onto a
// printer, which may be one that writes a PDF file (QPrinter::PdfFormat). The only code of the
// program that uses the toolkit's print support.

#include <QString>

class QPainter;
class QPrinter;
class ReportForm;

// The name of the system's default printer, empty when there is none.
QString defaultPrinterName();

// Paints the window's pages onto the printer, which must not have a painter yet; its resolution
// is set to the window's, its output and document name are left as the caller set them. False
// when the printer could not be painted on.
bool paintReportPages(ReportForm& window, QPrinter& printer);
// The same with a painter already active on the printer, whose resolution the caller has set to
// reportPrintResolution(), on the printer's current page; so several windows go into one
// document, the caller starting a new page before each window but the first.
bool paintReportPages(ReportForm& window, QPainter& painter, QPrinter& printer);
int reportPrintResolution();

// The window on the named printer, or, when pdfFile is not empty, into that PDF file, with the
// window's title as the document's name. False when the pages could not be printed or written.
bool printReportPages(ReportForm& window, const QString& printer, const QString& pdfFile);
