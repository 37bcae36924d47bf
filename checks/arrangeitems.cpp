#include "checks/arrangeitems.h"

#include "catalog/program.h"
#include "core/checks/arrange.h"
#include "core/editing/reorder.h"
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
    reorderRack(
        r, QStringLiteral("Arrange Items"), [order](RackState& rack, const Catalog&) { applyOrder(rack, order); },
        [back](RackState& rack, const Catalog&) { applyOrder(rack, back); });
}
