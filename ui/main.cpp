// The desktop program: one main window; the program ends when it closes.
#include "ui/fonts.h"
#include "ui/pictures.h"
#include "ui/rackmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tierwright"));
    // Lets the desktop tie the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvane.Tierwright"));
    // The menus, the message boxes and every window without a font of its own show the forms'
    // regular face. Set before the first widget is made, so that no field is laid out in the
    // toolkit's default face first.
    QApplication::setFont(formFont(false));
    // Every window and box shows the icon; set before the first window exists, so that no window
    // hands it to the desktop twice.
    QApplication::setWindowIcon(appIcon());
    RackMain window;
    // Report windows and the file dialog may still be open: the program ends all the same.
    QObject::connect(&window, &RackMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
