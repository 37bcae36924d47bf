#include "kit/formcontrols.h"

#include "kit/colours.h"
#include "kit/fonts.h"
#include "kit/picturebox.h"
#include "kit/twips.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStylePainter>

namespace
{
// A frame as on a form: its caption sits on the top border, a few pixels in from the corner, so
// the border runs through the middle of the caption's line and the controls that the layout
// places just below the caption lie inside it. (The platform styles draw the border below the
// caption, through that first row of controls.) The frame itself is a one-pixel outline a shade
// darker than the window (lighter on a dark window) round a ground a shade darker still at its
// top and left; drawn as plain lines on the pixel grid, it looks the same under every style.
class FormFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        const QFontMetrics metrics = fontMetrics();
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        const QRect r = rect().adjusted(0, caption.center().y(), 0, 0);
        const QColor window = palette().window().color();
        if (r.width() > 2 && r.height() > 2)
        {
            p.fillRect(r.adjusted(1, 1, -1, -1), window.darker(101));
            p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), window.darker(103));
            p.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), window.darker(103));
            // The outline's corner pixels are left out, which reads as a slightly rounded corner.
            // On a dark ground a shade darker would not show: there it is a shade lighter.
            const QColor edge = isDarkGround(window) ? window.lighter(150) : window.darker(111);
            p.fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), edge);
            p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), edge);
            p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), edge);
            p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), edge);
        }
        // The caption breaks the border where it sits.
        p.fillRect(QRect(caption.left(), r.top(), caption.width(), 1), window);
        p.fillRect(QRect(caption.left(), r.top() + 1, caption.width(), 1), window.darker(101));
        style()->drawItemText(&p, caption, Qt::AlignCenter, palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

} // namespace

QWidget* placeControl(QWidget* widget, const QString& name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twipRect(left, top, width, height));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text)
{
    return place(new QLabel(text, parent), QLatin1String(name), l, t, w, h);
}

// "Corsant" or "Rack Configuration Items", in the layouts' Arial and its colour (a light shade of
// it under a dark colour scheme).
QLabel* headingLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text, qreal pointSize,
                     bool italic, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setFont(arialFont(pointSize, italic));
    c->setAlignment(alignment);
    setCaptionColour(c, colour);
    return c;
}

// The regular-weight, right-aligned caption of an attribute or totals field.
QLabel* fieldLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setFont(formFont(false));
    c->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return c;
}

// A field only the program writes. Its ground and text are the palette's, as in every text field
// (white and black under the usual colours).
QLineEdit* readOnlyField(QWidget* parent, const char* name, int l, int t, int w, int h, bool bold)
{
    auto* c = place(new QLineEdit(parent), QLatin1String(name), l, t, w, h);
    c->setReadOnly(true);
    c->setFont(formFont(bold));
    c->setFocusPolicy(Qt::NoFocus);
    c->setTextMargins(0, 0, 0, 0);
    return c;
}

// The "Items" and "Your Rack" titles: white on black, centred, with a border.
QLabel* titleLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setAlignment(Qt::AlignCenter);
    c->setFrameStyle(QFrame::Box | QFrame::Plain);
    c->setLineWidth(1);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(pal);
    c->setAutoFillBackground(true);
    return c;
}

// In the window-text colour: black under the usual colours, light under a dark colour scheme.
QFrame* outline(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* c = place(new QFrame(parent), QLatin1String(name), l, t, w, h);
    c->setFrameStyle(QFrame::Box | QFrame::Plain);
    c->setLineWidth(2);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return c;
}

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption)
{
    return place(new FormFrame(QString::fromLatin1(caption), parent), QLatin1String(name), l, t, w, h);
}

QPushButton* button(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption)
{
    return place(new QPushButton(QString::fromLatin1(caption), parent), QLatin1String(name), l, t, w, h);
}

PictureBox* pictureBox(QWidget* parent, const QString& name, int l, int t, int w, int h, bool border)
{
    auto* c = new PictureBox(parent);
    c->setObjectName(name);
    c->setTwips(l, t, w, h);
    c->setBorder(border);
    return c;
}

// A picture source: hidden, sized to its picture, which is drawn when it is first asked for.
PictureBox* source(QWidget* parent, const char* name, Pic pic)
{
    const QSize size = pictureSize(pic);
    PictureBox* c = pictureBox(parent, QLatin1String(name), 0, 0, toTwips(size.width()), toTwips(size.height()), false);
    c->setPicture(pic);
    c->hide();
    return c;
}

QMenu* barMenu(QMenuBar& bar, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromLatin1(caption), &bar);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction* action(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}
