#include "ui/exports.h"

#include "catalog/program.h"
#include "checks/reportrack.h"
#include "core/files/rackfile.h"
#include "core/reports/svgdrawing.h"
#include "editing/options.h"
#include "files/filecommands.h"
#include "kit/messagebox.h"
#include "kit/pictures.h"
#include "kit/twips.h"
#include "reports/printing.h"
#include "reports/reportcommands.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <ostream>

namespace
{
const char* const programName = "tierwright";

// The pictures of a run, each drawn once: every page that shows a picture shows the same pixmap,
// which the PDF file then holds once.
const QPixmap& runPicture(Pic pic)
{
    static QPixmap drawn[int(Pic::MakerLogo) + 1];
    QPixmap& pixmap = drawn[int(pic)];
    if (pixmap.isNull())
        pixmap = picture(pic);
    return pixmap;
}

// A picture of ours is drawn again at four times the screen's fineness, as it is for printing, so
// that the drawing stays sharp when it is enlarged; it keeps its place and size in twips.
std::string pngDataUrl(const ShownPicture& shown)
{
    const QPixmap pixmap = shown.pic ? printedPicture(*shown.pic) : shown.pixmap;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.toImage().save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

std::string cssColour(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toStdString();
}

// The faces of a font as a CSS list, each quoted.
std::string cssFamilies(const QFont& font)
{
    std::string list;
    for (const QString& family : font.families().isEmpty() ? QStringList{font.family()} : font.families())
        list += (list.empty() ? "'" : ", '") + family.toStdString() + "'";
    return list;
}

SvgText svgText(const QFont& font, const QColor& colour, const TwipBox& box, const std::string& text)
{
    SvgText t;
    t.box = box;
    t.text = text;
    t.fontFamilies = cssFamilies(font);
    // A font set in pixels has its size in points at the toolkit's 96 pixels an inch.
    t.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    t.weight = font.weight();
    t.italic = font.italic();
    t.colour = cssColour(colour);
    return t;
}

SvgText svgText(const QLabel& label, const TwipBox& box, const std::string& text)
{
    return svgText(label.font(), label.palette().color(QPalette::WindowText), box, text);
}

TwipBox twipBox(const PictureBox& pic)
{
    return {pic.twipLeft(), pic.twipTop(), pic.twipWidth(), pic.twipHeight()};
}

TwipBox twipBox(const QWidget& widget)
{
    const QRect g = widget.geometry();
    return {toTwips(g.left()), toTwips(g.top()), toTwips(g.width()), toTwips(g.height())};
}

// The program as it starts, with the options of the command line set as the user sets them in
// the Options menu.
void startWithOptions(const ReportOptions& report)
{
    Program& p = program();
    p.rack = RackState{};
    p.options = Options{};
    fill(p.catalog);
    p.options.metricUnits = report.options.metricUnits;
    p.options.currentAt120V = report.options.currentAt120V;
    if (report.nowGiven)
        p.reportClock = report.now;
}

// Reads one file into the rack model in place of the one before; false when it was not opened.
bool openForExport(const std::string& path, const std::string& output, std::ostream& err)
{
    writeBoxesToStandardError(std::string(programName) + ": " + path + ":");
    if (openIntoModel(path))
        return true;
    err << programName << ": " << path << ": not opened, left out of " << output << "\n";
    return false;
}

bool writeOutput(const std::string& path, const QByteArray& bytes, std::ostream& err)
{
    std::string why;
    if (saveFile(path, std::string_view(bytes.constData(), size_t(bytes.size())), &why) == SaveOutcome::Saved)
        return true;
    err << programName << ": cannot write " << path << ": " << why << "\n";
    return false;
}

// The report windows of a run, never shown; each file's reports are written into them in turn.
struct ExportWindows
{
    ItemReportForm item;
    MessageReportForm message;
    GrForm graph;
};

// The three reports of the rack in the model, as Report Rack writes them.
void writeReports(ExportWindows& windows, const ReportOptions& report)
{
    Program& p = program();
    checkRackIntoMessages();
    const ReportInputs in = programReportInputs(report.idTexts);
    writeTextReport(windows.item, produceItemReport(in));
    writeTextReport(windows.message, produceMessageReport(in));
    const GraphLayout layout = graphReportLayout(in, addedItemPictures(p.catalog, p.rack), windows.graph);
    GraphPixmaps pixmaps;
    const Pic rackPic = layout.bigRack ? Pic::Rack44 : Pic::Rack24;
    pixmaps.rack = {runPicture(rackPic), rackPic};
    for (int i = 0; i < p.rack.slotCount; ++i)
    {
        const RackSlot slot = p.rack.slots[i];
        const Pic pic = itemPicture(slot.itemType, slot.subItem);
        pixmaps.items.push_back({runPicture(pic), pic});
        pixmaps.itemNames.push_back(QString::fromStdString(slotLabel(p.catalog, slot)));
    }
    writeGraphReport(windows.graph, layout, pixmaps);
    clearMessages(p.messages);
}

// The windows' pages after those before, as Print Me prints each window.
bool paintReports(ExportWindows& windows, QPainter& painter, QPdfWriter& pdf, bool first)
{
    if (!first && !pdf.newPage())
        return false;
    if (!paintReportPages(windows.item, painter, pdf) || !pdf.newPage() ||
        !paintReportPages(windows.message, painter, pdf) || !pdf.newPage())
        return false;
    // Print Me tells of the missing caption faces every time; once is enough for a run, and they
    // are the machine's, not the file's.
    if (first)
        writeBoxesToStandardError(programName + std::string(":"));
    setGraphPrintFonts(windows.graph, first);
    const bool painted = paintReportPages(windows.graph, painter, pdf);
    setGraphCaptionsPurple(windows.graph);
    return painted;
}

QPageSize pageSize(Paper paper)
{
    switch (paper)
    {
    case Paper::A4:
        return QPageSize(QPageSize::A4);
    case Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case Paper::Legal:
        return QPageSize(QPageSize::Legal);
    case Paper::A3:
        return QPageSize(QPageSize::A3);
    case Paper::Locale:
        break;
    }
    return localePaper();
}

int exportPdf(const DesktopArguments& arguments, ExportWindows& windows, std::ostream& err)
{
    int status = exportWritten;
    bool started = false; // the output could be opened
    bool anyWritten = false;
    QString why;
    const bool written = writePdfFile(
        QString::fromStdString(arguments.output), pageSize(arguments.paper),
        QStringLiteral("Kelvane Tierwright reports"),
        [&](QPainter& painter, QPdfWriter& pdf)
        {
            started = true;
            for (const std::string& file : arguments.files)
            {
                if (!openForExport(file, arguments.output, err))
                {
                    status = exportFileFailed;
                    continue;
                }
                writeReports(windows, arguments.report);
                if (!paintReports(windows, painter, pdf, !anyWritten))
                    return false;
                anyWritten = true;
            }
            return anyWritten;
        },
        &why);
    if (started && !anyWritten)
    {
        err << programName << ": no rack file could be opened; " << arguments.output << " is not written\n";
        return exportFileFailed;
    }
    if (!written || !anyWritten)
    {
        err << programName << ": cannot write " << arguments.output << ": " << why.toStdString() << "\n";
        return exportFileFailed;
    }
    return status;
}
} // namespace

QByteArray graphReportSvg(GrForm& form)
{
    const PaperColours paper(form);
    SvgDrawing drawing;
    drawing.title = "Kelvane Graphical Report";

    drawing.images.push_back({twipBox(*form.grRackPic), pngDataUrl(form.grRackPic->shownPicture())});
    for (const PictureBox* pic : form.grpic)
        if (!pic->isHidden())
            drawing.images.push_back({twipBox(*pic), pngDataUrl(pic->shownPicture())});

    // The header lines as the surface paints them: from the top-left corner one line height
    // apart, each cut where the window cuts it.
    const TextSurface& surface = *form.surface;
    const QFontMetricsF metrics(surface.font());
    const size_t shownColumns = size_t(std::max(0, surface.visibleColumns()));
    const QColor textColour = surface.palette().color(QPalette::WindowText);
    for (size_t i = 0; i < surface.lines().size(); ++i)
    {
        const std::string shown = surface.lines()[i].substr(0, shownColumns);
        if (shown.find_first_not_of(' ') == std::string::npos)
            continue;
        const qreal top = qreal(i) * metrics.lineSpacing();
        SvgText line =
            svgText(surface.font(), textColour,
                    {0, int(std::lround(top * twipsPerPixel)),
                     int(std::lround(metrics.horizontalAdvance(QString::fromStdString(shown)) * twipsPerPixel)),
                     int(std::lround(metrics.lineSpacing() * twipsPerPixel))},
                    shown);
        line.baseline = (top + metrics.ascent()) * twipsPerPixel;
        drawing.texts.push_back(line);
    }

    QLabel* fixed[] = {form.Label1, form.Label2, form.Label3, form.Label4};
    for (QLabel* label : fixed)
        if (!label->text().isEmpty())
            drawing.texts.push_back(svgText(*label, twipBox(*label), label->text().toStdString()));
    for (int i = 0; i < 20; ++i)
        if (!form.itemdesc[i]->isHidden())
        {
            const GrForm::CaptionBox& c = form.itemdescTwips[i];
            drawing.texts.push_back(
                svgText(*form.itemdesc[i], {c.left, c.top, c.width, c.height}, form.itemdesc[i]->text().toStdString()));
        }

    // The window as it shows the report, with all of its content.
    const TwipBox content = enclosingBox(drawing, 120);
    drawing.area = {0, 0, toTwips(form.width()), std::max(toTwips(form.height()), content.top + content.height)};
    return QByteArray::fromStdString(svgDocument(drawing));
}

int exportReports(const DesktopArguments& arguments, std::ostream& err)
{
    removeTemporaryFileOnSignals();
    startWithOptions(arguments.report);
    ExportWindows windows;
    if (arguments.mode == DesktopMode::Pdf)
        return exportPdf(arguments, windows, err);
    const std::string& file = arguments.files.front();
    if (!openForExport(file, arguments.output, err))
        return exportFileFailed;
    writeReports(windows, arguments.report);
    return writeOutput(arguments.output, graphReportSvg(windows.graph), err) ? exportWritten : exportFileFailed;
}
