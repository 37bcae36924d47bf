// The desktop program: one main window; the program ends when it closes.
#include "ui/pictures.h"
#include "ui/rackmain.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tierwright"));
    // Lets the desktop tie the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvane.Tierwright"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(drawAppIcon(32))));
    RackMain window;
    // Report windows and the file dialog may still be open: the program ends all the same.
    QObject::connect(&window, &RackMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
