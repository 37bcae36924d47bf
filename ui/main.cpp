// The desktop program: one main window; the program ends when it closes. With --pdf or --svg it
// writes reports of rack files instead and ends, without a window (ui/commandline.h).
#include "files/filecommands.h"
#include "kit/application.h"
#include "ui/commandline.h"
#include "ui/exportcheck.h"
#include "ui/exports.h"
#include "ui/rackmain.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
    const std::string noDisplay = choosePlatform(argc, argv, runsWithoutWindow(argc, argv));
    QApplication app(argc, argv);

    // The toolkit has taken its own options out of argv.
    const ParsedDesktopArguments parsed = parseDesktopArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty())
    {
        std::cerr << "tierwright: " << parsed.error << " (see tierwright --help)\n";
        return exportUsageError;
    }
    const DesktopArguments& a = parsed.arguments;
    switch (a.mode)
    {
    case DesktopMode::Help:
        std::cout << desktopUsageText();
        return std::cout.flush() ? exportWritten : exportFileFailed;
    case DesktopMode::Version:
        std::cout << versionText << "\n";
        return std::cout.flush() ? exportWritten : exportFileFailed;
    case DesktopMode::Pdf:
    case DesktopMode::Svg:
        if (const std::string refusal = outputRefusal(a); !refusal.empty())
        {
            std::cerr << "tierwright: " << refusal << "\n";
            return exportUsageError;
        }
        prepareApplication();
        return exportReports(a, std::cerr);
    case DesktopMode::Window:
        break;
    }
    if (!noDisplay.empty())
    {
        std::cerr << "tierwright: " << noDisplay << "; --pdf and --svg need none\n";
        return exportFileFailed;
    }

    prepareApplication();
    RackMain window;
    // Report windows and the file dialog may still be open: the program ends all the same.
    QObject::connect(&window, &RackMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    if (!a.files.empty())
        window.openWhenShown(a.files.front());
    return app.exec();
}
