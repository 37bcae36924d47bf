#include "kit/access.h"

#include "kit/picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace
{
// A picture: named after what it shows, selectable where it takes the keyboard focus.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* picture = static_cast<const PictureBox*>(widget());
        if (picture->focusPolicy() != Qt::NoFocus || picture->isSelected())
            s.selectable = true;
        s.selected = picture->isSelected();
        return s;
    }
};

QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox"))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    // The secondary windows are windows to a screen reader, not panes.
    if (className == QLatin1String("ReportForm") || className == QLatin1String("AboutForm") ||
        className == QLatin1String("ContactForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(target)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget& window, QPushButton& button) : QObject(&window), defaultButton(button) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key())
        {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            if (defaultButton.isVisible() && defaultButton.isEnabled())
                defaultButton.click();
            return true;
        default:
            return false;
        }
    }

private:
    QPushButton& defaultButton;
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
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusShown(window));
}

void useDialogKeys(QWidget& window, QPushButton& defaultButton)
{
    useAccessibleInterfaces();
    defaultButton.setDefault(true);
    window.installEventFilter(new DialogKeys(window, defaultButton));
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

void captionField(QLabel* label, QWidget* field, const char* name)
{
    label->setBuddy(field);
    field->setAccessibleName(QString::fromLatin1(name));
}

void setTabStop(std::span<PictureBox* const> pictures, PictureBox* stop)
{
    const bool hadFocus =
        std::any_of(pictures.begin(), pictures.end(), [](const PictureBox* p) { return p->hasFocus(); });
    stop->setFocusPolicy(Qt::TabFocus);
    if (hadFocus && !stop->hasFocus() && stop->isVisible())
        stop->setFocus(Qt::OtherFocusReason);
    for (PictureBox* p : pictures)
        if (p != stop)
            p->setFocusPolicy(Qt::NoFocus);
}
