#pragma once
// The Options menu commands.

class QAction;
class QMenu;
class QWidget;

struct OptionsMenu
{
    QMenu* options = nullptr;
    QAction* autoplace = nullptr;
    QAction* instant = nullptr;
    QAction* metric = nullptr;
    QAction* curr120 = nullptr;
};

// The box that follows the flip comes over window.
void autoplace_Click(OptionsMenu& menu, QWidget& window);
void instant_Click(OptionsMenu& menu);
// The units change in the attribute panel and in the totals, which follow the options.
void metric_Click(OptionsMenu& menu);
void curr120_Click(OptionsMenu& menu);
