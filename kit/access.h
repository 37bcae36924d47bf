#pragma once
// The program's windows for keyboard and screen-reader users: the accessible interfaces of the
// kit's pictures (alone, or as the items of a list) and of the secondary windows, focus marks
// from the moment a window opens, the keys of a window with one default button, and the small
// steps the areas name and order their controls with.

#include <QList>
#include <QRadioButton>

#include <functional>
#include <span>

class PictureBox;
class QAbstractButton;
class QKeySequence;
class QAction;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// A rack-size option: its caption is a label of its own, so the toolkit's focus mark (drawn about
// the text) has nothing to surround; this one draws a mark about the option while it has the focus.
// The arrow keys move the focus to the next enabled option of its frame, in the order they were
// made, without choosing; Space chooses.
class SizeOption : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Registers the accessible interfaces of the pictures and the secondary windows. Safe to run any
// number of times.
void useAccessibleInterfaces();

// Tells a screen reader that a checkable menu entry changed its tick.
void announceCheck(QAction* entry);

// Lets a window show its focus mark from the moment it opens, not only after the first Tab.
void showFocusFromStart(QWidget& window);

// The keys of a window with one default button: Return, Enter and Escape press it, wherever the
// focus is in the window (Space presses the button with the focus); then afterKey runs, if given.
void useDialogKeys(QWidget& window, QPushButton& defaultButton, std::function<void()> afterKey = {});

// Gives the widget the accessible name, announcing it only when it changed.
void nameForScreenReader(QWidget* widget, const QString& name);
// Shows the pictures to a screen reader as the items of a list named name, in their order (those
// hidden left out), with list (the outline round them) as the list and their selected state as
// its selection. Run before the first window is shown.
void showAsList(QWidget* list, std::span<PictureBox* const> items, const QString& name);
// A field named after its caption, which becomes its label for a screen reader.
void captionField(QLabel* label, QWidget* field, const char* name);
// A command of an area: one action, reached by its keys where the focus is on one of pictures.
QAction* pictureCommand(QObject* owner, const char* name, const QString& text, const QList<QKeySequence>& keys,
                        std::span<PictureBox* const> pictures);
// The button triggers the action, and is enabled exactly when the action is.
void reachedByButton(QAbstractButton* button, QAction* action);
// A click on one of the pictures gives it the keyboard focus, after the click's own command
// (connected before this).
void focusOnClick(std::span<PictureBox* const> pictures);
// Makes stop the one Tab stop among pictures; the focus moves there when it was on one of them.
void setTabStop(std::span<PictureBox* const> pictures, PictureBox* stop);
