// The desktop program: one main window; the program ends when it closes.
#include "ui/application.h"
#include "ui/rackmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    RackMain window;
    // Report windows and the file dialog may still be open: the program ends all the same.
    QObject::connect(&window, &RackMain::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
