#include "kit/application.h"

#include "kit/fieldaccess.h"
#include "kit/fonts.h"
#include "kit/menuaccess.h"
#include "kit/pictures.h"

#include <QApplication>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    // The menus, their ticks told as such; before the first menu exists.
    useMenuInterfaces();
}

namespace
{
// Whether a program listens on the local socket: the file path, or with abstract, the same name
// in Linux's abstract socket namespace (where X servers listen as well).
bool socketAnswers(const std::string& path, bool abstract = false)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

// "" when the X display of DISPLAY answers, or is on another host (the toolkit connects to that
// itself); else why not. A local display ":N", ":N.S" or "unix:N" listens on the socket X<N> in
// /tmp/.X11-unix.
std::string xDisplayProblem()
{
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    if (display.empty())
        return "DISPLAY is not set";
    const size_t colon = display.rfind(':');
    if (colon != std::string::npos && colon > 0 && display.compare(0, colon, "unix") != 0)
        return {};
    const std::string number =
        colon == std::string::npos ? "" : display.substr(colon + 1, display.find('.', colon) - colon - 1);
    const std::string socket = "/tmp/.X11-unix/X" + number;
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
        (socketAnswers(socket, true) || socketAnswers(socket)))
        return {};
    return "no X server answers on DISPLAY " + display;
}

// "" when the Wayland compositor of WAYLAND_DISPLAY (wayland-0 when unset) answers; else why not.
// A name without a leading / is a socket in XDG_RUNTIME_DIR.
std::string waylandDisplayProblem()
{
    std::string display = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    if (display.empty())
        display = "wayland-0";
    const std::string folder = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    const std::string socket = display.front() == '/' ? display : folder.empty() ? "" : folder + "/" + display;
    if (socketAnswers(socket))
        return {};
    return "no Wayland compositor answers on WAYLAND_DISPLAY " + display;
}
} // namespace

std::string choosePlatform(int argc, char** argv, bool withoutWindow)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    if (withoutWindow)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return {};
    }
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool waylandGiven = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !waylandGiven && platform.isEmpty())
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    // The toolkit aborts the program when no platform it tries can open its display. So the
    // sockets that its X and Wayland platforms would connect to are tried first: a moment's work,
    // and no display library needed. Without QT_QPA_PLATFORM it tries Wayland (when
    // WAYLAND_DISPLAY is set), then X; any other platform named is left to the toolkit.
    std::vector<std::string> problems;
    if (platform == QLatin1String("wayland") || (platform.isEmpty() && waylandGiven))
        problems.push_back(waylandDisplayProblem());
    if (platform == QLatin1String("xcb") || platform.isEmpty())
        problems.push_back(xDisplayProblem());
    if (problems.empty() || std::find(problems.begin(), problems.end(), "") != problems.end())
        return {};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string why;
    for (const std::string& problem : problems)
        why += (why.empty() ? "" : "; ") + problem;
    return "the display cannot be reached to show the window on (" + why + ")";
}
