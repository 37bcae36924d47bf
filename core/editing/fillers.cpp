/*
 * Works out the fewest plates for every gap size from 0 up to freeU, backs off to the largest gap
 * the item limit permits, then reads the plates back out of the table.
 */
#include "core/editing/fillers.h"

#include <algorithm>
#include <climits>

FillerPlan fillerPlan(const Catalog& catalog, int freeU, int slotCount)
{
    freeU = std::max(freeU, 0);
    const int platesAllowed = std::max(maxItems - slotCount, 0);

    // fewest[u]: the fewest plates that cover exactly u units; last[u]: the plate that ends them.
    std::vector<int> fewest(freeU + 1, INT_MAX);
    std::vector<int16_t> last(freeU + 1, -1);
    fewest[0] = 0;
    const int models = modelCount(catalog, Filler);
    for (int u = 1; u <= freeU; ++u)
        for (int16_t sub = 0; sub < models; ++sub)
        {
            const int h = item(catalog, Filler, sub).heightU;
            // Taking the tallest plate first could waste plates: with heights 1, 3 and 4, a gap of
            // 6 would get 4+1+1, but the table finds 3+3. The INT_MAX test keeps the + 1 from
            // overflowing on a size no plates can make.
            if (h > 0 && h <= u && fewest[u - h] != INT_MAX && fewest[u - h] + 1 < fewest[u])
            {
                fewest[u] = fewest[u - h] + 1;
                last[u] = sub;
            }
        }

    int covered = freeU;
    // This also steps past sizes that no plates can make; fewest[0] is 0, so covered stops there
    // at the latest.
    while (covered > 0 && fewest[covered] > platesAllowed)
        --covered;

    FillerPlan plan;
    plan.leftOpenU = freeU - covered;
    for (int u = covered; u > 0; u -= item(catalog, Filler, last[u]).heightU)
        plan.fillers.push_back(RackSlot{Filler, last[u]});
    std::stable_sort(
        plan.fillers.begin(), plan.fillers.end(),
        [&](RackSlot a, RackSlot b)
        { return item(catalog, a.itemType, a.subItem).heightU > item(catalog, b.itemType, b.subItem).heightU; });
    return plan;
}

FillerPlan fillerPlan(const Catalog& catalog, const RackState& rack)
{
    return fillerPlan(catalog, rack.freeU, rack.slotCount);
}
