#include "reports/printing.h"

#include "core/files/rackfile.h"
#include "reports/reportwindows.h"
#include "ui/hooks.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>

#include <langinfo.h>

namespace
{
// The window's page onto the painter, only the band of text lines given. The painter's device is
// not a printer, so the window's text and lines reach the page as text and lines, and its pictures
// as pictures, not as one bitmap of the whole window.
void paintBand(ReportForm& window, QPainter& painter, int firstLine, int lineCount)
{
    window.surface->setBand(firstLine, lineCount);
    window.page->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    window.surface->setBand(0, -1);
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

// Hands the file to the print system's own client program as one job on the named queue. True
// when the queue took the job; otherwise why not, in the print system's words.
bool submitJob(const QString& printerName, const QString& file, const QString& title, QString& reason)
{
    QProcess lp;
    lp.start(QStringLiteral("lp"),
             {QStringLiteral("-d"), printerName, QStringLiteral("-t"), title, QStringLiteral("--"), file});
    if (!lp.waitForStarted())
    {
        reason = QStringLiteral("the print system's client program could not be run");
        return false;
    }
    if (!lp.waitForFinished(30000))
    {
        lp.kill();
        lp.waitForFinished();
        reason = QStringLiteral("the print system did not answer");
        return false;
    }
    if (lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0)
        return true;
    // lp puts its own name (as it was started, /usr/bin/lp) and at times "Error - " before the
    // print system's reason.
    reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    reason.remove(QRegularExpression(QStringLiteral("^\\S*lp: (Error - )?")));
    if (reason.isEmpty())
        reason = QStringLiteral("the print system's client program ended without saying why");
    return false;
}
} // namespace

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

void prepareReportPrinter(QPdfWriter& printer)
{
    // The window paints in its logical pixels, at the toolkit's default resolution (which a
    // picture device reports); the page at that resolution keeps text and geometry in proportion
    // and at their true size (text and lines stay vectors).
    printer.setResolution(QPicture().logicalDpiX());
    printer.setPageMargins(
        QMarginsF(pageMarginMillimetres, pageMarginMillimetres, pageMarginMillimetres, pageMarginMillimetres),
        QPageLayout::Millimeter);
}

bool paintReportPages(ReportForm& window, QPainter& painter, QPdfWriter& printer)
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
    // A text report breaks between lines; each sheet paints its own band of lines, so that a line
    // is on one sheet only.
    const int perSheet = linesPerSheet(window, area.height() / scale);
    const qreal step = perSheet < 0 ? std::max(1.0, area.height() / scale) : perSheet * window.surface->lineHeight();
    for (int sheet = 0; sheet * step < pageSize.height(); ++sheet)
    {
        if (sheet > 0 && !printer.newPage())
            return false;
        const qreal top = sheet * step;
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -top);
        painter.setClipRect(QRectF(0, top, pageSize.width(), std::min(step, pageSize.height() - top)));
        paintBand(window, painter, perSheet < 0 ? 0 : sheet * perSheet, perSheet);
        painter.restore();
    }
    return true;
}

namespace
{
// The PDF writer's output: each write goes into the safe save, and the first that fails is kept
// (the writer itself goes on as if it had not). The last bytes are kept to see that the file
// ends as a PDF file does.
class SavedPdfDevice : public QIODevice
{
public:
    explicit SavedPdfDevice(PieceSave& save) : save(save) {}
    bool isSequential() const override { return true; }
    bool failed() const { return writeFailed; }
    bool endsWhole() const { return tail.trimmed().endsWith("%%EOF"); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (writeFailed || !save.write(std::string_view(data, size_t(size))))
        {
            writeFailed = true;
            return -1;
        }
        tail = size >= 16 ? QByteArray(data + size - 16, 16) : (tail + QByteArray(data, qsizetype(size))).right(16);
        return size;
    }

private:
    PieceSave& save;
    bool writeFailed = false;
    QByteArray tail;
};

bool writeReportPdf(ReportForm& window, const QString& pdfFile, const QPageSize& paper)
{
    window.fitPage();
    if (window.page->size().isEmpty())
        return false;
    return writePdfFile(pdfFile, paper, window.windowTitle(),
                        [&window](QPainter& painter, QPdfWriter& pdf)
                        { return paintReportPages(window, painter, pdf); });
}
} // namespace

QPageSize localePaper()
{
    // LC_PAPER of the environment, as the C library reads it; the rest of the locale is left as
    // the toolkit set it.
    std::setlocale(LC_PAPER, "");
    const auto width = int(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    const auto height = int(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (width <= 0 || height <= 0)
        return QPageSize(QPageSize::A4);
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

bool writePdfFile(const QString& path, const QPageSize& paper, const QString& title,
                  const std::function<bool(QPainter&, QPdfWriter&)>& paint, QString* why)
{
    PieceSave save(path.toStdString(), hooks().writeFault);
    auto failed = [&](const std::string& what)
    {
        if (why != nullptr)
            *why = QString::fromStdString(what);
        return false;
    };
    if (!save.open())
        return failed(save.error());
    SavedPdfDevice device(save);
    device.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter pdf(&device);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Tierwright"));
        pdf.setPageSize(paper);
        prepareReportPrinter(pdf);
        QPainter painter;
        if (painter.begin(&pdf))
        {
            painted = paint(painter, pdf);
            painted = painter.end() && painted;
        }
    }
    if (device.failed())
        return failed(save.error().empty() ? "cannot write the file" : save.error());
    if (!painted || !device.endsWhole())
        return failed("the pages could not be drawn");
    if (save.commit() != SaveOutcome::Saved)
        return failed(save.error());
    return true;
}

bool saveReportPdf(ReportForm& window, const QString& pdfFile, const QPageSize& paper)
{
    return writeReportPdf(window, pdfFile, paper);
}

bool printReportPages(ReportForm& window, const QString& printerName, QString* reason)
{
    // The pages are written as a PDF file and handed to the print system ourselves, so that its
    // answer, the job's number or why it refused the job, comes back here.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("tierwright-print-XXXXXX.pdf")));
    if (!file.open())
        return false;
    file.close();
    // On the printer's own paper size when the print system knows it.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    const QPageSize paper = !info.isNull() && info.defaultPageSize().isValid() ? info.defaultPageSize() : localePaper();
    if (!writeReportPdf(window, file.fileName(), paper))
        return false;
    QString why;
    if (submitJob(printerName, file.fileName(), window.windowTitle(), why))
        return true;
    if (reason != nullptr)
        *reason = why;
    return false;
}
