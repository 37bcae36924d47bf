#include "kit/colours.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace
{
const char* const captionColourProperty = "captionColour";
const char* const keeperName = "captionColourKeeper";
constexpr double readableContrast = 4.5;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance and contrast ratio as the guidelines define them: from 1:1 for the same
// colour to 21:1 for black on white.
double relativeLuminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void applyCaptionColour(QWidget* caption)
{
    const QVariant colour = caption->property(captionColourProperty);
    if (!colour.isValid())
        return;
    QPalette p = caption->palette();
    // Setting the same palette again changes nothing and sends no further change.
    p.setColor(QPalette::WindowText, readableOn(colour.value<QColor>(), p.color(QPalette::Window)));
    caption->setPalette(p);
}

// Sets the caption's colour anew whenever its palette changes: the desktop's colour scheme, or
// the paper its page is printed on.
class CaptionColourKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange)
            applyCaptionColour(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

bool isDarkGround(const QColor& ground)
{
    return contrastRatio(Qt::white, ground) > contrastRatio(Qt::black, ground);
}

QColor readableOn(const QColor& colour, const QColor& ground)
{
    if (!isDarkGround(ground) || contrastRatio(colour, ground) >= readableContrast)
        return colour;
    const QColor hsl = colour.toHsl();
    for (int lightness = hsl.lightness() + 1; lightness < 255; ++lightness)
    {
        const QColor lighter = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (contrastRatio(lighter, ground) >= readableContrast)
            return lighter;
    }
    return Qt::white;
}

void setCaptionColour(QWidget* caption, const QColor& colour)
{
    if (caption->findChild<QObject*>(QLatin1String(keeperName), Qt::FindDirectChildrenOnly) == nullptr)
    {
        auto* keeper = new CaptionColourKeeper(caption);
        keeper->setObjectName(QLatin1String(keeperName));
        caption->installEventFilter(keeper);
    }
    caption->setProperty(captionColourProperty, colour);
    applyCaptionColour(caption);
}

void followWindowText(QWidget* caption)
{
    caption->setProperty(captionColourProperty, QVariant());
    // The caption has no colour of its own but its text colour: an empty palette gives it back
    // the one its parent hands down.
    caption->setPalette(QPalette());
}

QPalette paperPalette()
{
    const QColor ink(Qt::black);
    const QColor paper(Qt::white);
    return QPalette(ink, paper, paper, QColor(Qt::gray), QColor(Qt::lightGray), ink, paper, paper, paper);
}
