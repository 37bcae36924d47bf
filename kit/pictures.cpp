#include "kit/pictures.h"

#include "core/editing/geometry.h"
#include "kit/fonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace
{
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);

// A rectangle with a one-pixel light top-left and dark bottom-right edge.
void bevel(QPainter& p, const QRect& r, const QColor& face, bool raised = true)
{
    p.fillRect(r, face);
    const QColor light = face.lighter(150);
    const QColor dark = face.darker(180);
    const QColor& tl = raised ? light : dark;
    const QColor& br = raised ? dark : light;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
}

void dot(QPainter& p, int x, int y, const QColor& c, int size = 1)
{
    p.fillRect(QRect(x, y, size, size), c);
}

// The mounting ears at both sides of a 68 pixel front, with a screw hole per rack unit.
void ears(QPainter& p, int height, const QColor& face)
{
    bevel(p, QRect(0, 0, 4, height), face);
    bevel(p, QRect(64, 0, 4, height), face);
    for (int y = 2; y + 2 <= height; y += 6)
    {
        dot(p, 1, y, face.darker(250), 2);
        dot(p, 65, y, face.darker(250), 2);
    }
}

// A 3.5-inch drive carrier lying flat: a handle strip and an activity light.
void driveFlat(QPainter& p, const QRect& r, const QColor& face)
{
    bevel(p, r, face);
    p.fillRect(QRect(r.left() + 2, r.top() + r.height() / 2, r.width() - 6, 1), face.darker(160));
    dot(p, r.right() - 2, r.top() + 1, QColor(0, 200, 0));
}

// A drive carrier standing upright.
void driveUpright(QPainter& p, const QRect& r, const QColor& face)
{
    bevel(p, r, face);
    p.fillRect(QRect(r.left() + r.width() / 2, r.top() + 2, 1, r.height() - 5), face.darker(160));
    dot(p, r.left() + 1, r.bottom() - 2, QColor(0, 200, 0));
}

void powerPanel(QPainter& p, int x, int y, const QColor& face)
{
    bevel(p, QRect(x, y, 10, 5), face.darker(120), false);
    dot(p, x + 2, y + 2, QColor(0, 220, 0));
    dot(p, x + 5, y + 2, QColor(255, 170, 0));
    bevel(p, QRect(x + 12, y, 5, 5), QColor(60, 60, 60));
}

void drawCpu2(QPainter& p)
{
    const QColor face(206, 200, 180); // beige
    bevel(p, QRect(0, 0, 68, 48), face);
    ears(p, 48, face);
    // Top: badge and the power panel.
    p.fillRect(QRect(6, 2, 22, 5), QColor(40, 40, 110));
    p.fillRect(QRect(8, 4, 18, 1), QColor(230, 210, 90));
    powerPanel(p, 44, 2, face);
    // Two 5.25-inch bays (CD drive and tape) and a floppy.
    bevel(p, QRect(6, 9, 26, 6), face.darker(110));
    p.fillRect(QRect(9, 12, 16, 1), black);
    bevel(p, QRect(6, 16, 26, 6), face.darker(110));
    p.fillRect(QRect(9, 19, 16, 1), black);
    bevel(p, QRect(6, 23, 16, 4), face.darker(110));
    p.fillRect(QRect(8, 25, 10, 1), black);
    // The drive bays: five rows of hot-swap carriers.
    bevel(p, QRect(34, 8, 28, 38), face.darker(130), false);
    for (int row = 0; row < 5; ++row)
        driveFlat(p, QRect(35, 9 + row * 7, 26, 6), QColor(150, 150, 150));
    // Air vents.
    for (int y = 30; y < 45; y += 2)
        p.fillRect(QRect(7, y, 24, 1), face.darker(150));
}

