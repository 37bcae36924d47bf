/*
 * Plans the filler plates, places them straight into the rack model, then shows the finished scene
 * and records the whole batch as one edit. Redo places the same captured plan again; undo needs
 * only the slot count from before.
 */
#include "editing/rackfill.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/fillers.h"
#include "core/editing/geometry.h"
#include "core/editing/spoken.h"
#include "editing/history.h"
#include "editing/rackediting.h"
#include "kit/messagebox.h"

#include <QString>

#include <string>

bool canFillWithFillers()
{
    const Program& p = program();
    return p.rack.rackChosen && !fillerPlan(p.catalog, p.rack).fillers.empty();
}

void fillWithFillers(RackArea& r)
{
    Program& p = program();
    if (p.rack.addInProgress || !canFillWithFillers())
        return;
    const FillerPlan plan = fillerPlan(p.catalog, p.rack);
    const RackScene before = r.scene();
    const int first = p.rack.slotCount;
    RackScene after = before;
    for (const RackSlot plate : plan.fillers)
    {
        // Read before placeItem raises it, slotCount is the new plate's index: with 5 items, two
        // plates mark slots 5 and 6.
        after.sizing[size_t(p.rack.slotCount)] = SlotSizing::Added;
        placeItem(p.rack, p.catalog, plate);
    }
    r.showScene(after);
    recordEdit(
        r, QStringLiteral("Fill With Fillers"), before,
        [plan](RackState& rack, const Catalog& catalog)
        {
            for (const RackSlot plate : plan.fillers)
                placeItem(rack, catalog, plate);
        },
        [first](RackState& rack, const Catalog& catalog)
        {
            // The plates lie above the earlier items, so deleting from the top down to the old
            // count leaves those in place.
            while (rack.slotCount > first)
                deleteItem(rack, catalog, rack.slotCount - 1);
        });
    say(filledText(int(plan.fillers.size()), p.rack));
    if (plan.leftOpenU > 0)
        ask(box("The rack holds " + std::to_string(maxItems) + " items: " + std::to_string(plan.leftOpenU) +
                    " U are left open.",
                MessageIcon::Information),
            r.window());
}
