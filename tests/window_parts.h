#pragma once
// How the GUI tests reach the controls and windows of the program: by objectName, as a user's
// tools would, never through a window's members. A control of the main window is named as in its
// layout ("Rack44", "ItemText"; arrays "Itempool<i>", "RackItemPics<i>", "idinfo<i>"), a menu
// command after its entry ("Undo", "About"); a secondary window after its form ("AboutForm",
// "ItemReportForm", "SAVINGFIL").

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

// Whether part belongs to in itself rather than to another window inside it: the secondary
// windows have controls of the same names ("Label1", "Command1", "logopic"). A menu is a window
// of its own but belongs to the window whose menu bar holds it.
inline bool ownPart(const QObject& in, const QObject& part)
{
    for (const QObject* p = part.parent(); p && p != &in; p = p->parent())
        if (p->isWidgetType() && static_cast<const QWidget*>(p)->isWindow() && !qobject_cast<const QMenu*>(p))
            return false;
    return true;
}

// The descendant of in of type T named name, or nullptr when there is none: for tests that check
// a window is (not) there.
template <typename T> T* findPart(const QObject& in, const QString& name)
{
    for (T* found : in.findChildren<T*>(name))
        if (ownPart(in, *found))
            return found;
    return nullptr;
}

// The descendant of in of type T named name. A missing one fails the test where it was asked
// for, with its name, and ends the test body (gtest reports the exception) instead of crashing
// on a null pointer.
template <typename T>
T* part(const QObject& in, const QString& name, std::source_location at = std::source_location::current())
{
    if (T* found = findPart<T>(in, name))
        return found;
    const std::string what = "no " + std::string(T::staticMetaObject.className()) + " named \"" + name.toStdString() +
                             "\" in \"" + in.objectName().toStdString() + "\"";
    ADD_FAILURE_AT(at.file_name(), int(at.line())) << what;
    throw std::logic_error(what);
}

// The main window's parts, by kind.
template <typename T>
T* control(const QObject& window, const char* name, std::source_location at = std::source_location::current())
{
    return part<T>(window, QLatin1String(name), at);
}
inline QAction* action(const QObject& window, const char* name,
                       std::source_location at = std::source_location::current())
{
    return part<QAction>(window, QLatin1String(name), at);
}
inline QMenu* menu(const QObject& window, const char* name, std::source_location at = std::source_location::current())
{
    return part<QMenu>(window, QLatin1String(name), at);
}
inline PictureBox* pool(const QObject& window, int i, std::source_location at = std::source_location::current())
{
    return part<PictureBox>(window, QStringLiteral("Itempool%1").arg(i), at);
}
inline PictureBox* rackPicture(const QObject& window, int i, std::source_location at = std::source_location::current())
{
    return part<PictureBox>(window, QStringLiteral("RackItemPics%1").arg(i), at);
}
// The commands of pool picture t: choosing its type (its click) and adding its model on show (its
// double-click).
inline QAction* chooseTypeAction(const QObject& window, int t,
                                 std::source_location at = std::source_location::current())
{
    return part<QAction>(window, QStringLiteral("chooseType%1").arg(t), at);
}
inline QAction* addTypeAction(const QObject& window, int t, std::source_location at = std::source_location::current())
{
    return part<QAction>(window, QStringLiteral("addType%1").arg(t), at);
}
inline QLineEdit* idField(const QObject& window, int i, std::source_location at = std::source_location::current())
{
    return part<QLineEdit>(window, QStringLiteral("idinfo%1").arg(i), at);
}

// Every pool picture and every rack item picture, in index order.
inline std::vector<PictureBox*> pools(const QObject& window)
{
    std::vector<PictureBox*> all;
    for (int i = 0; i < usedItemTypes; ++i)
        all.push_back(pool(window, i));
    return all;
}
inline std::vector<PictureBox*> rackPictures(const QObject& window)
{
    std::vector<PictureBox*> all;
    for (int i = 0; i < maxItems; ++i)
        all.push_back(rackPicture(window, i));
    return all;
}
