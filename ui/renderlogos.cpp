// Writes the logos, as raw pixels, into the program's data folder, drawn by the program's own picture code, so
// that the main window shows its logo without fitting the letters at every start.
//
//   tierwright_logos OUTPUT-FOLDER

#include "ui/pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
    {
        std::fputs("usage: tierwright_logos OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
    {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Pic pic : {Pic::Logo, Pic::MakerLogo})
    {
        const QString path = folder.filePath(QLatin1String(pictureFileName(pic)));
        const QByteArray bytes = pictureFileBytes(drawnPicture(pic, 1.0).toImage());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
            !file.flush())
        {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