void drawCpu1(QPainter& p)
{
    const QColor face(70, 74, 82); // charcoal
    bevel(p, QRect(0, 0, 68, 48), face);
    ears(p, 48, face);
    p.fillRect(QRect(6, 2, 20, 4), QColor(170, 170, 180));
    p.fillRect(QRect(8, 3, 16, 2), QColor(40, 40, 110));
    powerPanel(p, 44, 1, face);
    // Removable media bays at the left.
    for (int row = 0; row < 3; ++row)
    {
        bevel(p, QRect(6, 8 + row * 6, 18, 5), face.lighter(140));
        p.fillRect(QRect(8, 10 + row * 6, 11, 1), black);
    }
    // Ten upright drive carriers in two banks.
    bevel(p, QRect(26, 8, 36, 38), face.darker(140), false);
    for (int bank = 0; bank < 2; ++bank)
        for (int i = 0; i < 5; ++i)
            driveUpright(p, QRect(27 + i * 7, 9 + bank * 18, 7, 18), QColor(185, 185, 190));
    for (int y = 28; y < 45; y += 2)
        p.fillRect(QRect(7, y, 16, 1), face.darker(160));
}

// Two banks of drive slots, each bank a column of flat carriers (count per bank given).
void drawDrawer(QPainter& p, int height, int perBank, const QColor& face)
{
    bevel(p, QRect(0, 0, 68, height), face);
    ears(p, height, face);
    p.fillRect(QRect(6, 1, 18, 3), QColor(40, 40, 110));
    dot(p, 58, 2, QColor(0, 220, 0));
    dot(p, 61, 2, QColor(0, 220, 0));
    const int top = 5;
    const int rowH = (height - top - 1) / perBank;
    for (int bank = 0; bank < 2; ++bank)
    {
        const QRect area(6 + bank * 29, top, 27, rowH * perBank);
        bevel(p, area.adjusted(-1, 0, 1, 0), face.darker(150), false);
        for (int i = 0; i < perBank; ++i)
            driveFlat(p, QRect(area.left(), area.top() + i * rowH, area.width(), rowH), QColor(160, 160, 165));
    }
}

void drawMsexp(QPainter& p)
{
    const QColor face(120, 124, 134);
    bevel(p, QRect(0, 0, 68, 30), face);
    ears(p, 30, face);
    p.fillRect(QRect(6, 1, 14, 3), QColor(230, 230, 230));
    dot(p, 60, 2, QColor(0, 220, 0));
    // Two banks of half-height bays, each three bays across and two high.
    for (int bank = 0; bank < 2; ++bank)
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3; ++i)
            {
                const QRect r(6 + bank * 29 + i * 9, 6 + row * 12, 9, 11);
                bevel(p, r, QColor(190, 190, 195));
                p.fillRect(QRect(r.left() + 2, r.top() + 5, 5, 1), QColor(90, 90, 90));
                dot(p, r.left() + 1, r.top() + 1, QColor(0, 200, 0));
            }
}

void drawUps(QPainter& p, int height)
{
    const QColor face(52, 54, 58);
    bevel(p, QRect(0, 0, 68, height), face);
    ears(p, height, face);
    // The control panel: a display, status lights and the on and off buttons.
    const QRect panel(8, 2, 26, height >= 30 ? 12 : 10);
    bevel(p, panel, QColor(90, 92, 98), false);
    p.fillRect(QRect(panel.left() + 2, panel.top() + 2, 12, 4), QColor(120, 200, 120));
    p.fillRect(QRect(panel.left() + 3, panel.top() + 3, 8, 1), QColor(30, 80, 30));
    dot(p, panel.left() + 17, panel.top() + 2, QColor(0, 230, 0), 2);
    dot(p, panel.left() + 21, panel.top() + 2, QColor(255, 180, 0), 2);
    bevel(p, QRect(panel.left() + 2, panel.bottom() - 3, 4, 3), QColor(0, 160, 0));
    bevel(p, QRect(panel.left() + 8, panel.bottom() - 3, 4, 3), QColor(200, 0, 0));
    // The maker's badge and the battery door with its vents.
    p.fillRect(QRect(40, 3, 18, 3), QColor(200, 200, 200));
    const QRect door(38, 8, 24, height - 10);
    bevel(p, door, face.lighter(120));
    for (int y = door.top() + 2; y < door.bottom() - 1; y += 2)
        p.fillRect(QRect(door.left() + 2, y, door.width() - 4, 1), face.darker(150));
    if (height >= 30)
        for (int y = 17; y < height - 2; y += 2)
            p.fillRect(QRect(8, y, 26, 1), face.darker(150));
}

