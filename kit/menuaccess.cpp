#include "kit/menuaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>

namespace
{
// A caption as it reads: without the '&' that marks its key ("&&" is one '&').
QString withoutMarks(const QString& caption)
{
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i)
    {
        if (caption[i] == QLatin1Char('&'))
        {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                text += caption[++i];
            continue;
        }
        text += caption[i];
    }
    return text;
}

// The menu that holds the entry, else null: an entry of the menu bar (which the menu bar's menu of
// the entries that do not fit holds as well) or an action of no menu.
QMenu* menuOf(const QAction* entry)
{
    const QList<QObject*> owners = entry->associatedObjects();
    QMenu* menu = nullptr;
    for (QObject* owner : owners)
    {
        if (qobject_cast<QMenuBar*>(owner))
            return nullptr;
        if (auto* m = qobject_cast<QMenu*>(owner); m && !menu && m->actions().contains(entry))
            menu = m;
    }
    return menu;
}

class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit MenuEntryAccessible(QAction* entry) : entry(entry) {}

    bool isValid() const override { return entry && menu(); }
    QObject* object() const override { return entry; }
    QWindow* window() const override { return menu() ? menu()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu()); }
    int childCount() const override { return entry->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && entry->menu() ? QAccessible::queryAccessibleInterface(entry->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && entry->menu() && child->object() == entry->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QRect rect() const override
    {
        QMenu* m = menu();
        return m ? m->actionGeometry(entry).translated(m->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::Role role() const override
    {
        if (entry->isSeparator())
            return QAccessible::Separator;
        return entry->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        QMenu* m = menu();
        s.invisible = !m || !m->isVisible() || !entry->isVisible();
        s.focused = m && m->activeAction() == entry;
        s.disabled = entry->isSeparator() || !entry->isEnabled();
        s.checkable = entry->isCheckable();
        s.checked = entry->isChecked();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return withoutMarks(entry->text());
        if (t == QAccessible::Description)
            return firstOfItsMenu() ? QStringLiteral("%1 menu").arg(withoutMarks(menu()->title())) : QString();
        if (t == QAccessible::Accelerator)
            return (entry->shortcut().isEmpty() ? QKeySequence::mnemonic(entry->text()) : entry->shortcut())
                .toString(QKeySequence::NativeText);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (entry->isSeparator())
            return {};
        if (entry->menu())
            return {showMenuAction()};
        return {entry->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!entry->isEnabled())
            return;
        if (name == pressAction() || name == toggleAction())
            entry->trigger();
        else if (name == showMenuAction() && menu())
            menu()->setActiveAction(entry);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* menu() const { return entry ? menuOf(entry) : nullptr; }

    // Whether it is the entry a menu opened from the keyboard starts on: its first that can be
    // chosen. A reader reads the menu itself as no more than where the entry lies, so this entry
    // says which menu it is.
    bool firstOfItsMenu() const
    {
        QMenu* m = menu();
        if (!m)
            return false;
        const QList<QAction*> entries = m->actions();
        const auto first =
            std::find_if(entries.begin(), entries.end(),
                         [](const QAction* a) { return !a->isSeparator() && a->isVisible() && a->isEnabled(); });
        return first != entries.end() && *first == entry;
    }

    QPointer<QAction> entry;
};

// A menu: its entries in their order, under the entry that opens it. The toolkit's own menu finds
// no place among its children for an entry that is not a menu item, and a reader drops an object
// without a place in its parent; this one places each entry by its action.
class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAction*> entries = menu()->actions();
        return index >= 0 && index < entries.size() ? QAccessible::queryAccessibleInterface(entries[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(menu()->actions().indexOf(qobject_cast<QAction*>(child->object()))) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAction* entry = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return entry && !entry->isSeparator() ? QAccessible::queryAccessibleInterface(entry) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Name)
            s = withoutMarks(menu()->title());
        return s;
    }

    // The entry that opens it, of the menu bar (or the menu) it was made in, else of the first that
    // holds it.
    QAccessibleInterface* parent() const override
    {
        QAction* opener = menu()->menuAction();
        QList<QObject*> holders = opener->associatedObjects();
        holders.prepend(menu()->parentWidget());
        for (QObject* owner : holders)
        {
            auto* holder = qobject_cast<QWidget*>(owner);
            if (!qobject_cast<QMenuBar*>(holder) && !qobject_cast<QMenu*>(holder))
                continue;
            const qsizetype at = holder->actions().indexOf(opener);
            QAccessibleInterface* outer = QAccessible::queryAccessibleInterface(holder);
            if (at >= 0 && outer)
                return outer->child(int(at));
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu* menu() const { return static_cast<QMenu*>(widget()); }
};

QAccessibleInterface* menuInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("QMenu"))
        return new MenuAccessible(static_cast<QMenu*>(object));
    if (className == QLatin1String("QAction"))
        if (auto* entry = static_cast<QAction*>(object); menuOf(entry))
            return new MenuEntryAccessible(entry);
    return nullptr;
}
} // namespace

void useMenuInterfaces()
{
    static const bool installed = []
    {
        QAccessible::installFactory(menuInterfaces);
        return true;
    }();
    (void)installed;
}
