#pragma once
// Reordering the rack as one step: a new bottom-up order for all slots at once, moving one slot
// to any position, and inserting a new item between two slots. Totals are sums over the slots, so
// a reorder keeps them as they are; the selection follows the item it designates.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"

#include <vector>

// An order lists, bottom-up, the index each slot had before: after applyOrder, slot k holds what
// slot order[k] held. A valid order is a permutation of 0 .. slotCount - 1.
bool isValidOrder(const RackState& rack, const std::vector<int>& order);
bool isIdentityOrder(const std::vector<int>& order);
// The order that puts the slots back: applyOrder(rack, inverseOrder(order)) undoes applyOrder(rack, order).
std::vector<int> inverseOrder(const std::vector<int>& order);

// Puts the slots in the given order. The totals, freeU and slotCount stay exactly as they are; a
// selection that designates an item moves with it, one past the end stays where it is. Sets
// modified, as a move does. An order that is not valid, or that leaves every slot in its place,
// changes nothing at all. True when the order of the rack changed.
bool applyOrder(RackState& rack, const std::vector<int>& order);

// Moves the item in slot `from` to slot `to` (both below slotCount), the items in between
// shifting by one: the same rack as |to - from| single moves up or down. The selection follows
// the item it designates (so a moved selected item stays selected). False, and nothing changes,
// when either index is outside the rack or they are equal.
bool moveSlot(RackState& rack, int from, int to);
// The slot an item in slot `from` ends in when it is put back at the insertion index `index`
// (0 .. slotCount, between slots index - 1 and index): the index itself below the item, one
// less above it, since the item leaves its own place.
int moveTarget(int from, int index);

// Adds a model at insertion index `index` (clamped to 0 .. slotCount; slotCount is on top)
// instead of on top: the same refusals as addItem (add in progress, 20 items, no rack, no room),
// and the same change to the totals, freeU, slotCount and modified. The items from `index` up
// rise by one slot, and a selection that designates one of them follows it, so at slotCount
// this is addItem exactly.
AddCheck insertItem(RackState& rack, const Catalog& catalog, int16_t itemType, int16_t subItem, int index);