void drawMonitorAlcove(QPainter& p)
{
    const QColor face(190, 190, 186);
    bevel(p, QRect(0, 0, 68, 48), face);
    ears(p, 48, face);
    // The alcove, and the monitor standing in it.
    bevel(p, QRect(5, 2, 58, 44), QColor(60, 60, 64), false);
    bevel(p, QRect(12, 4, 44, 36), QColor(210, 206, 196));
    p.fillRect(QRect(15, 7, 38, 28), QColor(20, 30, 40));
    p.fillRect(QRect(17, 9, 34, 24), QColor(40, 80, 150));
    p.fillRect(QRect(19, 11, 16, 2), QColor(220, 220, 220));
    p.fillRect(QRect(19, 15, 24, 1), QColor(200, 200, 200));
    p.fillRect(QRect(19, 18, 20, 1), QColor(200, 200, 200));
    dot(p, 51, 37, QColor(0, 220, 0));
    bevel(p, QRect(26, 40, 16, 4), QColor(170, 166, 156));
}

void drawKeyboardTray(QPainter& p)
{
    const QColor face(40, 40, 44);
    bevel(p, QRect(0, 0, 68, 6), face);
    ears(p, 6, face);
    // The keyboard seen edge-on, with a handle in the middle.
    p.fillRect(QRect(6, 1, 56, 3), QColor(200, 198, 190));
    for (int x = 7; x < 61; x += 3)
        dot(p, x, 2, QColor(110, 110, 110));
    p.fillRect(QRect(28, 4, 12, 1), QColor(160, 160, 160));
}

void drawSwitchBox(QPainter& p)
{
    const QColor face(40, 60, 110);
    bevel(p, QRect(0, 0, 68, 8), face);
    ears(p, 8, face);
    p.fillRect(QRect(6, 2, 10, 3), QColor(220, 220, 220));
    // The row of port lights.
    for (int i = 0; i < 8; ++i)
        dot(p, 22 + i * 5, 3, i == 2 ? QColor(255, 200, 0) : QColor(0, 230, 0), 2);
    bevel(p, QRect(61, 2, 2, 4), QColor(200, 0, 0));
}

void drawDatDrawer(QPainter& p)
{
    const QColor face(200, 196, 182);
    bevel(p, QRect(0, 0, 68, 18), face);
    ears(p, 18, face);
    // Two tape drives, each with its cassette slot, eject button and lights.
    for (int i = 0; i < 2; ++i)
    {
        const QRect r(7 + i * 28, 3, 26, 12);
        bevel(p, r, QColor(70, 70, 74));
        bevel(p, QRect(r.left() + 3, r.top() + 4, 16, 3), QColor(20, 20, 20), false);
        dot(p, r.left() + 21, r.top() + 2, QColor(0, 220, 0));
        dot(p, r.left() + 21, r.top() + 5, QColor(255, 170, 0));
        bevel(p, QRect(r.left() + 20, r.top() + 8, 4, 2), QColor(150, 150, 150));
    }
}

