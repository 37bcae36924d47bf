#include "reports/textsurface.h"

#include "kit/fonts.h"
#include "kit/twips.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace
{
// The narrowest report window, the message report's, 8115 twips wide.
constexpr int narrowestReportWidthTwips = 8115;
// The widest line a report writes, apart from its separator lines, which run past the window's
// edge by design, and the user's own identification texts: the item table's last column.
constexpr int widestReportColumns = 100;
} // namespace

QFont reportTextFont()
{
    static const QFont chosen = []
    {
        // Beside the scroll bar that a long report shows at the window's right edge.
        const qreal width = toPixels(narrowestReportWidthTwips) - QScrollBar(Qt::Vertical).sizeHint().width();
        for (int px = 16; px > 5; --px)
        {
            QFont font = reportMonospaceFont(px);
            if (QFontMetricsF(font).horizontalAdvance(QString(widestReportColumns, QLatin1Char('0'))) <= width)
                return font;
        }
        return reportMonospaceFont(6);
    }();
    return chosen;
}

TextSurface::TextSurface(QWidget* parent) : QWidget(parent)
{
    setFont(reportTextFont());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextSurface::setLines(std::vector<std::string> lines)
{
    const QString before = QAccessible::isActive() ? text() : QString();
    lines_ = std::move(lines);
    update();
    if (QAccessible::isActive())
    {
        // A screen reader reads the new report.
        QAccessibleTextUpdateEvent event(this, 0, before, text());
        QAccessible::updateAccessibility(&event);
    }
}

void TextSurface::clear()
{
    setLines({});
}

QString TextSurface::text() const
{
    QStringList all;
    for (const std::string& line : lines_)
        all << QString::fromStdString(line);
    return all.join(QLatin1Char('\n'));
}

const QStaticText& TextSurface::laidOut(const QString& run)
{
    auto found = laidOutRuns_.find(run);
    if (found == laidOutRuns_.end())
    {
        if (laidOutRuns_.size() >= 4096) // bounded: typed identification texts keep changing
            laidOutRuns_.clear();
        QStaticText text(run);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font());
        found = laidOutRuns_.insert(run, text);
    }
    return *found;
}

qreal TextSurface::columnWidth() const
{
    // A letter of the fixed-pitch face as the screen sets it: each one is as wide, so this is also
    // the width of the average character.
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
}

qreal TextSurface::lineHeight() const
{
    return QFontMetricsF(font()).lineSpacing();
}

int TextSurface::visibleColumns() const
{
    return int(std::floor(width() / columnWidth()));
}

void TextSurface::setBand(int first, int count)
{
    bandFirst_ = first;
    bandCount_ = count;
}

void TextSurface::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const qreal column = columnWidth();
    const qreal step = lineHeight();
    // Printing paints into a PDF file: there the runs go as plain text items, in the face's own
    // design metrics, spaced so that each letter stands at its column as on the screen.
    const bool onScreen = painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
    QFont shown = font();
    if (!onScreen)
    {
        shown = printedFont(shown);
        shown.setLetterSpacing(QFont::AbsoluteSpacing,
                               column - QFontMetricsF(shown, painter.device()).horizontalAdvance(QLatin1Char('0')));
    }
    painter.setFont(shown);
    const size_t first = size_t(std::max(0, bandFirst_));
    const size_t end = bandCount_ < 0 ? lines_.size() : std::min(lines_.size(), first + size_t(bandCount_));
    for (size_t i = first; i < end; ++i)
    {
        const qreal baseline = qreal(i) * step + metrics.ascent();
        const qreal lineTop = baseline - metrics.ascent();
        if (lineTop > height() || lineTop > event->rect().bottom() + 1)
            break;
        // Only the lines the paint event asks for.
        if (lineTop + step < event->rect().top())
            continue;
        // Each run of non-blank characters starts exactly at its column.
        const QString line = QString::fromStdString(lines_[i]);
        qsizetype at = 0;
        while (at < line.size())
        {
            while (at < line.size() && line[at] == QLatin1Char(' '))
                ++at;
            qsizetype end = at;
            while (end < line.size() && line[end] != QLatin1Char(' '))
                ++end;
            if (end > at && onScreen)
                painter.drawStaticText(QPointF(qreal(at) * column, lineTop), laidOut(line.mid(at, end - at)));
            else if (end > at)
                painter.drawText(QPointF(qreal(at) * column, baseline), line.mid(at, end - at));
            at = end;
        }
    }
}
