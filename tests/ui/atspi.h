#pragma once
// What a screen reader gets of the program: its objects as the accessibility bus hands them out,
// asked over the bus (from this process, so every call waits with the event loop running, for
// the program's own side of the bus answers on this thread).
#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>

#include <optional>
#include <vector>

namespace atspi
{
// An object on the bus: the bus name of its program and its path there.
struct Object
{
    QString service;
    QString path;
};

inline QDBusConnection& bus()
{
    static QDBusConnection connection = []
    {
        QDBusMessage ask =
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusMessage address = QDBusConnection::sessionBus().call(ask);
        return QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("reader"));
    }();
    return connection;
}

inline QVariant call(const Object& o, const char* interface, const char* method, const QVariantList& arguments = {})
{
    QDBusMessage m = QDBusMessage::createMethodCall(o.service, o.path, QLatin1String(interface), QLatin1String(method));
    m.setArguments(arguments);
    QDBusPendingCall pending = bus().asyncCall(m, 10000);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop answered;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &answered, &QEventLoop::quit);
    if (!pending.isFinished())
        answered.exec();
    const QDBusMessage reply = pending.reply();
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0) : QVariant();
}

inline QString name(const Object& o)
{
    const QVariant v = call(o, "org.freedesktop.DBus.Properties", "Get",
                            {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
    return qvariant_cast<QDBusVariant>(v).variant().toString();
}

inline QString description(const Object& o)
{
    const QVariant v = call(o, "org.freedesktop.DBus.Properties", "Get",
                            {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Description")});
    return qvariant_cast<QDBusVariant>(v).variant().toString();
}

inline QString roleName(const Object& o)
{
    return call(o, "org.a11y.atspi.Accessible", "GetRoleName").toString();
}

inline int indexInParent(const Object& o)
{
    return call(o, "org.a11y.atspi.Accessible", "GetIndexInParent").toInt();
}

// The state bits, as the bus numbers them.
enum State
{
    Checked = 4,
    Focused = 12,
    Selectable = 22,
    Selected = 23,
};

inline bool has(const Object& o, State state)
{
    const QDBusArgument words = qvariant_cast<QDBusArgument>(call(o, "org.a11y.atspi.Accessible", "GetState"));
    std::vector<uint> bits;
    words.beginArray();
    while (!words.atEnd())
    {
        uint w = 0;
        words >> w;
        bits.push_back(w);
    }
    words.endArray();
    const size_t word = size_t(state) / 32;
    return word < bits.size() && (bits[word] >> (int(state) % 32) & 1u);
}

inline std::vector<Object> children(const Object& o)
{
    const QDBusArgument list = qvariant_cast<QDBusArgument>(call(o, "org.a11y.atspi.Accessible", "GetChildren"));
    std::vector<Object> found;
    list.beginArray();
    while (!list.atEnd())
    {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        found.push_back({service, path.path()});
    }
    list.endArray();
    return found;
}

// This program as the bus's registry lists it, found by its name.
inline std::optional<Object> program()
{
    const Object desktop{QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/root")};
    for (const Object& app : children(desktop))
        if (name(app) == QApplication::applicationName())
            return app;
    return std::nullopt;
}

// The object below from nearest to it with the role name and the name.
inline std::optional<Object> find(const Object& from, const QString& role, const QString& objectName)
{
    std::vector<Object> level = children(from);
    while (!level.empty())
    {
        std::vector<Object> next;
        for (const Object& o : level)
        {
            if (roleName(o) == role && name(o) == objectName)
                return o;
            for (const Object& child : children(o))
                next.push_back(child);
        }
        level = std::move(next);
    }
    return std::nullopt;
}
} // namespace atspi
