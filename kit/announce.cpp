#include "kit/announce.h"

#include "kit/access.h"

#include <QApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace
{
// A notification: its accessible interface is made by useAccessibleInterfaces().
class Announcement : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Shows an announcement made while no window of the program was active (a file dialog that has
// just closed) once its window is, and a moment after: a reader says nothing of a window it has not
// come to yet, and the coming back brings a flood of events (a file's items shown, the focus, the
// window) in which Orca drops the showing of a notification.
class ShowOnActivation : public QObject
{
public:
    ShowOnActivation(QWidget& window, Announcement& note) : QObject(&note), window(window), note(note)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
        {
            window.removeEventFilter(this);
            QTimer::singleShot(settle, this,
                               [this]
                               {
                                   note.show();
                                   deleteLater();
                               });
        }
        return false;
    }

private:
    static constexpr int settle = 750; // milliseconds
    QWidget& window;
    Announcement& note;
};

QList<Announcement*> announcements(const QWidget& window)
{
    return window.findChildren<Announcement*>(Qt::FindDirectChildrenOnly);
}
} // namespace

void announce(QWidget& window, const QString& text)
{
    useAccessibleInterfaces();
    // The one before stays until the next, while a reader may still ask for its name; older ones go.
    const QList<Announcement*> before = announcements(window);
    for (Announcement* old : before)
    {
        old->hide();
        qDeleteAll(old->findChildren<ShowOnActivation*>()); // a newer one has come
        if (old != before.last())
            delete old;
    }
    auto* note = new Announcement(&window);
    note->setObjectName(QStringLiteral("announcement"));
    note->setAccessibleName(text);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setFocusPolicy(Qt::NoFocus);
    note->setGeometry(0, 0, 1, 1);
    if (window.isVisible() && QApplication::activeWindow() == nullptr)
        new ShowOnActivation(window, *note);
    else
        note->show();
}

#include "announce.moc"
