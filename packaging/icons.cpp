// Writes the application icon into a hicolor icon theme folder: one PNG per theme size, drawn by the
// program's own picture code, and the same design as SVG for the scalable size.
//
//   tierwright_icons OUTPUT-FOLDER ICON-NAME

#include "kit/pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace
{

// The design of drawAppIcon on its 32 x 32 grid, shape for shape: the yellow square, the rack at the
// right with three components, the monitor at the left and the two red arrows into the rack. Keep the
// two in step (the packaging tests compare them).
const char* const appIconSvg = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="0.5" y="0.5" width="31" height="31" fill="#ffff00" stroke="#000000" stroke-width="1"/>
  <rect x="18.5" y="3.5" width="11" height="26" fill="#404040" stroke="#000000" stroke-width="1"/>
  <rect x="20" y="6" width="8" height="5" fill="#008080" stroke="none"/>
  <rect x="20" y="12" width="8" height="3" fill="#c0c0c0" stroke="none"/>
  <rect x="20" y="24" width="8" height="4" fill="#000080" stroke="none"/>
  <rect x="26" y="7" width="1" height="1" fill="#00ff00" stroke="none"/>
  <rect x="2.5" y="4.5" width="12" height="10" fill="#c0c0c0" stroke="#000000" stroke-width="1"/>
  <rect x="4.5" y="6.5" width="8" height="6" fill="#000080" stroke="#000000" stroke-width="1"/>
  <rect x="6.5" y="14.5" width="4" height="2" fill="#808080" stroke="#000000" stroke-width="1"/>
  <polygon points="3,17 13,17 13,15 18.5,18.5 13,22 13,20 3,20" fill="#ff0000" stroke="none"/>
  <polygon points="3,22.5 13,22.5 13,20.5 18.5,24 13,27.5 13,25.5 3,25.5" fill="#ff0000" stroke="none"/>
</svg>
)";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: tierwright_icons OUTPUT-FOLDER ICON-NAME\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int size : {16, 32, 48, 64, 128, 256})
    {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        QImage icon = drawAppIcon(size);
        if (icon.width() != size || icon.height() != size)
        {
            std::fprintf(stderr, "the icon drawn for %d pixels is %d x %d\n", size, icon.width(), icon.height());
            return 1;
        }
        icon.setDevicePixelRatio(1);
        if (!QDir().mkpath(folder) || !icon.save(folder + "/" + name + ".png", "PNG"))
        {
            std::fprintf(stderr, "cannot write the %d pixel icon into %s\n", size, qPrintable(folder));
            return 1;
        }
    }

    const QString scalable = root + "/scalable/apps";
    if (!QDir().mkpath(scalable) || !writeFile(scalable + "/" + name + ".svg", appIconSvg))
    {
        std::fprintf(stderr, "cannot write the scalable icon into %s\n", qPrintable(scalable));
        return 1;
    }
    return 0;
}
