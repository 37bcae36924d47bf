#pragma once
// A main window for what a screen reader asks of it: the interfaces of the controls, and the
// accessible events the program sends (recorded while accessibility is active).
#include "catalog/program.h"
#include "editing/stackstate.h"
#include "files/filecommands.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "reports/reportcommands.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/helpwindows.h"
#include "ui/rackmain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screenreader
{
// Every control and picture on show that has no name, or a name with blanks at its ends or two
// blanks running, as "role objectName (class)" and the name in quotes.
inline void unnamed(QAccessibleInterface* iface, std::vector<std::string>& found)
{
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    const QAccessible::Role role = iface->role();
    const QString name = iface->text(QAccessible::Name);
    // Plain panes and separators show nothing to name; a label with no text neither.
    const bool nothingShown =
        role == QAccessible::Client || role == QAccessible::Separator ||
        (role == QAccessible::StaticText && iface->text(QAccessible::Value).isEmpty() && name.isEmpty());
    const bool strayBlanks = name != name.trimmed() || name.contains(QStringLiteral("  "));
    if ((name.trimmed().isEmpty() && !nothingShown) || strayBlanks)
        found.push_back(std::to_string(int(role)) + " " +
                        (iface->object() ? iface->object()->objectName().toStdString() : std::string("?")) + " (" +
                        (iface->object() ? iface->object()->metaObject()->className() : "") + ") \"" +
                        name.toStdString() + "\"");
    for (int i = 0; i < iface->childCount(); ++i)
        unnamed(iface->child(i), found);
}

inline std::vector<std::string> unnamedIn(QWidget* window)
{
    std::vector<std::string> found;
    unnamed(QAccessible::queryAccessibleInterface(window), found);
    return found;
}

inline QAccessibleInterface* of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

inline QString nameOf(QObject* object)
{
    return of(object)->text(QAccessible::Name);
}

// The accessible events the program sends, as (type, object, changed state).
struct Sent
{
    QAccessible::Event type;
    QObject* object;
    QAccessible::State changed;
};
inline std::vector<Sent>& sent()
{
    static std::vector<Sent> events;
    return events;
}

inline void record(QAccessibleEvent* event)
{
    Sent s{event->type(), event->object(), {}};
    if (event->type() == QAccessible::StateChanged)
        s.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    if (!s.object && event->accessibleInterface())
        s.object = event->accessibleInterface()->object();
    sent().push_back(s);
}

inline bool wasSent(QObject* object, QAccessible::Event type)
{
    for (const Sent& s : sent())
        if (s.object == object && s.type == type)
            return true;
    return false;
}

inline bool selectionSent(QObject* object)
{
    for (const Sent& s : sent())
        if (s.object == object && s.type == QAccessible::StateChanged && s.changed.selected)
            return true;
    return false;
}
} // namespace screenreader

using namespace screenreader;

class ScreenReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hooks().answer = [](const Message&) { return MessageAnswer::Ok; };
        w = std::make_unique<RackMain>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        sent().clear();
        QAccessible::installUpdateHandler(record);
        QAccessible::setActive(true);
    }

    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
        w.reset();
    }

    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // A 44U rack with a server and a storage drawer, the drawer selected.
    void buildRack()
    {
        action(*w, "instant")->trigger();
        click(control<QRadioButton>(*w, "Rack44"));
        click(pool(*w, 0));
        QTest::mouseDClick(pool(*w, 0), Qt::LeftButton);
        click(pool(*w, 1));
        QTest::mouseDClick(pool(*w, 1), Qt::LeftButton);
        click(rackPicture(*w, 1));
        ASSERT_EQ(program().rack.slotCount, 2);
    }

    FreshProgram fresh;
    std::unique_ptr<RackMain> w;
};
