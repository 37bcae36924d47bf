#pragma once
// The colours of the controls. A control that shows the desktop's colours takes them from the
// palette, and a caption in a colour of the layout's own keeps that colour only where it can be
// read on what lies behind it: under a dark colour scheme it turns to a light shade of the same
// hue. Printed and exported pages are paper: dark text on white, whatever the desktop's colours.

#include <QColor>
#include <QPalette>

class QWidget;

// True when light text reads better on the ground than dark text: it has the greater contrast
// there, as the web's accessibility guidelines measure contrast (WCAG 2.1).
bool isDarkGround(const QColor& ground);

// The colour itself on a light ground; on a dark ground, the colour if it reads there, else the
// darkest shade of its hue, lighter than the colour, that reads: one with a contrast of at least
// 4.5:1, the least the guidelines ask of text.
QColor readableOn(const QColor& colour, const QColor& ground);

// Gives the caption the colour, readable on the window colour of its palette (what its parent
// shows behind it), now and after every change of the palette.
void setCaptionColour(QWidget* caption, const QColor& colour);
// The caption's text in its palette's window-text colour again, as every other text.
void followWindowText(QWidget* caption);

// The palette of a printed or exported page.
QPalette paperPalette();
