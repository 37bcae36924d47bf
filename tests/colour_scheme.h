#pragma once
// The desktop's colour schemes for the tests of the colours: the usual one and a dark one, as a
// desktop sets it on the application, and contrast as the web's accessibility guidelines measure
// it (worked out here on its own, from the formula, not with the program's code).

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <map>

// A dark palette as desktops give the toolkit's Fusion style: white text on dark grey.
inline QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return p;
}

// The application's palette replaced while this lives, as a desktop's colour scheme would; the
// windows have taken the new colours when the constructor and the destructor return.
class ApplicationPalette
{
public:
    explicit ApplicationPalette(const QPalette& palette) : before(QApplication::palette())
    {
        QApplication::setPalette(palette);
        QApplication::processEvents();
    }
    ~ApplicationPalette()
    {
        QApplication::setPalette(before);
        QApplication::processEvents();
    }
    ApplicationPalette(const ApplicationPalette&) = delete;
    ApplicationPalette& operator=(const ApplicationPalette&) = delete;

private:
    QPalette before;
};

inline double wcagLuminance(QRgb rgb)
{
    auto channel = [](int value)
    {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

inline double wcagContrast(QRgb a, QRgb b)
{
    const double la = wcagLuminance(a);
    const double lb = wcagLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast of text against its ground that the guidelines ask for (success criterion
// 1.4.3, contrast of ordinary text).
inline constexpr double leastTextContrast = 4.5;

// True when white text has more contrast on the ground than black.
inline bool darkGround(QRgb ground)
{
    return wcagContrast(0xffffffffu, ground) > wcagContrast(0xff000000u, ground);
}

// What a text's rectangle on a screenshot shows: the ground (its most frequent colour) and the
// strongest contrast any pixel there has against it, which is the contrast of the text's letters.
struct TextContrast
{
    QRgb ground = 0;
    QRgb ink = 0;
    double ratio = 1;
};

inline TextContrast measureText(const QImage& shot, const QRect& area)
{
    const QRect r = area & shot.rect();
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xff000000u];
    TextContrast m;
    if (counts.empty())
        return m;
    m.ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    m.ink = m.ground;
    for (const auto& [colour, count] : counts)
        if (const double ratio = wcagContrast(colour, m.ground); ratio > m.ratio)
        {
            m.ratio = ratio;
            m.ink = colour;
        }
    return m;
}
