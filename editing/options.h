#pragma once
// The Options menu: its four entries, each flipping one option and ticked while it is on.

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;

class OptionsMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menu on the menu bar; the main window puts it in its place there (menuAction).
    explicit OptionsMenu(QMenuBar& bar);
    QAction* menuAction() const;

    // The box that follows the flip comes over the menu's window.
    void autoplace_Click();
    void instant_Click();
    // The units change in the attribute panel and in the totals, which follow the options.
    void metric_Click();
    void curr120_Click();

    // Ticks the entries as program().options has them.
    void showOptions();
    // Instant Move's entry: the rack file's replay turns the option on and off again through it.
    QAction* instantMoveAction() const { return instant; }

private:
    QMenu* options = nullptr;
    QAction* autoplace = nullptr;
    QAction* instant = nullptr;
    QAction* metric = nullptr;
    QAction* curr120 = nullptr;
};