void drawFiller(QPainter& p)
{
    const QColor face(176, 176, 172);
    bevel(p, QRect(0, 0, 68, 48), face);
    // A screw hole at each side of every rack unit, and a seam between the units.
    for (int u = 0; u < 8; ++u)
    {
        const int y = u * 6;
        if (u > 0)
            p.fillRect(QRect(1, y, 66, 1), face.darker(115));
        dot(p, 2, y + 2, QColor(60, 60, 60), 2);
        dot(p, 64, y + 2, QColor(60, 60, 60), 2);
    }
}

void drawBulb(QPainter& p, bool lit)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (lit)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 150, 120));
        p.drawEllipse(QPointF(16, 12), 14, 12);
        p.setPen(QPen(QColor(230, 160, 0), 1.5));
        for (int i = 0; i < 8; ++i)
        {
            p.save();
            p.translate(16, 12);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -12), QPointF(0, -14.5));
            p.restore();
        }
    }
    p.setPen(QPen(black, 1));
    p.setBrush(lit ? QColor(255, 235, 0) : white);
    QPainterPath glass;
    glass.moveTo(12, 21);
    glass.cubicTo(11, 17, 7, 15, 7, 11);
    glass.cubicTo(7, 5, 11, 2, 16, 2);
    glass.cubicTo(21, 2, 25, 5, 25, 11);
    glass.cubicTo(25, 15, 21, 17, 20, 21);
    glass.closeSubpath();
    p.drawPath(glass);
    p.setPen(QPen(lit ? QColor(200, 90, 0) : QColor(120, 120, 120), 1));
    p.drawLine(QPointF(14, 20), QPointF(14, 12));
    p.drawLine(QPointF(18, 20), QPointF(18, 12));
    p.drawLine(QPointF(14, 12), QPointF(18, 12));
    p.setPen(QPen(black, 1));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(12, 21, 8, 6));
    p.drawLine(QPointF(12, 23), QPointF(20, 23));
    p.drawLine(QPointF(12, 25), QPointF(20, 25));
    p.setBrush(black);
    p.drawRect(QRectF(14, 27, 4, 2));
}

// An empty rack frame: side posts with their holes, top and base; the opening is where items sit.
void drawRack(QPainter& p, const QSize& size, const QRect& opening)
{
    const QColor frame(40, 42, 48);
    const QColor post(120, 124, 132);
    p.fillRect(QRect(QPoint(0, 0), size), frame);
    bevel(p, QRect(0, 0, opening.left(), size.height()), post);
    bevel(p, QRect(opening.right() + 1, 0, size.width() - opening.right() - 1, size.height()), post);
    if (opening.top() > 0)
        bevel(p, QRect(0, 0, size.width(), opening.top()), post);
    bevel(p, QRect(0, opening.bottom() + 1, size.width(), size.height() - opening.bottom() - 1), post);
    // The feet.
    p.fillRect(QRect(1, size.height() - 2, 5, 2), black);
    p.fillRect(QRect(size.width() - 6, size.height() - 2, 5, 2), black);
    // The opening with its mounting rails and one hole per rack unit.
    p.fillRect(opening, QColor(24, 24, 28));
    p.fillRect(QRect(opening.left(), opening.top(), 3, opening.height()), QColor(150, 150, 156));
    p.fillRect(QRect(opening.right() - 2, opening.top(), 3, opening.height()), QColor(150, 150, 156));
    for (int y = opening.bottom() - 3; y >= opening.top(); y -= 6)
    {
        dot(p, opening.left() + 1, y, black);
        dot(p, opening.right() - 1, y, black);
    }
    for (int y = opening.top() + 6; y < opening.bottom(); y += 6)
        p.fillRect(QRect(opening.left() + 3, y, opening.width() - 6, 1), QColor(34, 34, 40));
}

