#pragma once
// Every picture of the program, drawn by code: item fronts (6 pixels per rack unit, 68 pixels
// wide), rack frames, bulbs, arrows, the application icon and the logos. A picture is rendered at
// the screen's device pixel ratio, so it stays sharp on a high-DPI screen; its logical size is
// pictureSize().

#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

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
    Logo,           // the maker's logo and the product logo side by side
    MakerLogo,      // the maker's logo alone, for the contact window
    NameCaption,    // "Corsant" above the item attributes
    HeadingCaption, // "Rack Configuration Items" under it
};

// A caption of the main window in the design face (Arial, or what stands in for it), whose text,
// size and colour never change. Its picture is the text as its label draws it at 96 dpi on a
// transparent ground, the label's size.
struct Caption
{
    const char* text;
    qreal pointSize;
    bool italic;
    QRgb colour;
    Qt::Alignment alignment;
    int twipWidth;
    int twipHeight;
};
const Caption& caption(Pic pic); // NameCaption or HeadingCaption

QSize pictureSize(Pic pic);
// Rendered at the device pixel ratio of the application's screen (1 without a GUI application).
// At a ratio of 1 the pictures come from the picture file compiled into the program, which the
// build draws with this same code, so that the main window draws nothing at start (the logos
// alone fit their letters in several font sizes); they are drawn in a program built without it.
QPixmap picture(Pic pic);
QPixmap picture(Pic pic, qreal devicePixelRatio);
// Always drawn, never taken from the file.
QPixmap drawnPicture(Pic pic, qreal devicePixelRatio);
// The picture that a pixmap from picture() shows, or a copy of it, so that it can be drawn again
// at another resolution (for printing); nothing for any other pixmap.
std::optional<Pic> shownPicture(const QPixmap& pixmap);
// The application icon drawn at any square size in pixels.
QImage drawAppIcon(int sizePx);
// The application icon at each of the sizes a desktop asks for, from the picture file.
inline constexpr int appIconSizes[] = {16, 24, 32, 48, 64, 128};
QIcon appIcon();

// The picture file holds every picture at a ratio of 1 in the order of Pic, then the application
// icon at appIconSizes, each as premultiplied ARGB pixels, four bytes a pixel, little-endian, row
// by row (no decoder to load, nothing to unpack); then one byte for each of them, 1 when the
// picture is opaque and 0 when it has transparent pixels; then the name of the face the captions
// were drawn in, UTF-8, padded with zero bytes to captionFaceBytes.
inline constexpr const char* picturesFileName = "pictures.argb";
inline constexpr int captionFaceBytes = 64;
qsizetype picturesFileSize();
// The file compiled into the program (ui/picturedata.cpp, linked as tierwright_picturedata);
// empty in a program built without it.
QByteArrayView builtInPicturesFile();
// The file's contents drawn now, as the build writes them.
QByteArray drawnPicturesFile();
// An entry of the file (pictureEntry, appIconEntry), or a null image when the file is not of its
// size or there is no such entry.
QImage pictureFromFile(QByteArrayView file, int entry);
int pictureEntry(Pic pic);
int appIconEntry(int sizePx);
// The face named in a file of its size, else an empty string.
QString picturesFileFace(QByteArrayView file);
// A caption's picture from the built-in picture file, when that file's captions were drawn in the
// face that draws the caption here; else a null pixmap, and the caption's label draws its text.
QPixmap captionPicture(Pic pic);
