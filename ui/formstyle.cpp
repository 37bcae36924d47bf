#include "ui/formstyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

namespace
{
// A one-pixel outline whose corner pixels are left out, which reads as the slightly rounded
// corner of the antialiased outline at this size.
void outline(QPainter* p, const QRect& r, const QColor& colour)
{
    p->fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), colour);
    p->fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), colour);
    p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
    p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
}

// The plain group boxes of the forms; a checkable one keeps the platform's drawing.
const QStyleOptionGroupBox* formGroupBox(const QStyleOptionComplex* option)
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    return box != nullptr && !(box->subControls & QStyle::SC_GroupBoxCheckBox) ? box : nullptr;
}

// How far in from the left edge a caption starts.
constexpr int captionIndent = 6;
} // namespace

bool FormStyle::overFusion() const
{
    return baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                                const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = control == CC_GroupBox && overFusion() ? formGroupBox(option) : nullptr;
    if (box == nullptr || box->text.isEmpty() || subControl != SC_GroupBoxLabel)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // The caption's line, with a pixel of room on each side of the letters.
    const QSize text = box->fontMetrics.boundingRect(box->text).size() + QSize(2, 2);
    return visualRect(box->direction, box->rect, QRect(captionIndent, 0, text.width(), text.height()));
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const
{
    const QStyleOptionGroupBox* box = control == CC_GroupBox && overFusion() ? formGroupBox(option) : nullptr;
    if (box == nullptr)
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QColor window = box->palette.window().color();
    QRect caption;
    if (!box->text.isEmpty())
        caption = proxy()->subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    // The border runs through the middle of the caption's line.
    const int top = caption.isNull() ? 0 : caption.center().y();
    const QRect frame = box->rect.adjusted(0, top, 0, 0);
    if ((box->subControls & SC_GroupBoxFrame) && frame.width() > 2 && frame.height() > 2)
    {
        painter->fillRect(frame.adjusted(1, 1, -1, -1), window.darker(101));
        painter->fillRect(QRect(frame.left() + 1, frame.top() + 1, frame.width() - 2, 1), window.darker(103));
        painter->fillRect(QRect(frame.left() + 1, frame.top() + 1, 1, frame.height() - 2), window.darker(103));
        outline(painter, frame, window.darker(111));
    }
    if (!caption.isNull() && (box->subControls & SC_GroupBoxLabel))
    {
        // The caption breaks the border where it sits.
        painter->fillRect(QRect(caption.left(), frame.top(), caption.width(), 1), window);
        painter->fillRect(QRect(caption.left(), frame.top() + 1, caption.width(), 1), window.darker(101));
        int alignment = int(box->textAlignment) | Qt::TextShowMnemonic;
        if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget))
            alignment |= Qt::TextHideMnemonic;
        proxy()->drawItemText(painter, caption, alignment | Qt::AlignLeft, box->palette, box->state & State_Enabled,
                              box->text, QPalette::WindowText);
    }
}

void FormStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // The frames copy the greys of the toolkit's own style; under any other platform style
    // everything is that style's.
    if (!overFusion())
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && !(option->state & State_HasFocus) &&
        r.width() > 4 && r.height() > 2)
    {
        if (element == PE_PanelLineEdit)
        {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const bool framed = frame == nullptr || frame->lineWidth > 0;
            painter->fillRect(framed ? r.adjusted(1, 1, -1, -1) : r, option->palette.base());
            if (!framed)
                return;
        }
        outline(painter, r, option->palette.window().color().darker(140));
        // The shadow the field's top edge casts inside it.
        painter->fillRect(QRect(r.left() + 2, r.top() + 1, r.width() - 4, 1), QColor(0, 0, 0, 18));
        return;
    }
    if (element == PE_PanelButtonCommand && r.width() > 4 && r.height() > 4)
    {
        // A button at rest: enabled, neither pressed, hovered, focused from the keyboard, default
        // nor flat. Any other state keeps the platform's drawing.
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const State busy = State_Sunken | State_On | State_MouseOver;
        const bool keyboardFocus = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
        if (button != nullptr && (option->state & State_Enabled) && !(option->state & busy) && !keyboardFocus &&
            !(button->features & (QStyleOptionButton::DefaultButton | QStyleOptionButton::Flat)))
        {
            // The face's colour as the platform style derives it from the palette's button colour.
            QColor face = option->palette.button().color();
            face = face.lighter(100 + qMax(1, (180 - qGray(face.rgb())) / 6));
            face.setHsv(face.hue(), int(face.saturation() * 0.75), face.value());
            face = face.darker(104);
            QLinearGradient gradient(r.topLeft(), r.bottomLeft());
            gradient.setColorAt(0.0, face.lighter(124));
            gradient.setColorAt(1.0, face.lighter(102));
            const QRect inside = r.adjusted(1, 1, -1, -1);
            painter->fillRect(inside, gradient);
            // The light line just inside the outline.
            const QColor contrast(255, 255, 255, 30);
            painter->fillRect(QRect(inside.left(), inside.top(), inside.width(), 1), contrast);
            painter->fillRect(QRect(inside.left(), inside.top() + 1, 1, inside.height() - 2), contrast);
            painter->fillRect(QRect(inside.right(), inside.top() + 1, 1, inside.height() - 2), contrast);
            painter->fillRect(QRect(inside.left(), inside.bottom(), inside.width(), 1), contrast);
            outline(painter, r, option->palette.window().color().darker(140));
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