void drawArrow(QPainter& p, bool left)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(black, 1));
    p.setBrush(QColor(0, 0, 160));
    QPolygonF shape;
    if (left)
        shape << QPointF(1.5, 8) << QPointF(8, 2) << QPointF(8, 5.5) << QPointF(14.5, 5.5) << QPointF(14.5, 10.5)
              << QPointF(8, 10.5) << QPointF(8, 14);
    else
        shape << QPointF(14.5, 8) << QPointF(8, 2) << QPointF(8, 5.5) << QPointF(1.5, 5.5) << QPointF(1.5, 10.5)
              << QPointF(8, 10.5) << QPointF(8, 14);
    p.drawPolygon(shape);
}

// The application icon on a 32 by 32 grid: a yellow square, a monitor, a small rack with
// components, and red arrows pointing into the rack.
void drawIcon(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(black, 1));
    p.setBrush(QColor(255, 255, 0));
    p.drawRect(QRectF(0.5, 0.5, 31, 31));
    // The rack at the right with three components.
    p.setBrush(QColor(64, 64, 64));
    p.drawRect(QRectF(18.5, 3.5, 11, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    p.drawRect(QRectF(20, 6, 8, 5));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(20, 12, 8, 3));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(QRectF(20, 24, 8, 4));
    p.setBrush(QColor(0, 255, 0));
    p.drawRect(QRectF(26, 7, 1, 1));
    // The monitor at the left.
    p.setPen(QPen(black, 1));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(2.5, 4.5, 12, 10));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(QRectF(4.5, 6.5, 8, 6));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(6.5, 14.5, 4, 2));
    // The red arrows into the free space of the rack.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    for (const qreal y : {18.0, 23.5})
    {
        QPolygonF arrow;
        arrow << QPointF(3, y - 1) << QPointF(13, y - 1) << QPointF(13, y - 3) << QPointF(18.5, y + 0.5)
              << QPointF(13, y + 4) << QPointF(13, y + 2) << QPointF(3, y + 2);
        p.drawPolygon(arrow);
    }
}

// The logos' letters: Arial, or what stands in for it, at the largest pixel size (up to maxPixels)
// at which text fits width.
QFont fitted(bool bold, bool italic, int maxPixels, const QString& text, qreal width)
{
    QFont f = arialFont(10, italic);
    f.setBold(bold);
    // Hinted fully and set letter by letter, as the forms' letters are.
    for (int px = maxPixels; px > 6; --px)
    {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            break;
    }
    return f;
}

// The maker's mark: a stylised "K" of two rack-unit bars and a wedge, the name beside it, a rule
// and the maker's line under it.
void drawMakerMark(QPainter& p, const QRectF& area)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 40, 120);
    const QColor teal(0, 150, 160);
    const qreal markSize = area.height() * 0.58;
    const QRectF mark(area.left(), area.top(), markSize * 0.8, markSize);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRect(QRectF(mark.left(), mark.top(), mark.width() * 0.3, mark.height()));
    QPolygonF upper, lower;
    upper << QPointF(mark.left() + mark.width() * 0.36, mark.top() + mark.height() * 0.5)
          << QPointF(mark.right() - mark.width() * 0.1, mark.top()) << QPointF(mark.right(), mark.top())
          << QPointF(mark.right(), mark.top() + mark.height() * 0.18)
          << QPointF(mark.left() + mark.width() * 0.6, mark.top() + mark.height() * 0.56);
    lower << QPointF(mark.left() + mark.width() * 0.46, mark.top() + mark.height() * 0.6)
          << QPointF(mark.left() + mark.width() * 0.62, mark.top() + mark.height() * 0.5)
          << QPointF(mark.right(), mark.bottom()) << QPointF(mark.left() + mark.width() * 0.7, mark.bottom());
    p.setBrush(teal);
    p.drawPolygon(upper);
    p.setBrush(navy);
    p.drawPolygon(lower);

    const QString name = QStringLiteral("KELVANE");
    const QRectF word(mark.right() + 4, area.top(), area.right() - mark.right() - 4, mark.height());
    // The name's letters are at most three quarters of the mark's height.
    p.setFont(fitted(true, false, int(markSize * 0.76), name, word.width()));
    p.setPen(navy);
    p.drawText(word, Qt::AlignLeft | Qt::AlignBottom, name);

    const qreal ruleY = mark.bottom() + area.height() * 0.08;
    p.fillRect(QRectF(area.left(), ruleY, area.width(), qMax(1.0, area.height() * 0.04)), teal);
    const QString line = QStringLiteral("Systems for the rack");
    const QRectF lineArea(area.left(), ruleY + 2, area.width(), area.bottom() - ruleY - 2);
    p.setFont(fitted(false, true, int(lineArea.height() * 0.8), line, lineArea.width()));
    p.setPen(QColor(60, 60, 60));
    p.drawText(lineArea, Qt::AlignLeft | Qt::AlignVCenter, line);
}

