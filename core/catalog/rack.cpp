/*
 * Keeps the rack's item list and its running totals in step, so that adds, deletes and capacity
 * tests need no recount of the slots. An add passes checkAdd and then placeItem, either in one go
 * through addItem or as two separate calls; deleteItem takes the same sums back out, using the
 * same catalog row. Adding, deleting or swapping items sets modified, which markSaved and clear
 * reset. checkInvariants recounts everything from the slots and compares the result with the
 * stored totals.
 */
#include "core/catalog/rack.h"

// Expects an empty rack: freeU is set to the full size, and the height of items already in the
// slots is not subtracted.
void chooseRack(RackState& rack, int16_t sizeU)
{
    rack.rackChosen = true;
    rack.rackSizeU = sizeU;
    rack.freeU = sizeU;
}

AddCheck checkAdd(const RackState& rack, const Catalog& catalog, int itemType, int subItem)
{
    if (rack.addInProgress)
        return AddCheck::InProgress;
    if (rack.slotCount >= maxItems)
        return AddCheck::Full;
    if (!rack.rackChosen)
        return AddCheck::NoRack;
    // A rack may be filled exactly: in a 44U rack with 42U used, a 2U item gives Ok and a 3U item
    // gives NoRoom.
    if (rack.totalHeightU + item(catalog, itemType, subItem).heightU > rack.rackSizeU)
        return AddCheck::NoRoom;
    return AddCheck::Ok;
}

void placeItem(RackState& rack, const Catalog& catalog, RackSlot slot)
{
    const CatalogItem& it = item(catalog, slot.itemType, slot.subItem);
    rack.slots[rack.slotCount] = slot;
    rack.totalHeightU = int16_t(rack.totalHeightU + it.heightU);
    rack.totalWeightLbs = int16_t(rack.totalWeightLbs + it.weightLbs);
    rack.totalHeatBtu += it.heatBtu;
    rack.totalAmps120 = int16_t(rack.totalAmps120 + it.amps120);
    rack.freeU = int16_t(rack.freeU - it.heightU);
    ++rack.slotCount;
    rack.modified = true;
}

AddCheck addItem(RackState& rack, const Catalog& catalog, int16_t itemType, int16_t subItem)
{
    AddCheck check = checkAdd(rack, catalog, itemType, subItem);
    if (check == AddCheck::Ok)
        placeItem(rack, catalog, RackSlot{itemType, subItem});
    return check;
}

void deleteItem(RackState& rack, const Catalog& catalog, int index)
{
    if (index < 0 || index >= rack.slotCount)
        return;
    // The catalog row must be looked up before the shift below, which overwrites slots[index] with
    // the item above it.
    const CatalogItem& it = item(catalog, rack.slots[index].itemType, rack.slots[index].subItem);
    rack.totalHeightU = int16_t(rack.totalHeightU - it.heightU);
    rack.totalWeightLbs = int16_t(rack.totalWeightLbs - it.weightLbs);
    rack.totalHeatBtu -= it.heatBtu;
    rack.totalAmps120 = int16_t(rack.totalAmps120 - it.amps120);
    rack.freeU = int16_t(rack.freeU + it.heightU);
    --rack.slotCount;
    // slotCount is already reduced, so the last read is the old top slot: deleting slot 1 of 4
    // copies 2 to 1, then 3 to 2.
    for (int i = index; i < rack.slotCount; ++i)
        rack.slots[i] = rack.slots[i + 1];
    rack.modified = true;
}

void swapItems(RackState& rack, int a, int b)
{
    if (a < 0 || b < 0 || a >= rack.slotCount || b >= rack.slotCount)
        return;
    // The totals are sums over the slots, so a change of order leaves them valid.
    std::swap(rack.slots[a], rack.slots[b]);
    rack.modified = true; // the file keeps the order, so a move is a change
}

void clear(RackState& rack)
{
    rack.slotCount = 0;
    rack.totalHeightU = 0;
    rack.totalWeightLbs = 0;
    rack.totalHeatBtu = 0;
    rack.totalAmps120 = 0;
    rack.rackSizeU = 0;
    rack.freeU = 0;
    rack.rackChosen = false;
    rack.modified = false;
}

void markSaved(RackState& rack)
{
    rack.modified = false;
}

std::string slotLabel(const Catalog& catalog, RackSlot slot)
{
    const CatalogItem& it = item(catalog, slot.itemType, slot.subItem);
    return it.name + ", P/N: " + it.partNumber;
}

std::string slotLabel(const Catalog& catalog, const RackState& rack, int index)
{
    return slotLabel(catalog, rack.slots[index]);
}

std::string checkInvariants(const RackState& rack, const Catalog& catalog)
{
    if (rack.slotCount < 0 || rack.slotCount > maxItems)
        return "slotCount out of range";
    if (rack.slotCount > 0 && !rack.rackChosen)
        return "items without a rack";
    // Only 24 and 44 count as chosen sizes; a cleared rack passes with size 0 and rackChosen
    // false.
    if (rack.rackChosen != (rack.rackSizeU == 24 || rack.rackSizeU == 44))
        return "rackChosen disagrees with rackSizeU";
    // Summed as int, so a 16-bit total that has wrapped shows up as a mismatch.
    int height = 0, weight = 0, heat = 0, amps = 0;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot& s = rack.slots[i];
        if (!isCatalogItem(catalog, s.itemType, s.subItem))
            return "slot " + std::to_string(i) + " names an empty catalog row";
        const CatalogItem& it = item(catalog, s.itemType, s.subItem);
        height += it.heightU;
        weight += it.weightLbs;
        heat += it.heatBtu;
        amps += it.amps120;
    }
    if (height != rack.totalHeightU || height > rack.rackSizeU)
        return "totalHeightU is wrong";
    if (rack.freeU != rack.rackSizeU - rack.totalHeightU)
        return "freeU is wrong";
    if (weight != rack.totalWeightLbs || heat != rack.totalHeatBtu || amps != rack.totalAmps120)
        return "a running total is wrong";
    return {};
}
