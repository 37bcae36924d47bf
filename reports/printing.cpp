#include "reports/printing.h"

#include "reports/reportwindows.h"

#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <cmath>

namespace
{
// The window's page, recorded: rendering a widget straight onto a printer would turn it into one
// bitmap; recorded into a picture first, its text and lines reach the sheet as text and lines.
// Only the band of text lines given is recorded.
QPicture recorded(ReportForm& window, int firstLine, int lineCount)
{
    window.surface->setBand(firstLine, lineCount);
    QPicture picture;
    QPainter recorder(&picture);
    window.page->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    window.surface->setBand(0, -1);
    return picture;
}

// How many text lines one sheet takes: as many whole lines as fit into the printable height; for
// the graphical report, whose pictures and captions lie between the lines, all of them.
int linesPerSheet(const ReportForm& window, qreal printableHeight)
{
    const qreal line = window.surface->lineHeight();
    if (qobject_cast<const GrForm*>(&window) != nullptr || line <= 0)
        return -1;
    return std::max(1, int(std::floor(printableHeight / line)));
}

// Hands the file to the print system as one job on the named queue. True when the queue took the
// job (it has a job number); otherwise why not, in the print system's words.
bool submitJob(const QString& printerName, const QString& file, const QString& title, QString& reason)
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (http == nullptr)
    {
        reason =
            QStringLiteral("the print system cannot be reached (%1)").arg(QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    const QByteArray name = printerName.toLocal8Bit();
    bool taken = false;
    if (cups_dest_t* dest = cupsGetNamedDest(http, name.constData(), nullptr))
    {
        cupsFreeDests(1, dest);
        const QByteArray path = QFile::encodeName(file);
        const QByteArray jobTitle = title.toUtf8();
        taken = cupsPrintFile2(http, name.constData(), path.constData(), jobTitle.constData(), 0, nullptr) > 0;
    }
    if (!taken)
        reason = QString::fromUtf8(cupsLastErrorString());
    httpClose(http);
    return taken;
}
} // namespace

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void prepareReportPrinter(QPrinter& printer)
{
    // The picture sizes its fonts for the resolution it was recorded at, the window's logical
    // pixels; printing at that resolution keeps text and geometry in proportion and at their true
    // size (text and lines stay vectors).
    printer.setResolution(QPicture().logicalDpiX());
    printer.setFullPage(false);
    printer.setPageMargins(
        QMarginsF(pageMarginMillimetres, pageMarginMillimetres, pageMarginMillimetres, pageMarginMillimetres),
        QPageLayout::Millimeter);
}

bool paintReportPages(ReportForm& window, QPainter& painter, QPrinter& printer)
{
    window.fitPage();
    const QSize pageSize = window.page->size();
    if (pageSize.isEmpty())
        return false;
    // Pictures go to the page as they are, not as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // Only a sheet narrower than the window makes it smaller.
    const qreal scale = std::min(1.0, area.width() / pageSize.width());
    // A text report breaks between lines; each sheet records its own band of lines, so that a
    // line is on one sheet only.
    const int perSheet = linesPerSheet(window, area.height() / scale);
    const qreal step = perSheet < 0 ? std::max(1.0, area.height() / scale) : perSheet * window.surface->lineHeight();
    for (int sheet = 0; sheet * step < pageSize.height(); ++sheet)
    {
        if (sheet > 0 && !printer.newPage())
            return false;
        const qreal top = sheet * step;
        const QPicture picture = recorded(window, perSheet < 0 ? 0 : sheet * perSheet, perSheet);
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -top);
        painter.setClipRect(QRectF(0, top, pageSize.width(), std::min(step, pageSize.height() - top)));
        painter.drawPicture(0, 0, picture);
        painter.restore();
    }
    return printer.printerState() != QPrinter::Error;
}

bool paintReportPages(ReportForm& window, QPrinter& printer)
{
    window.fitPage();
    if (window.page->size().isEmpty())
        return false;
    prepareReportPrinter(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const bool painted = paintReportPages(window, painter, printer);
    return painter.end() && painted && printer.printerState() != QPrinter::Error;
}

bool saveReportPdf(ReportForm& window, const QString& pdfFile)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfFile);
    pdf.setDocName(window.windowTitle());
    return paintReportPages(window, pdf);
}

bool printReportPages(ReportForm& window, const QString& printerName, QString* reason)
{
    // The pages are written as a PDF file and handed to the print system ourselves, so that its
    // answer, the job's number or why it refused the job, comes back here.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("tierwright-print-XXXXXX.pdf")));
    if (!file.open())
        return false;
    file.close();
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file.fileName());
    pdf.setDocName(window.windowTitle());
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (!info.isNull() && info.defaultPageSize().isValid())
        pdf.setPageSize(info.defaultPageSize());
    if (!paintReportPages(window, pdf))
        return false;
    QString why;
    if (submitJob(printerName, file.fileName(), window.windowTitle(), why))
        return true;
    if (reason != nullptr)
        *reason = why;
    return false;
}
