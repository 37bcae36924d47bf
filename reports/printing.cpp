#include "reports/printing.h"

#include "core/files/rackfile.h"
#include "kit/colours.h"
#include "kit/fonts.h"
#include "kit/hooks.h"
#include "reports/reportwindows.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// The captions of a page with their printed fonts (printedFont()) while it lives: the screen's
// hinting would stand the letters of their words apart in the PDF file. The text surface sets
// its printed letters itself.
class PrintedCaptions
{
public:
    explicit PrintedCaptions(QWidget& page)
    {
        for (QLabel* label : page.findChildren<QLabel*>())
        {
            shown.push_back({label, label->font()});
            label->setFont(printedFont(label->font()));
        }
    }
    ~PrintedCaptions()
    {
        for (const auto& [label, font] : shown)
            label->setFont(font);
    }
    PrintedCaptions(const PrintedCaptions&) = delete;
    PrintedCaptions& operator=(const PrintedCaptions&) = delete;

private:
    std::vector<std::pair<QLabel*, QFont>> shown;
};

// How many text lines one sheet takes: as many whole lines as fit into the printable height; for
// the graphical report, whose pictures and captions lie between the lines, all of them.
int linesPerSheet(const ReportForm& window, qreal printableHeight)
{
    const qreal line = window.surface->lineHeight();
    if (qobject_cast<const GrForm*>(&window) != nullptr || line <= 0)
        return -1;
    return std::max(1, int(std::floor(printableHeight / line)));
}

// Why lp ended without the queue taking the job, in the print system's words.
QString refusalReason(QProcess& lp)
{
    // lp puts its own name (as it was started, /usr/bin/lp) and at times "Error - " before the
    // print system's reason.
    QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    reason.remove(QRegularExpression(QStringLiteral("^\\S*lp: (Error - )?")));
    if (reason.isEmpty())
        reason = QStringLiteral("the print system's client program ended without saying why");
    return reason;
}

// One PDF file on its way to the print system: the file, the print system's client program that
// hands it to the queue, and the time its answer is waited for. A child of its window, so that it
// ends with the window; the file lives until the print system has answered or the job ends.
class PrintJob : public QObject
{
    Q_OBJECT
public:
    explicit PrintJob(PrintAnswer answered)
        : file(QDir::temp().filePath(QStringLiteral("tierwright-print-XXXXXX.pdf"))), answered(std::move(answered))
    {
    }
    ~PrintJob() override { stop(); }

    // Hands the file to lp as one job on the named queue, titled title; the window's pointer
    // shows that the program is busy until the answer.
    void start(ReportForm& window, const QString& printerName, const QString& title)
    {
        setParent(&window);
        waiting = true;
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        connect(&lp, &QProcess::errorOccurred, this,
                [this](QProcess::ProcessError error)
                {
                    if (error == QProcess::FailedToStart)
                        finish(false, QStringLiteral("the print system's client program could not be run"));
                });
        connect(&lp, &QProcess::finished, this,
                [this](int code, QProcess::ExitStatus status)
                {
                    if (status == QProcess::NormalExit && code == 0)
                        finish(true, QString());
                    else
                        finish(false, refusalReason(lp));
                });
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, this,
                [this] { finish(false, QStringLiteral("the print system did not answer")); });
        timeout.start(hooks().printAnswerWait ? hooks().printAnswerWait() : 30000);
        lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printerName, QStringLiteral("-t"), title,
                                        QStringLiteral("--"), file.fileName()});
    }

    // Until the window has the answer.
    bool underWay = true;
    QTemporaryFile file;

private:
    // lp is done with the file (or given up on); the window has the answer from an event of its
    // own, not from inside lp's signal, so that whatever the answer does (a box, the window
    // discarded) cannot pull lp away under its signal.
    void finish(bool taken, const QString& reason)
    {
        stop();
        QMetaObject::invokeMethod(
            this,
            [this, taken, reason]
            {
                underWay = false;
                deleteLater();
                const PrintAnswer tell = std::move(answered);
                tell(taken, reason);
            },
            Qt::QueuedConnection);
    }

    // Stops waiting: lp, if it still runs, is stopped, the file removed and the pointer restored.
    void stop()
    {
        if (!waiting)
            return;
        waiting = false;
        timeout.stop();
        disconnect(&lp, nullptr, this, nullptr);
        disconnect(&timeout, nullptr, this, nullptr);
        if (lp.state() != QProcess::NotRunning)
            lp.kill();
        file.remove();
        QGuiApplication::restoreOverrideCursor();
    }

    bool waiting = false;
    QProcess lp;
    QTimer timeout;
    PrintAnswer answered;
};
} // namespace

PaperColours::PaperColours(ReportForm& window) : page(window.page), shown(window.page->palette())
{
    page->setPalette(paperPalette());
}

PaperColours::~PaperColours()
{
    page->setPalette(shown);
}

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
    const PaperColours paper(window);
    const PrintedCaptions printedCaptions(*window.page);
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

bool printReportPages(ReportForm& window, const QString& printerName, PrintAnswer answered)
{
    // The pages are written as a PDF file and handed to the print system ourselves, so that its
    // answer, the job's number or why it refused the job, comes back here.
    auto job = std::make_unique<PrintJob>(std::move(answered));
    QTemporaryFile& file = job->file;
    if (!file.open())
        return false;
    file.close();
    // On the printer's own paper size when the print system knows it.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    const QPageSize paper = !info.isNull() && info.defaultPageSize().isValid() ? info.defaultPageSize() : localePaper();
    if (!writeReportPdf(window, file.fileName(), paper))
        return false;
    job.release()->start(window, printerName, window.windowTitle());
    return true;
}

bool printJobUnderWay(const QObject& window)
{
    const QList<PrintJob*> jobs = window.findChildren<PrintJob*>(Qt::FindDirectChildrenOnly);
    return std::any_of(jobs.begin(), jobs.end(), [](const PrintJob* job) { return job->underWay; });
}

#include "printing.moc"
