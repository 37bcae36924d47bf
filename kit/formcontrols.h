#pragma once
// The controls of a form as the main window's areas build them: each named as in the window
// layout (its objectName) and placed on its parent at the layout's position in twips.

#include "kit/pictures.h"

#include <QString>

class PictureBox;
class QAction;
class QColor;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

// Names the widget and places it at the layout's position.
QWidget* placeControl(QWidget* widget, const QString& name, int left, int top, int width, int height);
template <typename W> W* place(W* widget, const QString& name, int left, int top, int width, int height)
{
    placeControl(widget, name, left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h, const QString& text);
// "Corsant" or "Rack Configuration Items", in the layouts' Arial and its colour (a light shade of
// it under a dark colour scheme).
QLabel* headingLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text, qreal pointSize,
                     bool italic, const QColor& colour, Qt::Alignment alignment);
// The regular-weight, right-aligned caption of an attribute or totals field.
QLabel* fieldLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text);
// A field only the program writes. Its ground and text are the palette's, as in every text field
// (white and black under the usual colours).
QLineEdit* readOnlyField(QWidget* parent, const char* name, int l, int t, int w, int h, bool bold = false);
// The "Items" and "Your Rack" titles: white on black, centred, with a border.
QLabel* titleLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text);
// In the window-text colour: black under the usual colours, light under a dark colour scheme.
QFrame* outline(QWidget* parent, const char* name, int l, int t, int w, int h);
// A frame as on a form, its caption on its top border (FormFrame).
QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption);
QPushButton* button(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption);
PictureBox* pictureBox(QWidget* parent, const QString& name, int l, int t, int w, int h, bool border);
// A picture source: hidden, sized to its picture, which is drawn when it is first asked for.
PictureBox* source(QWidget* parent, const char* name, Pic pic);

// A menu of the menu bar named as in the layout, not yet in its place there: the main window adds
// the menus in their order (QMenu::menuAction).
QMenu* barMenu(QMenuBar& bar, const char* name, const char* caption);
// A menu entry named as in the layout.
QAction* action(QMenu* menu, const char* name, const char* caption);
QAction* separator(QMenu* menu, const char* name);
