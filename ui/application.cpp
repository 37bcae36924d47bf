#include "ui/application.h"

#include "ui/fonts.h"
#include "ui/formstyle.h"
#include "ui/pictures.h"

#include <QApplication>

void prepareApplication()
{
    QApplication::setApplicationName(QStringLiteral("Tierwright"));
    // Lets the desktop tie the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvane.Tierwright"));
    // The platform's style, with the forms' frames drawn on their pixel grid.
    QApplication::setStyle(new FormStyle);
    // The menus and every window without a font of its own show the forms' regular face, as
    // captions: the windows that show the user's text set formFont themselves. Set before the first
    // widget is made, so that no field is laid out in the toolkit's default face first.
    QApplication::setFont(captionFont(false));
    // Every window and box shows the icon; set before the first window exists, so that no window
    // hands it to the desktop twice.
    QApplication::setWindowIcon(appIcon());
}