// The product line's mark: a stack of rack units beside the name in slanted letters.
void drawProductMark(QPainter& p, const QRectF& area)
{
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i)
    {
        const QRectF unit(area.left() + 0.5, area.top() + 4.5 + i * 9, 20, 7);
        p.setPen(QPen(QColor(80, 0, 80), 1));
        p.setBrush(i == 1 ? QColor(255, 0, 255) : QColor(200, 190, 210));
        p.drawRect(unit);
    }
    const QString name = QStringLiteral("Corsant");
    const QRectF word(area.left() + 25, area.top(), area.width() - 25, 32);
    p.setFont(fitted(true, true, 26, name, word.width() - 2));
    p.setPen(QColor(255, 0, 255));
    p.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, name);
    const QString line = QStringLiteral("rack systems");
    p.setFont(fitted(false, false, 11, line, word.width()));
    p.setPen(QColor(128, 0, 128));
    p.drawText(QRectF(word.left(), area.top() + 31, word.width(), 14), Qt::AlignLeft | Qt::AlignVCenter, line);
}

void drawLogo(QPainter& p)
{
    p.fillRect(QRect(0, 0, 306, 61), white);
    // The control showing the logo is narrower than the picture: everything lies in the left 280.
    drawMakerMark(p, QRectF(6, 6, 130, 50));
    p.fillRect(QRect(143, 8, 1, 45), QColor(180, 180, 180));
    drawProductMark(p, QRectF(150, 7, 128, 48));
}

void draw(QPainter& p, Pic pic)
{
    switch (pic)
    {
    case Pic::Cpu2:
        drawCpu2(p);
        break;
    case Pic::Cpu1:
        drawCpu1(p);
        break;
    case Pic::Qhs2:
        drawDrawer(p, 42, 6, QColor(150, 154, 162));
        break;
    case Pic::Qhs1:
        drawDrawer(p, 30, 2, QColor(150, 154, 162));
        break;
    case Pic::Msexp:
        drawMsexp(p);
        break;
    case Pic::Ups5u:
        drawUps(p, 30);
        break;
    case Pic::Ups3u:
        drawUps(p, 18);
        break;
    case Pic::MonitorAlcove:
        drawMonitorAlcove(p);
        break;
    case Pic::KeyboardTray:
        drawKeyboardTray(p);
        break;
    case Pic::SwitchBox:
        drawSwitchBox(p);
        break;
    case Pic::DatDrawer:
        drawDatDrawer(p);
        break;
    case Pic::Filler:
        drawFiller(p);
        break;
    case Pic::BulbOn:
        drawBulb(p, true);
        break;
    case Pic::BulbOff:
        drawBulb(p, false);
        break;
    case Pic::Rack24:
        drawRack(p, QSize(80, 160), QRect(7, 4, 68, 144));
        break;
    case Pic::Rack44:
        drawRack(p, QSize(79, 275), QRect(6, 0, 68, 264));
        break;
    case Pic::ArrowLeft:
        drawArrow(p, true);
        break;
    case Pic::ArrowRight:
        drawArrow(p, false);
        break;
    case Pic::AppIcon:
        drawIcon(p);
        break;
    case Pic::Logo:
        drawLogo(p);
        break;
    case Pic::MakerLogo:
        p.fillRect(QRect(0, 0, 138, 64), white);
        drawMakerMark(p, QRectF(4, 4, 130, 56));
        break;
    }
}
} // namespace

