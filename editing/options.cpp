/*
 * Keeps the check marks of four menu entries in step with the flags in program().options, which
 * hold the real state. A triggered entry flips its flag and takes its mark from it; metric and
 * curr120 then emit optionsChanged, on which the rack area rewrites attributes and totals.
 */
#include "editing/options.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/texts.h"
#include "kit/access.h"
#include "kit/formcontrols.h"
#include "kit/messagebox.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{
// Flips an option and makes its check mark agree with it.
void flip(bool& flag, QAction* entry)
{
    flag = !flag;
    entry->setCheckable(true);
    // Qt toggles a checkable entry before triggered arrives, so the mark is set from the flag, not
    // inverted again.
    entry->setChecked(flag);
    announceCheck(entry);
}
} // namespace

OptionsMenu::OptionsMenu(QMenuBar& bar)
{
    options = barMenu(bar, "options", "&Options");
    autoplace = action(options, "autoplace", "&Autoplace");
    instant = action(options, "instant", "&Instant Move");
    metric = action(options, "metric", "&Metric Units");
    curr120 = action(options, "curr120", "&Current at 120V");
    for (QAction* a : {autoplace, instant, metric, curr120})
        a->setCheckable(true);
    connect(autoplace, &QAction::triggered, this, &OptionsMenu::autoplace_Click);
    connect(instant, &QAction::triggered, this, &OptionsMenu::instant_Click);
    connect(metric, &QAction::triggered, this, &OptionsMenu::metric_Click);
    connect(curr120, &QAction::triggered, this, &OptionsMenu::curr120_Click);
}

QAction* OptionsMenu::menuAction() const
{
    return options->menuAction();
}

void OptionsMenu::showOptions()
{
    // setChecked emits toggled, not triggered, so nothing is flipped here.
    const Options& o = program().options;
    autoplace->setChecked(o.autoPlace);
    instant->setChecked(o.instantMove);
    metric->setChecked(o.metricUnits);
    curr120->setChecked(o.currentAt120V);
}

void OptionsMenu::autoplace_Click()
{
    flip(program().options.autoPlace, autoplace);
    // A menu is a window itself, so the box's owner is reached through its parent.
    ask(autoplaceMessage(), options->parentWidget()->window());
}

void OptionsMenu::instant_Click()
{
    // An add reads this flag once at its start; a glide under way runs on.
    flip(program().options.instantMove, instant);
}

void OptionsMenu::metric_Click()
{
    flip(program().options.metricUnits, metric);
    // Comes after the flip, because listeners read the option afresh.
    emit rackModel().optionsChanged();
}

void OptionsMenu::curr120_Click()
{
    flip(program().options.currentAt120V, curr120);
    emit rackModel().optionsChanged();
}
