#include "editing/options.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/texts.h"
#include "kit/access.h"
#include "kit/messagebox.h"

#include <QAction>

namespace
{
// Flips an option and makes its check mark agree with it.
void flip(bool& flag, QAction* entry)
{
    flag = !flag;
    entry->setCheckable(true);
    entry->setChecked(flag);
    announceCheck(entry);
}
} // namespace

void autoplace_Click(OptionsMenu& menu, QWidget& window)
{
    flip(program().options.autoPlace, menu.autoplace);
    ask(autoplaceMessage(), &window);
}

void instant_Click(OptionsMenu& menu)
{
    flip(program().options.instantMove, menu.instant);
}

void metric_Click(OptionsMenu& menu)
{
    flip(program().options.metricUnits, menu.metric);
    emit rackModel().optionsChanged();
}

void curr120_Click(OptionsMenu& menu)
{
    flip(program().options.currentAt120V, menu.curr120);
    emit rackModel().optionsChanged();
}
