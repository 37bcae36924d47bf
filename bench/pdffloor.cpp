// The floor of tierwright --pdf: the same pages of the full rack, COUNT times, painted straight
// into a QPdfWriter with plain drawText and drawPixmap calls (the report texts and layout from the
// core, the pictures from ui/pictures), without report windows or the checked save.
//
//   bench_pdffloor OUT.pdf COUNT
#include "bench/fullrack.h"
#include "core/checks/rules.h"
#include "core/reports/producers.h"
#include "kit/fonts.h"
#include "kit/pictures.h"
#include "kit/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <algorithm>
#include <cstdlib>

namespace
{
QRectF twipBox(const TwipBox& b)
{
    // 15 twips make one pixel, so a box 150 twips from the left starts at 10.0. Dividing by 15.0
    // keeps fractions of a pixel.
    return QRectF(b.left / 15.0, b.top / 15.0, b.width / 15.0, b.height / 15.0);
}

// The lines from the page's top-left corner, one line height apart, each run of non-blank
// characters at its column as the report windows place it, cut at the window's width.
void paintLines(QPainter& painter, const std::vector<std::string>& lines, const QFont& font, qreal width)
{
    painter.save();
    // The height of 1e6 is far beyond any page, so in effect only the width cuts the text. The
    // save and restore around the method keep this clip from the caller's later drawing.
    painter.setClipRect(QRectF(0, 0, width, 1e6));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal column = metrics.averageCharWidth();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        // drawText takes the baseline, not the top, so the first line lies one ascent below the
        // page's top edge.
        const qreal baseline = qreal(i) * metrics.lineSpacing() + metrics.ascent();
        for (size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at))
        {
            // find gives npos when the run reaches the end of the line; min turns that into the
            // line's length. For " ab  cd" the runs are 1 to 3 and 5 to 7, drawn at columns 1 and
            // 5.
            const size_t end = std::min(line.find(' ', at), line.size());
            painter.drawText(QPointF(qreal(at) * column, baseline), QString::fromStdString(line.substr(at, end - at)));
            at = end;
        }
    }
    painter.restore();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    // Must come before the application object, which picks its platform when it is constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int count = std::atoi(argv[2]);

    Catalog catalog;
    fill(catalog);
    RackState rack;
    Options options;
    MessageList messages;
    const QFont text = reportMonospaceFont(9);
    const QFont caption = arialFont(7);
    // Font, text and caption box with the same index belong together in the last loop below, so
    // the two arrays and layout.fixedCaptions must keep one order.
    const QFont fixedFonts[] = {bookmanFont(16, 700), britannicFont(11, false), britannicFont(14, true),
                                britannicFont(10, true)};
    const char* fixedTexts[] = {"Kelvane", "44U", "Corsant Rack", "Configuration Display"};

    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    // Gives the page the resolution of a QPicture, so one painter unit is one of the pixels that
    // twipBox and paintLines reckon in. Page settings come before the painter starts, because they
    // apply to the first page.
    pdf.setResolution(QPicture().logicalDpiX());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter(&pdf);
    // Keeps the pictures from being stored with lossy compression in the PDF.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const qreal width = toPixels(8310);
    for (int n = 0; n < count; ++n)
    {
        // Rack, findings and texts are made anew for each copy, so the work grows with COUNT
        // instead of being done once. The message list is reused and therefore emptied before the
        // checks.
        buildFullRack(rack, catalog);
        clearMessages(messages);
        checkSwitchBoxes(catalog, rack, messages);
        checkKeyboardAndMonitor(catalog, rack, messages);
        checkForServer(catalog, rack, messages);
        checkUps(catalog, rack, options, messages);
        const ReportInputs in{catalog, rack, options, messages, {}, "12-22-2026", "14:05:00"};
        // The writer opens with its first page ready. Each copy takes three pages, so a COUNT of 2
        // gives six pages with five calls of newPage.
        if (n > 0)
            pdf.newPage();
        paintLines(painter, produceItemReport(in).lines, text, width);
        pdf.newPage();
        paintLines(painter, produceMessageReport(in).lines, text, width);
        pdf.newPage();
        GraphPictures pictures = addedItemPictures(catalog, rack);
        // The layout reckons in twips, so the line height in pixels is multiplied by 15 and cut to
        // a whole number: 12.5 becomes 187. It must be set before produceGraphReport uses it.
        pictures.textLineHeight = int(QFontMetricsF(text).lineSpacing() * 15);
        const GraphLayout layout = produceGraphReport(in, pictures);
        paintLines(painter, layout.text.lines, text, width);
        // Drawn before the items, which lie on top of the rack's picture.
        painter.drawPixmap(twipBox(layout.rackPic).topLeft(), printedPicture(Pic::Rack44));
        // Box, caption and rack slot with the same index describe the same item.
        for (size_t i = 0; i < layout.itemPics.size(); ++i)
        {
            const RackSlot slot = rack.slots[i];
            // The clip cuts a picture at its item's box. It is undone before the caption is drawn,
            // which has a box of its own.
            painter.save();
            painter.setClipRect(twipBox(layout.itemPics[i]));
            painter.drawPixmap(twipBox(layout.itemPics[i]).topLeft(),
                               printedPicture(itemPicture(slot.itemType, slot.subItem)));
            painter.restore();
            painter.setFont(caption);
            painter.drawText(twipBox(layout.captions[i]), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(layout.captionTexts[i]));
        }
        for (int i = 0; i < 4; ++i)
        {
            painter.setFont(fixedFonts[i]);
            painter.drawText(twipBox(layout.fixedCaptions[i]), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromLatin1(fixedTexts[i]));
        }
    }
    // Ending the painter completes the document, so a failure there becomes exit code 1.
    return painter.end() ? 0 : 1;
}
