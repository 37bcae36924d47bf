#pragma once
// Every picture of the program, drawn by code: item fronts (6 pixels per rack unit, 68 pixels
// wide), rack frames, bulbs, arrows, the application icon and the logos. A picture is rendered at
// the screen's device pixel ratio, so it stays sharp on a high-DPI screen; its logical size is
// pictureSize().

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <optional>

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
// The picture of an item of the catalog in the rack, as its type's pool picture shows it while
// the model is on show.
Pic itemPicture(int itemType, int subItem);
// Drawn at the device pixel ratio of the application's screen (1 without a GUI application), once:
// every control that shows the picture shares the one pixmap.
QPixmap picture(Pic pic);
QPixmap picture(Pic pic, qreal devicePixelRatio);
// A picture as a control shows it: the pixmap drawn for the screen and, for a picture of ours,
// which one it is, so that it can be drawn again at another resolution (for printing).
struct ShownPicture
{
    QPixmap pixmap;
    std::optional<Pic> pic;
};
// The picture drawn for printing, at four times the screen's fineness (384 pixels a printed
// inch); drawn once, the same pixmap every time after.
const QPixmap& printedPicture(Pic pic);
// The application icon drawn at any square size in pixels.
QImage drawAppIcon(int sizePx);
// The application icon at each of the sizes a desktop asks for.
inline constexpr int appIconSizes[] = {16, 24, 32, 48, 64, 128};
QIcon appIcon();
