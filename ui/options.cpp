/*
 * Carries out the option commands: each flips a flag in the shared program() options and the
 * entry's check mark, and the two that affect displayed figures then rewrite the item attributes
 * and rack totals.
 */
#include "ui/options.h"

#include "catalog/program.h"
#include "core/editing/texts.h"
#include "ui/access.h"
#include "ui/browser.h"
#include "ui/messagebox.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QLineEdit>

namespace
{
// Flips an option and makes its check mark agree with it.
void flip(bool& flag, QAction* entry)
{
    flag = !flag;
    // setChecked has no effect on an entry that is not checkable, so this comes first. The mark is
    // set from the flag, whatever the click itself did to it.
    entry->setCheckable(true);
    entry->setChecked(flag);
    announceCheck(entry);
}
} // namespace

void autoplace_Click(RackMain& w)
{
    flip(program().options.autoPlace, w.autoplace);
    ask(autoplaceMessage());
}

void instant_Click(RackMain& w)
{
    flip(program().options.instantMove, w.instant);
}

void metric_Click(RackMain& w)
{
    flip(program().options.metricUnits, w.metric);
    showItemAttributes(w);
    showRackTotals(w);
}

void curr120_Click(RackMain& w)
{
    flip(program().options.currentAt120V, w.curr120);
    showItemAttributes(w);
    showRackTotals(w);
}

void showRackTotals(RackMain& w)
{
    const Program& p = program();
    const TotalsTexts texts = totalsTexts(p.rack, p.options);
    w.AmpsTextTot->setText(QString::fromStdString(texts.amps));
    w.BtusTextTot->setText(QString::fromStdString(texts.heat));
    w.HeightTextTot->setText(QString::fromStdString(texts.height));
    w.WeightTextTot->setText(QString::fromStdString(texts.weight));
}
