#pragma once
// A picture control: keeps its geometry in twips (read back exactly as set), shows a pixmap
// unscaled from its top-left corner, clipped to the control, and can have a single-line border.
//
// Mouse: clicked() is emitted when the left button is released over the control; a double-click
// is delivered by the toolkit as press, release, press, double-click, release, so it gives
// clicked() for its first click and then doubleClicked() (the release ending the double-click
// emits nothing more). Where the double-click event arrives without a click before it (as from
// QTest::mouseDClick on a widget), clicked() is emitted first, so the order holds there too.
// A draggable picture emits dragStarted() instead once the mouse, held down, has moved the
// platform's drag distance from where it was pressed; that press then gives no click.

#include "kit/pictures.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <optional>

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setTwips(int left, int top, int width, int height);
    void moveTwips(int left, int top);
    void setTwipWidth(int width);
    void setTwipHeight(int height);
    int twipLeft() const { return left_; }
    int twipTop() const { return top_; }
    int twipWidth() const { return width_; }
    int twipHeight() const { return height_; }

    void setPixmap(const QPixmap& pixmap);
    // Shows the picture, drawn when it is first painted or asked for.
    void setPicture(Pic pic);
    // Shows what another control shows: the same pixmap, and the same picture of ours.
    void setShownPicture(const ShownPicture& shown);
    ShownPicture shownPicture() const { return {pixmap(), picture_}; }
    const QPixmap& pixmap() const;
    void clearPixmap();

    void setBorder(bool on);
    bool hasBorder() const { return border_; }

    // Without a background colour (the default) the container shows through where no picture is.
    void setBackground(const QColor& colour);
    QColor background() const { return background_; }

    // The selected state a screen reader reads (the chosen type, the selected slot); a change is
    // announced to it. Pictures that can take the keyboard focus draw a dotted focus mark inside
    // their border while they have it.
    void setSelected(bool on);
    bool isSelected() const { return selected_; }

    void setDraggable(bool on) { draggable_ = on; }

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyGeometry();

    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    mutable QPixmap pixmap_;
    std::optional<Pic> picture_; // the picture of ours shown, drawn into pixmap_ on first use
    bool border_ = false;
    QColor background_;
    bool selected_ = false;
    bool pressed_ = false;
    bool draggable_ = false;
    QPoint pressedAt_;
    bool inDoubleClick_ = false;
    QElapsedTimer sinceClick_; // since the last clicked(), to tell whether a double-click's first click came
};

// The keyboard focus mark of the program's own controls: a dotted line, black on white so that it
// shows on any picture, along the inside of r.
void drawFocusMark(QPainter& p, const QRect& r);
