// Linked into the start-up probes only: ends the process as soon as the main window has been
// shown and painted for the first time, so that the time of a whole run is the time to the first
// picture. The program itself is unchanged; the hook rides on the application object's creation.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace
{
class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!armed && event->type() == QEvent::Paint && watched->isWidgetType())
        {
            auto* widget = static_cast<QWidget*>(watched);
            if (qobject_cast<QMainWindow*>(widget->window()) != nullptr)
            {
                armed = true;
                // The window paints itself and its children in one pass; a zero timer runs after
                // that pass and the flush to the screen have finished.
                QTimer::singleShot(0,
                                   []
                                   {
                                       std::fflush(nullptr);
                                       std::_Exit(0);
                                   });
            }
        }
        return false;
    }

private:
    bool armed = false;
};

void installQuitAfterFirstPaint()
{
    static QuitAfterFirstPaint filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    // A window that never paints must not hang a benchmark run.
    QTimer::singleShot(20000,
                       []
                       {
                           std::fputs("the main window was not painted within 20 s\n", stderr);
                           std::_Exit(3);
                       });
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installQuitAfterFirstPaint)
