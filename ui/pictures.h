#pragma once
// Every picture of the program, drawn by code: item fronts (6 pixels per rack unit, 68 pixels
// wide), rack frames, bulbs, arrows, the application icon and the logos. A picture is rendered at
// the screen's device pixel ratio, so it stays sharp on a high-DPI screen; its logical size is
// pictureSize().

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>

enum class Pic
{
    Cpu2,          // server of the first line, 8U
    Cpu1,          // server of the second line, 8U
    Qhs2,          // storage drawer, two banks of six drive slots, 7U
    Qhs1,          // storage drawer, two banks of two drive slots, 5U
    Msexp,         // storage expander, two banks of half-height bays, 5U
    Ups5u,         // UPS with its panel, 5U
    Ups3u,         // UPS, 3U
    MonitorAlcove, // alcove holding a monitor, 8U
    KeyboardTray,  // 1U
    SwitchBox,     // 1U with a row of lights (shown 20 pixels high)
    DatDrawer,     // tape drawer, 3U
    Filler,        // filler plate with screw holes, 8U; smaller fillers show its top part
    BulbOn,
    BulbOff,
    Rack24,
    Rack44,
    ArrowLeft,
    ArrowRight,
    AppIcon,
    Logo,      // the maker's logo and the product logo side by side
    MakerLogo, // the maker's logo alone, for the contact window
};

QSize pictureSize(Pic pic);
// Rendered at the device pixel ratio of the application's screen (1 without a GUI application).
// The logos, whose letters are fitted to their space in several font sizes, are drawn at build
// time into the program's data folder; at a ratio of 1 they are read from there (and drawn when
// the file is missing or damaged).
QPixmap picture(Pic pic);
QPixmap picture(Pic pic, qreal devicePixelRatio);
// Always drawn, never read from a file.
QPixmap drawnPicture(Pic pic, qreal devicePixelRatio);
// The name of the picture's file in the data folder, or nullptr for a picture that is always drawn.
// The file holds the pixels and nothing else: premultiplied ARGB, four bytes each, little-endian,
// row by row, at the picture's size (no decoder to load, nothing to unpack).
const char* pictureFileName(Pic pic);
QByteArray pictureFileBytes(const QImage& image);
// A null image when the bytes are not a picture of that size.
QImage pictureFromFileBytes(const QByteArray& bytes, const QSize& size);
// The application icon drawn at any square size in pixels.
QImage drawAppIcon(int sizePx);
