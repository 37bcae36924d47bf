#include "kit/announce.h"

#include "kit/access.h"

#include <QString>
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
        if (old != before.last())
            delete old;
    }
    auto* note = new Announcement(&window);
    note->setObjectName(QStringLiteral("announcement"));
    note->setAccessibleName(text);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setFocusPolicy(Qt::NoFocus);
    note->setGeometry(0, 0, 1, 1);
    note->show();
}

QString lastAnnouncement(const QWidget& window)
{
    const QList<Announcement*> all = announcements(window);
    return all.isEmpty() ? QString() : all.last()->accessibleName();
}

#include "announce.moc"
