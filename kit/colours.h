#pragma once
// Colours set on single controls, as the layouts give them.

#include <QColor>
#include <QPalette>
#include <QWidget>

// The colour of a control's text (a label's caption, a frame's line).
inline void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}