QSize pictureSize(Pic pic)
{
    switch (pic)
    {
    case Pic::Cpu2:
    case Pic::Cpu1:
    case Pic::MonitorAlcove:
    case Pic::Filler:
        return {68, 48};
    case Pic::Qhs2:
        return {68, 42};
    case Pic::Qhs1:
    case Pic::Msexp:
    case Pic::Ups5u:
        return {68, 30};
    case Pic::Ups3u:
    case Pic::DatDrawer:
        return {68, 18};
    case Pic::KeyboardTray:
        return {68, 6};
    case Pic::SwitchBox:
        return {68, 8};
    case Pic::BulbOn:
    case Pic::BulbOff:
    case Pic::AppIcon:
        return {32, 32};
    case Pic::Rack24:
        return {80, 160};
    case Pic::Rack44:
        return {79, 275};
    case Pic::ArrowLeft:
    case Pic::ArrowRight:
        return {16, 16};
    case Pic::Logo:
        return {306, 61};
    case Pic::MakerLogo:
        return {138, 64};
    }
    return {};
}

Pic itemPicture(int itemType, int subItem)
{
    switch (poolPictureImage(itemType, subItem))
    {
    case PoolImage::Cpu2:
        return Pic::Cpu2;
    case PoolImage::Cpu1:
        return Pic::Cpu1;
    case PoolImage::Qhs2:
        return Pic::Qhs2;
    case PoolImage::Qhs1:
        return Pic::Qhs1;
    case PoolImage::Msexp:
        return Pic::Msexp;
    case PoolImage::Ups5u:
        return Pic::Ups5u;
    case PoolImage::Ups3u:
        return Pic::Ups3u;
    case PoolImage::Unchanged:
        break;
    }
    // The types of one picture keep the one the pool starts with.
    switch (itemType)
    {
    case MonitorAlcove:
        return Pic::MonitorAlcove;
    case KeyboardTray:
        return Pic::KeyboardTray;
    case SwitchBox:
        return Pic::SwitchBox;
    case DatDrawer:
        return Pic::DatDrawer;
    default:
        return Pic::Filler;
    }
}

QPixmap picture(Pic pic, qreal devicePixelRatio)
{
    const QSize size = pictureSize(pic);
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    draw(p, pic);
    p.end();
    return pixmap;
}

const QPixmap& printedPicture(Pic pic)
{
    // One pixmap a picture for the whole run: a PDF file holds each pixmap once however many
    // pages show it.
    static QPixmap printed[int(Pic::MakerLogo) + 1];
    QPixmap& pixmap = printed[int(pic)];
    if (pixmap.isNull())
        pixmap = picture(pic, 4);
    return pixmap;
}

QPixmap picture(Pic pic)
{
    const qreal ratio = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? qApp->devicePixelRatio() : 1.0;
    // One pixmap a picture at the screens' fineness, drawn when first asked for: every control
    // that shows the picture shares it. A change of fineness draws it again.
    static QPixmap shown[int(Pic::MakerLogo) + 1];
    QPixmap& pixmap = shown[int(pic)];
    if (pixmap.isNull() || pixmap.devicePixelRatio() != ratio)
        pixmap = picture(pic, ratio);
    return pixmap;
}

QImage drawAppIcon(int sizePx)
{
    QImage image(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(sizePx / 32.0, sizePx / 32.0);
    drawIcon(p);
    return image;
}

QIcon appIcon()
{
    QIcon icon;
    for (const int size : appIconSizes)
        icon.addPixmap(QPixmap::fromImage(drawAppIcon(size)));
    return icon;
}
