/*
 * Rearranges rack slots through a whole bottom-up order applied in one pass. moveSlot builds such
 * an order and hands it to applyOrder, which checks it, permutes the slots and carries the
 * selection along. insertItem takes another path: placeItem adds the item, then a rotation brings
 * it down to its index.
 */
#include "core/editing/reorder.h"

#include <algorithm>

bool isValidOrder(const RackState& rack, const std::vector<int>& order)
{
    if (int(order.size()) != rack.slotCount)
        return false;
    std::vector<bool> seen(order.size(), false);
    for (int from : order)
    {
        // The range test must come before seen is indexed. As the sizes match, no repeat also
        // means that no slot is missing.
        if (from < 0 || from >= rack.slotCount || seen[from])
            return false;
        seen[from] = true;
    }
    return true;
}

bool isIdentityOrder(const std::vector<int>& order)
{
    for (int k = 0; k < int(order.size()); ++k)
        if (order[k] != k)
            return false;
    return true;
}

std::vector<int> inverseOrder(const std::vector<int>& order)
{
    std::vector<int> inverse(order.size());
    for (int k = 0; k < int(order.size()); ++k)
        inverse[order[k]] = k;
    return inverse;
}

bool applyOrder(RackState& rack, const std::vector<int>& order)
{
    if (!isValidOrder(rack, order) || isIdentityOrder(order))
        return false;
    // Without the copy, later slots would read entries that are already overwritten.
    const auto before = rack.slots;
    for (int k = 0; k < rack.slotCount; ++k)
        rack.slots[k] = before[order[k]];
    // order maps new places to old ones, so the selection needs the inverse: under {1, 2, 0} a
    // selected slot 0 becomes 2.
    if (rack.selectedSlot >= 0 && rack.selectedSlot < rack.slotCount)
        rack.selectedSlot = int16_t(inverseOrder(order)[rack.selectedSlot]);
    rack.modified = true;
    return true;
}

bool moveSlot(RackState& rack, int from, int to)
{
    if (from < 0 || to < 0 || from >= rack.slotCount || to >= rack.slotCount || from == to)
        return false;
    std::vector<int> order(rack.slotCount);
    for (int k = 0; k < rack.slotCount; ++k)
        order[k] = k;
    // Of four slots, moving 0 to 2 gives {1, 2, 0, 3} and moving 2 to 0 gives {2, 0, 1, 3}.
    if (from < to)
        std::rotate(order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
    else
        std::rotate(order.begin() + to, order.begin() + from, order.begin() + from + 1);
    return applyOrder(rack, order);
}

int moveTarget(int from, int index)
{
    return index > from ? index - 1 : index;
}

AddCheck insertItem(RackState& rack, const Catalog& catalog, int16_t itemType, int16_t subItem, int index)
{
    const AddCheck check = checkAdd(rack, catalog, itemType, subItem);
    if (check != AddCheck::Ok)
        return check;
    const int top = rack.slotCount;
    const int16_t selected = rack.selectedSlot;
    placeItem(rack, catalog, RackSlot{itemType, subItem});
    index = std::clamp(index, 0, top);
    std::rotate(rack.slots.begin() + index, rack.slots.begin() + top, rack.slots.begin() + top + 1);
    // A selection at or past the old top designated no item and is not raised here.
    if (selected >= index && selected < top)
        rack.selectedSlot = int16_t(selected + 1);
    return check;
}
