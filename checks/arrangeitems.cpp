/*
 * Works out the wanted order and its inverse up front, hands both to reorderRack as the change and
 * its way back, then has the result spoken.
 */
#include "checks/arrangeitems.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/checks/arrange.h"
#include "core/editing/reorder.h"
#include "core/editing/spoken.h"
#include "editing/history.h"

#include <QString>

bool canArrangeItems()
{
    return program().rack.rackChosen && program().rack.slotCount > 0;
}

void arrangeItems(RackArea& r)
{
    if (!canArrangeItems())
        return;
    const std::vector<int> order = arrangeOrder(program().catalog, program().rack);
    const std::vector<int> back = inverseOrder(order);
    // Counts the positions that get a different item: order 0, 2, 1 gives 2.
    int moved = 0;
    for (size_t k = 0; k < order.size(); ++k)
        moved += order[k] != int(k) ? 1 : 0;
    const bool arranged = reorderRack(
        r, QStringLiteral("Arrange Items"), [order](RackState& rack, const Catalog&) { applyOrder(rack, order); },
        [back](RackState& rack, const Catalog&) { applyOrder(rack, back); });
    // A rack already in order is still announced, with a count of 0; a wanted reorder that was not
    // made stays silent.
    if (arranged || moved == 0)
        say(arrangedText(moved));
}
