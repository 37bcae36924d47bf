// The print module: the only code of the program that uses the toolkit's print support.
#include "reports/printsupport.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace
{
QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

// The picture sizes its fonts for the resolution it was recorded at; printing at that resolution
// keeps text and geometry in proportion (text and lines stay vectors at any resolution).
bool renderInto(const QPicture& page, QSize windowSize, QPrinter& printer)
{
    printer.setResolution(page.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal fit = std::min(area.width() / windowSize.width(), area.height() / windowSize.height());
    painter.scale(fit, fit);
    painter.drawPicture(0, 0, page);
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool printPage(const QPicture& page, QSize windowSize, const QString& title, const QString& printerName,
               const QString& pdfFile)
{
    if (windowSize.isEmpty())
        return false;
    if (!pdfFile.isEmpty())
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfFile);
        pdf.setDocName(title);
        return renderInto(page, windowSize, pdf);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat &&
           renderInto(page, windowSize, printer);
}

const PrintSupport support{defaultPrinterName, printPage};
} // namespace

extern "C" Q_DECL_EXPORT const PrintSupport* tierwrightPrintSupport()
{
    return &support;
}
