#pragma once
// The main window for keyboard and screen-reader users, on top of its mouse behaviour.
//
// Keyboard: the Available Items and the rack's item pictures are one Tab stop each, the picture
// of the selected type or slot; the keys act as the mouse does there (Up/Down select, Left/Right
// step the models, Enter adds; in the rack Delete deletes and Ctrl+Up/Ctrl+Down move). The
// arrow keys move the focus among the rack-size options without choosing; Space chooses.
//
// Screen reader: every control has a name, each field is linked to its caption, and the pictures
// are named after what they show (describePool, describeRack), carrying the selected state of
// the chosen type and the selected slot.

#include <QRadioButton>

class QAction;
class QPushButton;
class QWidget;
struct ItemBrowser;
struct RackArea;

// A rack-size option: its caption is a label of its own, so the toolkit's focus mark (drawn about
// the text) has nothing to surround; this one draws a mark about the option while it has the focus.
class SizeOption : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The names, captions, Tab order and keys of the item browser and the rack area; run once by the
// main window's constructor.
void installAccess(ItemBrowser& b, RackArea& r);

// Registers the accessible interfaces of the program's own widgets (pictures, the report text,
// the secondary windows). Safe to run any number of times.
void useAccessibleInterfaces();

// Renames the Available Items pictures and the bulb after what they show, marks the chosen type
// selected and makes its picture the Tab stop (the keyboard focus follows it there).
void describePool(ItemBrowser& b);
// The same for the rack picture and the item pictures in the rack.
void describeRack(RackArea& r);

// Tells a screen reader that a checkable menu entry changed its tick.
void announceCheck(QAction* entry);

// Lets a window show its focus mark from the moment it opens, not only after the first Tab.
void showFocusFromStart(QWidget& window);

// The keys of a window with one default button: Return, Enter and Escape press it, wherever the
// focus is in the window (Space presses the button with the focus).
void useDialogKeys(QWidget& window, QPushButton& defaultButton);
