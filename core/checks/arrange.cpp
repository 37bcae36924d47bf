/*
 * Sorts slot indexes into three groups by type, orders each by weight and joins them; the rack
 * itself is not touched.
 */
#include "core/checks/arrange.h"

#include <algorithm>

std::vector<int> arrangeOrder(const Catalog& catalog, const RackState& rack)
{
    const auto typeOf = [&](int i) { return rack.slots[i].itemType; };
    const auto weightOf = [&](int i) { return item(catalog, rack.slots[i].itemType, rack.slots[i].subItem).weightLbs; };
    const auto heavierFirst = [&](int a, int b) { return weightOf(a) > weightOf(b); };

    bool hasMonitor = false;
    // Must be known before the split, because trays are held apart only when there is an alcove to
    // put them under; otherwise they sort by weight with the rest.
    for (int i = 0; i < rack.slotCount; ++i)
        hasMonitor = hasMonitor || typeOf(i) == MonitorAlcove;

    std::vector<int> ups, keyboards, rest;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        if (typeOf(i) == Ups)
            ups.push_back(i);
        else if (typeOf(i) == KeyboardTray && hasMonitor)
            keyboards.push_back(i);
        else
            rest.push_back(i);
    }
    std::stable_sort(ups.begin(), ups.end(), heavierFirst);
    std::stable_sort(keyboards.begin(), keyboards.end(), heavierFirst);
    std::stable_sort(rest.begin(), rest.end(), heavierFirst);

    // Below the lowest monitor alcove, every keyboard tray is also below the topmost one.
    const auto monitor = std::find_if(rest.begin(), rest.end(), [&](int i) { return typeOf(i) == MonitorAlcove; });
    // Without an alcove, monitor is rest.end() and keyboards is empty, so nothing is inserted.
    rest.insert(monitor, keyboards.begin(), keyboards.end());

    ups.insert(ups.end(), rest.begin(), rest.end());
    return ups;
}
