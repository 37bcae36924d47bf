#include "kit/picturebox.h"

#include "kit/pictures.h"
#include "kit/twips.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleHints>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::applyGeometry()
{
    setGeometry(twipRect(left_, top_, width_, height_));
}

void PictureBox::setTwips(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

void PictureBox::moveTwips(int left, int top)
{
    left_ = left;
    top_ = top;
    applyGeometry();
}

void PictureBox::setTwipWidth(int width)
{
    width_ = width;
    applyGeometry();
}

void PictureBox::setTwipHeight(int height)
{
    height_ = height;
    applyGeometry();
}

void PictureBox::setPixmap(const QPixmap& pixmap)
{
    setShownPicture({pixmap, std::nullopt});
}

void PictureBox::setPicture(Pic pic)
{
    setShownPicture({QPixmap(), pic});
}

void PictureBox::setShownPicture(const ShownPicture& shown)
{
    pixmap_ = shown.pixmap;
    picture_ = shown.pic;
    update();
}

const QPixmap& PictureBox::pixmap() const
{
    if (picture_ && pixmap_.isNull())
        pixmap_ = picture(*picture_);
    return pixmap_;
}

void PictureBox::clearPixmap()
{
    setShownPicture({});
}

void PictureBox::setBorder(bool on)
{
    if (border_ == on)
        return;
    border_ = on;
    update();
}

void PictureBox::setBackground(const QColor& colour)
{
    background_ = colour;
    update();
}

void PictureBox::setSelected(bool on)
{
    if (selected_ == on)
        return;
    selected_ = on;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // And as a change of its list's selection: the picture alone selected, or no longer.
    QAccessibleEvent selection(this, on ? QAccessible::Selection : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&selection);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isValid())
        p.fillRect(rect(), background_);
    // The picture sits inside the border, as in a bordered picture control.
    const int inset = border_ ? 1 : 0;
    const QRect inside = rect().adjusted(inset, inset, -inset, -inset);
    if (!pixmap().isNull())
    {
        p.setClipRect(inside);
        // Printed, a picture of ours is drawn at the printer's fineness (4 pixels a screen pixel,
        // 384 a printed inch), and goes to the page without loss.
        const std::optional<Pic> pic = picture_;
        if (pic && p.paintEngine() != nullptr && p.paintEngine()->type() == QPaintEngine::Pdf)
        {
            p.setRenderHint(QPainter::LosslessImageRendering);
            p.drawPixmap(inside.topLeft(), printedPicture(*pic));
        }
        else
        {
            p.drawPixmap(inside.topLeft(), pixmap_);
        }
        p.setClipping(false);
    }
    if (border_)
    {
        // Black under the usual colours; light under a dark colour scheme, where black would vanish.
        p.setPen(QPen(palette().color(QPalette::WindowText), 0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus())
    {
        // Inside the border, and one pixel further in where the picture is tall enough.
        const int in = inset + (height() >= 12 ? 1 : 0);
        drawFocusMark(p, rect().adjusted(in, in, -in, -in));
    }
}

void drawFocusMark(QPainter& p, const QRect& r)
{
    const QRect mark = r.adjusted(0, 0, -1, -1);
    p.setPen(QPen(Qt::white, 0));
    p.drawRect(mark);
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(mark);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        pressed_ = true;
        inDoubleClick_ = false;
        pressedAt_ = event->position().toPoint();
    }
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!draggable_ || !pressed_ || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    pressed_ = false;
    emit dragStarted();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (inDoubleClick_)
    {
        inDoubleClick_ = false;
        return;
    }
    if (wasPressed && rect().contains(event->position().toPoint()))
    {
        sinceClick_.start();
        emit clicked();
    }
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    inDoubleClick_ = true;
    // A double-click whose first click did not arrive as a press and release of its own (some
    // input paths deliver the double-click alone) still performs that click first.
    const bool firstClickSeen =
        sinceClick_.isValid() && sinceClick_.elapsed() <= QGuiApplication::styleHints()->mouseDoubleClickInterval();
    sinceClick_.invalidate();
    if (!firstClickSeen)
        emit clicked();
    emit doubleClicked();
}
