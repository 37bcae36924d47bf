/*
 * Describes pictures, lists and windows to screen readers, and handles keyboard focus and the keys
 * of dialogs. showAsList stores the ties between a list, its pictures and their pane as dynamic
 * properties. When the toolkit asks for an interface, programInterfaces picks a class by class
 * name and those properties, and the interface then reads the properties again as it is queried,
 * so there is no second copy of the list to keep in step. Dialog keys and focus marks work through
 * event filters that the window owns. The remaining functions set focus policies, actions and
 * names on the widgets they are given.
 */
#include "kit/access.h"

#include "kit/picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace
{
// The first two hold plain QObject pointers, which are not cleared when a widget is deleted, so a
// list and its pictures must live equally long.
const char* const listItemsKey = "accessibleListItems"; // on a list: its pictures, in order
const char* const inListKey = "accessibleList";         // on a picture of a list: the list
const char* const holdsListKey = "holdsAccessibleList"; // on the pane a list's pictures lie in

// Null for a picture in no list: the missing property gives an invalid variant, whose pointer
// value is null, and the cast passes null on. Callers use the result as the test for being in a
// list.
QWidget* listOf(const QWidget* picture)
{
    return qobject_cast<QWidget*>(picture->property(inListKey).value<QObject*>());
}

// The pictures of the list on show, in the list's order.
QList<QWidget*> shownItems(const QWidget* list)
{
    QList<QWidget*> items;
    // isHidden asks about the picture itself, so hiding the whole window does not empty the list.
    // Indexes count only what is left: of pictures A, B and C with B hidden, A is 0 and C is 1.
    for (const QVariant& item : list->property(listItemsKey).toList())
        if (auto* picture = qobject_cast<QWidget*>(item.value<QObject*>()); picture && !picture->isHidden())
            items.push_back(picture);
    return items;
}

// A picture: named after what it shows, selectable where it takes the keyboard focus; in a list,
// one of its items.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return listOf(widget()) ? QAccessible::ListItem : QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* picture = static_cast<const PictureBox*>(widget());
        // setTabStop takes the focus policy from all but one picture of a group, so being in a
        // list has to count too, or the others would not be selectable. The isSelected test keeps
        // a picture from being reported as selected but not selectable.
        if (picture->focusPolicy() != Qt::NoFocus || picture->isSelected() || listOf(picture))
            s.selectable = true;
        s.selected = picture->isSelected();
        return s;
    }

    QAccessibleInterface* parent() const override
    {
        // Must mirror ListAccessible::child: a reader that went down from the list to a picture
        // has to come back up to the list, not to the picture's parent widget.
        if (QWidget* list = listOf(widget()))
            return QAccessible::queryAccessibleInterface(list);
        return QAccessibleWidget::parent();
    }
};

