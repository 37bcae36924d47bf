#include "kit/fieldaccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace
{
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = t == QAccessible::Value ? shown() : QString();
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = field()->placeholderText();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (field()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // The text as shown (a password field's as its marks), all of it one run of attributes.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText())
        {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }

    // On the screen, measured from the caret, so that a text scrolled in the field is placed right.
    QRect characterRect(int offset) const override
    {
        const QString all = shown();
        if (offset < 0 || offset >= all.size())
            return QRect();
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics = field()->fontMetrics();
        const int at = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                       metrics.horizontalAdvance(all.left(field()->cursorPosition()));
        const QRect local(at, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)), caret.height());
        return QRect(field()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = field()->mapFromGlobal(point);
        return field()->rect().contains(at) ? field()->cursorPositionAt(at) : -1;
    }

    void deleteText(int start, int end) override
    {
        field()->setSelection(start, end - start);
        field()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        field()->setCursorPosition(offset);
        field()->insert(text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        field()->setSelection(start, end - start);
        field()->insert(text);
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }
    QString shown() const
    {
        return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
    }
};

// A one-line field that takes the focus by Tab (or its caption's key) selects its text, and the
// toolkit tells a screen reader of the selection and the caret before it tells of the focus; Orca
// takes the caret's move for the focus, and the focus itself then is no news to it: the field goes
// unsaid. The field here takes the focus without the selection, and selects once the focus is told.
class SelectAfterFocus : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        auto* field = qobject_cast<QLineEdit*>(target);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (field == nullptr || !field->inputMask().isEmpty() ||
            (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason))
            return false;
        QFocusEvent unselecting(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &unselecting);
        QTimer::singleShot(0, field,
                           [field]
                           {
                               if (field->hasFocus() && !field->hasSelectedText())
                                   field->selectAll();
                           });
        return true;
    }
};

QAccessibleInterface* fieldInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLineEdit"))
        return new FieldAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}
} // namespace

void useFieldInterfaces()
{
    QAccessible::installFactory(fieldInterfaces); // the toolkit installs a factory only once
    static QPointer<SelectAfterFocus> order;
    if (order.isNull() && QCoreApplication::instance() != nullptr)
    {
        order = new SelectAfterFocus(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(order);
    }
}
