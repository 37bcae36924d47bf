#pragma once
// Filling the free rack units with filler plates: the fewest plates the catalog's fillers allow,
// within the 20 items a rack holds.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"

#include <vector>

struct FillerPlan
{
    // The filler models to add, in the order they are added (each on top of the one before):
    // the tallest first, so the largest plates sit at the bottom of the gap.
    std::vector<RackSlot> fillers;
    // The free units no plate covers because the rack would otherwise pass 20 items.
    int leftOpenU = 0;
};

// The plates for freeU free units in a rack already holding slotCount items. The fillers are the
// catalog's models of the Filler type, told apart by their height. When the item limit leaves
// too few plates to close the gap, the plan covers as many units as the plates allowed can, with
// the fewest of them.
FillerPlan fillerPlan(const Catalog& catalog, int freeU, int slotCount);
FillerPlan fillerPlan(const Catalog& catalog, const RackState& rack);
