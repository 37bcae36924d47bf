/*
 * Exports a rack file's graphical report as SVG through a main window that stays hidden. The
 * options are applied first, then the file is opened into that window, and the report's layout,
 * label fonts and pixmaps are gathered into one SvgDrawing that becomes the document. Failures to
 * open or write add a line to the caller's stream and show in the returned status.
 */
#include "reports/exports.h"

#include "catalog/program.h"
#include "checks/reportrack.h"
#include "core/files/rackfile.h"
#include "core/reports/svgdrawing.h"
#include "files/filecommands.h"
#include "reports/reportcommands.h"
#include "ui/messagebox.h"
#include "ui/options.h"
#include "ui/rackmain.h"
#include "ui/twips.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>

#include <ostream>

namespace
{
const char* const programName = "tierwright";

// Embeds the picture in the text itself, so the SVG needs no image files beside it. The buffer
// writes straight into png, which is complete once save returns.
std::string pngDataUrl(const QPixmap& pixmap)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap.toImage().save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

std::string cssColour(const QColor& colour)
{
    // HexRgb gives the #rrggbb form, such as #ff0000 for red, and drops any transparency.
    return colour.name(QColor::HexRgb).toStdString();
}

// The faces of a label's font as a CSS list, each quoted.
std::string cssFamilies(const QFont& font)
{
    std::string list;
    // A font without a family list falls back to its single family. Two faces A and B give 'A',
    // 'B'.
    for (const QString& family : font.families().isEmpty() ? QStringList{font.family()} : font.families())
        list += (list.empty() ? "'" : ", '") + family.toStdString() + "'";
    return list;
}

// Label geometry is in pixels while the drawing is in twips, so label boxes pass through here; the
// boxes of the layout are used as they are.
TwipBox twipBox(const QRect& pixels)
{
    return {toTwips(pixels.x()), toTwips(pixels.y()), toTwips(pixels.width()), toTwips(pixels.height())};
}

SvgText svgText(const QLabel& label, const TwipBox& box, const std::string& text)
{
    const QFont font = label.font();
    SvgText t;
    t.box = box;
    t.text = text;
    t.fontFamilies = cssFamilies(font);
    // Qt gives -1 here for a font sized in pixels, so the labels need fonts sized in points.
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
    // The command runs only when the wanted setting differs from the current one, so a setting
    // that already matches is left alone.
    if (p.options.metricUnits != report.options.metricUnits)
        metric_Click(w);
    if (p.options.currentAt120V != report.options.currentAt120V)
        curr120_Click(w);
    // All four texts are set, so an empty one clears its field.
    for (int i = 0; i < 4; ++i)
        w.idinfo[i]->setText(QString::fromStdString(report.idTexts[size_t(i)]));
    if (report.nowGiven)
        p.reportClock = report.now;
}

// Opens one file into the window in place of the one before; false when it was not opened.
bool openForExport(RackMain& w, const std::string& path, const std::string& output, std::ostream& err)
{
    // Set before opening, so that a box raised while this file is read carries this file's name.
    writeBoxesToStandardError(std::string(programName) + ": " + path + ":");
    // The rack of the file before has been written: nothing unsaved is lost by clearing it.
    markSaved(program().rack);
    if (openNamedFile(w, path))
        return true;
    err << programName << ": " << path << ": not opened, left out of " << output << "\n";
    return false;
}

bool writeOutput(const std::string& path, const QByteArray& bytes, std::ostream& err)
{
    std::string why;
    // The length is passed along because the bytes are not treated as a zero-terminated string. On
    // failure, why receives the reason printed below.
    if (writeFileAtomically(path, std::string_view(bytes.constData(), size_t(bytes.size())), &why))
        return true;
    err << programName << ": cannot write " << path << ": " << why << "\n";
    return false;
}
} // namespace

QByteArray graphReportSvg(RackMain& main)
{
    const GraphLayout layout = graphReportLayout(main);
    GrForm& form = graphReportForm(main);
    SvgDrawing drawing;
    drawing.title = "Kelvane Graphical Report";

    const PictureBox* rackSource = layout.bigRack ? main.Pic44URack : main.Pic24URack;
    drawing.images.push_back({layout.rackPic, pngDataUrl(rackSource->pixmap())});
    // Box and pixmap are paired by index: itemPics[i] must describe the same item as
    // RackItemPics[i].
    for (size_t i = 0; i < layout.itemPics.size(); ++i)
        drawing.images.push_back({layout.itemPics[i], pngDataUrl(main.RackItemPics[i]->pixmap())});

    for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
    {
        // The rack size caption comes from the layout, not from the label's own text. Labels with
        // no text are left out of the drawing.
        const std::string text = label == form.Label2 ? layout.rackSizeCaption : label->text().toStdString();
        if (!text.empty())
            drawing.texts.push_back(svgText(*label, twipBox(label->geometry()), text));
    }
    // The layout supplies place and words, the form's label with the same index only the font and
    // colour, so the three lists must keep one order.
    for (size_t i = 0; i < layout.captions.size(); ++i)
        drawing.texts.push_back(svgText(*form.itemdesc[i], layout.captions[i], layout.captionTexts[i]));

    // Measured last, because it must enclose the images and texts added above.
    drawing.area = enclosingBox(drawing, 120);
    return QByteArray::fromStdString(svgDocument(drawing));
}

int exportReports(const DesktopArguments& arguments, std::ostream& err)
{
    RackMain w; // never shown
    applyReportOptions(w, arguments.report);
    int status = exportWritten;
    if (arguments.mode == DesktopMode::Svg)
    {
        // SVG mode exports the first file only, and the list must not be empty.
        const std::string& file = arguments.files.front();
        if (!openForExport(w, file, arguments.output, err))
            return exportFileFailed;
        // A file that cannot be opened and an output that cannot be written give the same status;
        // the line on err tells them apart.
        return writeOutput(arguments.output, graphReportSvg(w), err) ? exportWritten : exportFileFailed;
    }
    for (const std::string& file : arguments.files)
        if (!openForExport(w, file, arguments.output, err))
            status = exportFileFailed;
    return status;
}