// The outline round a list's pictures, as the list.
class ListAccessible : public QAccessibleWidget
{
public:
    explicit ListAccessible(QWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    // Count, child and index all come from shownItems, worked out on each call, so they still
    // agree after a picture is shown or hidden.
    int childCount() const override { return int(shownItems(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> items = shownItems(widget());
        return index >= 0 && index < items.size() ? QAccessible::queryAccessibleInterface(items[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(shownItems(widget()).indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        for (QWidget* item : shownItems(widget()))
            if (item->hasFocus())
                return QAccessible::queryAccessibleInterface(item);
        return nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, so each picture's rectangle is moved to its place on the
        // screen before the test.
        for (QWidget* item : shownItems(widget()))
            if (QRect(item->mapToGlobal(QPoint(0, 0)), item->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(item);
        return nullptr;
    }
};

// The pane the pictures of a list lie in: the pictures are the list's children, not its own.
class PaneAccessible : public QAccessibleWidget
{
public:
    explicit PaneAccessible(QWidget* pane) : QAccessibleWidget(pane) {}

    int childCount() const override { return int(ownChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = ownChildren();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(ownChildren().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    QList<QWidget*> ownChildren() const
    {
        QList<QWidget*> children;
        // Without the listOf test a picture would appear twice in the tree, here and under its
        // list. Hidden children are counted here, unlike in shownItems.
        for (QWidget* c : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !listOf(c))
                children.push_back(c);
        return children;
    }
};

// The toolkit asks with the object's own class name, then with those of its base classes, until a
// factory returns an interface; null means go on. It keeps the interface it gets, so the
// properties tested here must be set before the first query.
QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox"))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    // No class name is tested, so a widget of another class than PictureBox can be a list, even an
    // empty one, as the property is still valid. isWidgetType guards the cast, since factories are
    // also asked about objects that are not widgets.
    if (object->isWidgetType() && object->property(listItemsKey).isValid())
        return new ListAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("QWidget") && object->property(holdsListKey).toBool())
        return new PaneAccessible(static_cast<QWidget*>(object));
    // The secondary windows are windows to a screen reader, not panes.
    if (className == QLatin1String("ReportForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    // About and Contacting Kelvane are boxes of text with OK: as dialogs a reader reads their text
    // as they open.
    if (className == QLatin1String("AboutForm") || className == QLatin1String("ContactForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    if (className == QLatin1String("Announcement"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    if (className == QLatin1String("SAVINGFIL"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

// The toolkit shows the focus of buttons and options only after a Tab in the window; the window
// asks for it each time it opens or comes to the front.
class FocusShown : public QObject
{
public:
    explicit FocusShown(QWidget& window) : QObject(&window) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        // The cast holds because showFocusFromStart installs this filter on a window and nothing
        // else.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(target)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// On the window, the filter sees keys that the focused widget ignored and the toolkit passed up
// through the parents. A widget that accepts Return or Escape itself keeps the key unless it has
// the filter too.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget& window, QPushButton& button, std::function<void()> then)
        : QObject(&window), defaultButton(button), afterKey(std::move(then))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter carries KeypadModifier and passes this test; Ctrl+Return has another bit
        // set and is left alone.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key())
        {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            if (defaultButton.isVisible() && defaultButton.isEnabled())
            {
                // Directly connected slots run inside click(), and afterKey is read afterwards, so
                // a slot must not delete the window on the spot.
                defaultButton.click();
                if (afterKey)
                    afterKey();
            }
            // The key is used up even when the button is hidden or disabled, so the window's own
            // handling of it does not run.
            return true;
        default:
            return false;
        }
    }

private:
    QPushButton& defaultButton;
    std::function<void()> afterKey;
};
} // namespace

void SizeOption::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    drawFocusMark(p, rect());
}

void SizeOption::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
        step = -1;
    else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
        step = 1;
    else
    {
        QRadioButton::keyPressEvent(event);
        return;
    }
    const QList<SizeOption*> options = parentWidget()->findChildren<SizeOption*>(Qt::FindDirectChildrenOnly);
    // Disabled options are stepped over and the ends do not wrap. With three options and the
    // second disabled, Right on the first tries 1, then focuses 2; Left on the first gives -1 and
    // the focus stays.
    for (qsizetype at = options.indexOf(this) + step; at >= 0 && at < options.size(); at += step)
        if (options[at]->isEnabled())
        {
            options[at]->setFocus(Qt::TabFocusReason);
            break;
        }
}

void useAccessibleInterfaces()
{
    static const bool installed = []
    {
        QAccessible::installFactory(programInterfaces);
        return true;
    }();
    (void)installed;
}

void showFocusFromStart(QWidget& window)
{
    // Set at once as well, for a window that is already on show.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusShown(window));
}

void useDialogKeys(QWidget& window, QPushButton& defaultButton, std::function<void()> afterKey)
{
    useAccessibleInterfaces();
    defaultButton.setDefault(true);
    // One filter serves both window and button: a key it uses up at the button never travels on to
    // the window, so one press gives one click.
    auto* keys = new DialogKeys(window, defaultButton, std::move(afterKey));
    window.installEventFilter(keys);
    defaultButton.installEventFilter(keys); // which takes Return and Enter itself, as the default
    showFocusFromStart(window);
}

void announceCheck(QAction* entry)
{
    for (QObject* owner : entry->associatedObjects())
    {
        auto* menu = qobject_cast<QMenu*>(owner);
        QAccessibleInterface* list = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        if (!list)
            continue;
        for (int i = 0; i < list->childCount(); ++i)
        {
            QAccessibleInterface* child = list->child(i);
            if (child && child->object() == entry)
            {
                // The event names the states that changed, not their new values; a reader fetches
                // the value from the entry, so the tick must be changed before this call. The same
                // event serves ticking and unticking.
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent event(child, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

void nameForScreenReader(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void showAsList(QWidget* list, std::span<PictureBox* const> items, const QString& name)
{
    useAccessibleInterfaces();
    QVariantList pictures;
    for (PictureBox* item : items)
    {
        // Each item needs a parent widget, which is marked as a pane so that it leaves the item to
        // the list.
        item->setProperty(inListKey, QVariant::fromValue<QObject*>(list));
        item->parentWidget()->setProperty(holdsListKey, true);
        pictures.push_back(QVariant::fromValue<QObject*>(item));
    }
    list->setProperty(listItemsKey, pictures);
    list->setAccessibleName(name);
}

void captionField(QLabel* label, QWidget* field, const char* name)
{
    label->setBuddy(field);
    field->setAccessibleName(QString::fromLatin1(name));
}

void setTabStop(std::span<PictureBox* const> pictures, PictureBox* stop)
{
    // Focus elsewhere in the window is not pulled here. With the focus on picture 0 and picture 2
    // as a visible stop, 2 gets its policy, then the focus, and only then do 0 and 1 become
    // NoFocus.
    const bool hadFocus =
        std::any_of(pictures.begin(), pictures.end(), [](const PictureBox* p) { return p->hasFocus(); });
    stop->setFocusPolicy(Qt::TabFocus);
    if (hadFocus && !stop->hasFocus() && stop->isVisible())
        stop->setFocus(Qt::OtherFocusReason);
    for (PictureBox* p : pictures)
        if (p != stop)
            p->setFocusPolicy(Qt::NoFocus);
}

void focusOnClick(std::span<PictureBox* const> pictures)
{
    for (PictureBox* pic : pictures)
        QObject::connect(pic, &PictureBox::clicked, pic,
                         [pic]
                         {
                             // Tested when the click arrives, after slots connected earlier: a
                             // command that makes the picture the Tab stop must be among those, or
                             // the policy is still NoFocus here.
                             if (pic->isVisible() && pic->focusPolicy() != Qt::NoFocus)
                                 pic->setFocus(Qt::MouseFocusReason);
                         });
}

QAction* pictureCommand(QObject* owner, const char* name, const QString& text, const QList<QKeySequence>& keys,
                        std::span<PictureBox* const> pictures)
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    // The keys work only while a widget carrying the action has the focus itself, which is why the
    // action is added to each picture.
    action->setShortcutContext(Qt::WidgetShortcut);
    for (PictureBox* pic : pictures)
        pic->addAction(action);
    return action;
}

void reachedByButton(QAbstractButton* button, QAction* action)
{
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    // The signal reports changes only, so button and action must agree on being enabled when they
    // are connected.
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}
