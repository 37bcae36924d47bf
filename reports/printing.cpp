#include "reports/printing.h"

#include "reports/reportwindows.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

namespace
{
// The window's client area, recorded: rendering a widget straight onto a printer would turn it
// into one bitmap; recorded into a picture first, its text and lines reach the page as text and
// lines. The buttons are left out.
QPicture recorded(ReportForm& window)
{
    const bool okShown = window.okbutton->isVisible();
    const bool printShown = window.printmebutton->isVisible();
    window.okbutton->hide();
    window.printmebutton->hide();
    QPicture page;
    QPainter recorder(&page);
    window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    window.okbutton->setVisible(okShown);
    window.printmebutton->setVisible(printShown);
    return page;
}
} // namespace

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

int reportPrintResolution()
{
    // The resolution every window is recorded at: the pictures' own.
    return QPicture().logicalDpiX();
}

bool paintReportPages(ReportForm& window, QPainter& painter, QPrinter& printer)
{
    const QSize windowSize = window.size();
    if (windowSize.isEmpty())
        return false;
    const QPicture page = recorded(window);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal fit = std::min(area.width() / windowSize.width(), area.height() / windowSize.height());
    painter.save();
    painter.scale(fit, fit);
    painter.drawPicture(0, 0, page);
    painter.restore();
    return printer.printerState() != QPrinter::Error;
}

bool paintReportPages(ReportForm& window, QPrinter& printer)
{
    if (window.size().isEmpty())
        return false;
    // The picture sizes its fonts for the resolution it was recorded at; printing at that
    // resolution keeps text and geometry in proportion (text and lines stay vectors).
    printer.setResolution(reportPrintResolution());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool painted = paintReportPages(window, painter, printer);
    return painter.end() && painted && printer.printerState() != QPrinter::Error;
}

bool printReportPages(ReportForm& window, const QString& printerName, const QString& pdfFile)
{
    if (!pdfFile.isEmpty())
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(pdfFile);
        pdf.setDocName(window.windowTitle());
        return paintReportPages(window, pdf);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(window.windowTitle());
    return printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat && paintReportPages(window, printer);
}
