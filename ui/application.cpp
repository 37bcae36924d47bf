#include "ui/application.h"

#include "ui/fonts.h"
#include "ui/formstyle.h"
#include "ui/pictures.h"

#include <QApplication>

#include <cstring>

#include <dlfcn.h>
#include <locale.h>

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

std::jthread readFontConfigurationAhead()
{
    // The xcb platform takes these out of the environment while it connects.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") || qEnvironmentVariableIsSet("DESKTOP_AUTOSTART_ID"))
        return {};
    // The configuration library is the toolkit's own, loaded with it; a toolkit built without it
    // leaves nothing to read ahead.
    using Init = int (*)();
    const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (init == nullptr)
        return {};
    return std::jthread(
        [init]
        {
            // In a locale of its own: the application object sets the process's locale meanwhile.
            const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
            if (c == locale_t(nullptr))
                return;
            uselocale(c);
            init(); // the toolkit finds the configuration read, and reads none of its own
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(c);
        });
}
