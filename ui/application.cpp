#include "ui/application.h"

#include "ui/fieldaccess.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

#include <QApplication>

#include <clocale>
#include <cstring>

void prepareApplication()
{
    // The number patterns write the user's separators, read from the C library's locale. The
    // application object has set it from the environment already; setting it here says that the
    // windows depend on it, as the report tool does, which sets it the same way.
    std::setlocale(LC_ALL, "");
    QApplication::setApplicationName(QStringLiteral("Tierwright"));
    // Lets the desktop tie the windows to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvane.Tierwright"));
    // The menus and every window without a font of its own show the forms' regular face. Set
    // before the first widget is made, so that no field is laid out in the toolkit's default face
    // first.
    QApplication::setFont(formFont(false));
    // Every window and box shows the icon; set before the first window exists, so that no window
    // hands it to the desktop twice.
    QApplication::setWindowIcon(appIcon());
    // The text fields read whole by a screen reader; before the first field exists.
    useFieldInterfaces();
}

bool choosePlatform(int argc, char** argv, bool withoutWindow)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    if (withoutWindow)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return false;
    }
    return true;
}
