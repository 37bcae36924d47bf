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

bool paintReportPages(ReportForm& window, QPrinter& printer)
{
    const QSize windowSize = window.size();
    if (windowSize.isEmpty())
        return false;
    const QPicture page = recorded(window);
    // The picture sizes its fonts for the resolution it was recorded at; printing at that
    // resolution keeps text and geometry in proportion (text and lines stay vectors).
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
