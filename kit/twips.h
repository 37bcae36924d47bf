#pragma once
// Window layouts are given in twips (1/1440 inch). This is the only place that turns them into
// Qt's logical pixels: 15 twips make one pixel at 96 dpi, and Qt's high-DPI scaling does the rest.

#include <QPoint>
#include <QRect>
#include <QSize>

constexpr int twipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips >= 0 ? twips + twipsPerPixel / 2 : twips - twipsPerPixel / 2) / twipsPerPixel;
}

constexpr int toTwips(int pixels)
{
    return pixels * twipsPerPixel;
}

inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

inline QPoint twipPoint(int left, int top)
{
    return QPoint(toPixels(left), toPixels(top));
}

inline QSize twipSize(int width, int height)
{
    return QSize(toPixels(width), toPixels(height));
}
