// Writes the picture file, which the build compiles into the programs (ui/picturedata.cpp): every
// picture and the application icon, drawn by the program's own picture code, so that the main
// window draws none of them at start.
//
//   tierwright_pictures OUTPUT-FOLDER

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
        std::fputs("usage: tierwright_pictures OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
    {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QString path = folder.filePath(QLatin1String(picturesFileName));
    const QByteArray bytes = drawnPicturesFile();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
    {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
