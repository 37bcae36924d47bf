#include "ui/exports.h"

#include "catalog/program.h"
#include "checks/reportrack.h"
#include "core/files/rackfile.h"
#include "core/reports/svgdrawing.h"
#include "editing/options.h"
#include "files/filecommands.h"
#include "kit/messagebox.h"
#include "kit/pictures.h"
#include "reports/printing.h"
#include "reports/reportcommands.h"
#include "ui/rackmain.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <optional>
#include <ostream>

namespace
{
const char* const programName = "tierwright";

// A picture of ours is drawn again at four times the screen's fineness, as it is for printing, so
// that the drawing stays sharp when it is enlarged; it keeps its place and size in twips.
std::string pngDataUrl(const QPixmap& shown)
{
    const std::optional<Pic> pic = shownPicture(shown);
    const QPixmap pixmap = pic ? printedPicture(*pic) : shown;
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

// The faces of a label's font as a CSS list, each quoted.
std::string cssFamilies(const QFont& font)
{
    std::string list;
    for (const QString& family : font.families().isEmpty() ? QStringList{font.family()} : font.families())
        list += (list.empty() ? "'" : ", '") + family.toStdString() + "'";
    return list;
}

SvgText svgText(const QLabel& label, const TwipBox& box, const std::string& text)
{
    const QFont font = label.font();
    SvgText t;
    t.box = box;
    t.text = text;
    t.fontFamilies = cssFamilies(font);
    t.pointSize = font.pointSizeF();
    t.weight = font.weight();
    t.italic = font.italic();
    t.colour = cssColour(label.palette().color(QPalette::WindowText));
    return t;
}

// The options of the command line, set as the user sets them: through the Options menu's commands.
void applyReportOptions(RackMain& w, const ReportOptions& report)
{
    Program& p = program();
    if (p.options.metricUnits != report.options.metricUnits)
        metric_Click(w);
    if (p.options.currentAt120V != report.options.currentAt120V)
        curr120_Click(w);
    for (int i = 0; i < 4; ++i)
        w.idinfo[i]->setText(QString::fromStdString(report.idTexts[size_t(i)]));
    if (report.nowGiven)
        p.reportClock = report.now;
}

// Opens one file into the window in place of the one before; false when it was not opened.
bool openForExport(RackMain& w, const std::string& path, const std::string& output, std::ostream& err)
{
    writeBoxesToStandardError(std::string(programName) + ": " + path + ":");
    // The rack of the file before has been written: nothing unsaved is lost by clearing it.
    markSaved(program().rack);
    if (openNamedFile(w.documentParts(), path))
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

// The PDF file of a --pdf run, written into a temporary file first and from there to the output by
// writeOutput when every page is in, so that a run that fails leaves a file of the output's name
// as it was.
class PdfReports
{
public:
    PdfReports() : temporary(QDir::temp().filePath(QStringLiteral("tierwright-pdf-XXXXXX.pdf"))) {}
    PdfReports(const PdfReports&) = delete;
    PdfReports& operator=(const PdfReports&) = delete;

    // The window's pages after those before; false when the file cannot be written.
    bool add(ReportForm& window)
    {
        if (!painter.isActive())
        {
            if (!temporary.open())
                return false;
            temporary.close();
            pdf.emplace(temporary.fileName());
            pdf->setTitle(QStringLiteral("Kelvane Tierwright reports"));
            pdf->setCreator(QStringLiteral("Tierwright"));
            prepareReportPrinter(*pdf);
            if (!painter.begin(&*pdf))
                return false;
        }
        else if (!pdf->newPage())
            return false;
        return paintReportPages(window, painter, *pdf);
    }

    bool pagesAdded() const { return painter.isActive(); }

    bool finish(const std::string& output, std::ostream& err)
    {
        if (!painter.end() || !temporary.open())
        {
            err << programName << ": cannot write " << output << "\n";
            return false;
        }
        return writeOutput(output, temporary.readAll(), err);
    }

private:
    QTemporaryFile temporary;
    std::optional<QPdfWriter> pdf; // made once the temporary file has its name
    QPainter painter;
};

// The three reports of the window's rack, as Report Rack writes them and Print Me prints them.
bool addReports(RackArea& r, PdfReports& pdf, bool firstGraph)
{
    reportRack(r);
    ItemReportForm* item = findItemReportForm(*r.mainWindow);
    MessageReportForm* message = findMessageReportForm(*r.mainWindow);
    GrForm* graph = findGraphReportForm(*r.mainWindow);
    if (!item || !message || !graph)
        return false; // a producer failed, and said so
    if (!pdf.add(*item) || !pdf.add(*message))
        return false;
    // Print Me tells of the missing caption faces every time; once is enough for a run, and they
    // are the machine's, not the file's.
    if (firstGraph)
        writeBoxesToStandardError(programName + std::string(":"));
    setGraphPrintFonts(*graph, firstGraph);
    const bool added = pdf.add(*graph);
    setGraphCaptionsPurple(*graph);
    return added;
}
} // namespace

QByteArray graphReportSvg(RackArea& r)
{
    const GraphLayout layout = graphReportLayout(r);
    GrForm& form = graphReportForm(*r.mainWindow);
    const PaperColours paper(form);
    SvgDrawing drawing;
    drawing.title = "Kelvane Graphical Report";

    const PictureBox* rackSource = layout.bigRack ? r.Pic44URack : r.Pic24URack;
    drawing.images.push_back({layout.rackPic, pngDataUrl(rackSource->pixmap())});
    for (size_t i = 0; i < layout.itemPics.size(); ++i)
        drawing.images.push_back({layout.itemPics[i], pngDataUrl(r.RackItemPics[i]->pixmap())});

    QLabel* fixed[] = {form.Label1, form.Label2, form.Label3, form.Label4};
    for (size_t i = 0; i < 4; ++i)
    {
        const std::string text = fixed[i] == form.Label2 ? layout.rackSizeCaption : fixed[i]->text().toStdString();
        if (!text.empty())
            drawing.texts.push_back(svgText(*fixed[i], layout.fixedCaptions[i], text));
    }
    for (size_t i = 0; i < layout.captions.size(); ++i)
        drawing.texts.push_back(svgText(*form.itemdesc[i], layout.captions[i], layout.captionTexts[i]));

    drawing.area = enclosingBox(drawing, 120);
    return QByteArray::fromStdString(svgDocument(drawing));
}

int exportReports(const DesktopArguments& arguments, std::ostream& err)
{
    writeReportsHidden();
    RackMain w; // never shown
    applyReportOptions(w, arguments.report);
    int status = exportWritten;
    if (arguments.mode == DesktopMode::Svg)
    {
        const std::string& file = arguments.files.front();
        if (!openForExport(w, file, arguments.output, err))
            return exportFileFailed;
        return writeOutput(arguments.output, graphReportSvg(w), err) ? exportWritten : exportFileFailed;
    }
    PdfReports pdf;
    bool firstGraph = true;
    for (const std::string& file : arguments.files)
    {
        if (!openForExport(w, file, arguments.output, err))
        {
            status = exportFileFailed;
            continue;
        }
        if (!addReports(w, pdf, firstGraph))
        {
            err << programName << ": cannot write " << arguments.output << "\n";
            return exportFileFailed;
        }
        firstGraph = false;
    }
    if (!pdf.pagesAdded())
    {
        err << programName << ": no rack file could be opened; " << arguments.output << " is not written\n";
        return exportFileFailed;
    }
    return pdf.finish(arguments.output, err) ? status : exportFileFailed;
}
