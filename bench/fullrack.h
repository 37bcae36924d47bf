#pragma once
// The rack every benchmark works on: a 44U rack holding the maximum of 20 items (43U), a mix that
// makes the checks fire, needs stepping through models on a replay and fills every report row.

#include "core/catalog/rack.h"

#include <array>

constexpr int16_t fullRackSizeU = 44;

// Bottom up.
constexpr std::array<RackSlot, maxItems> fullRackSlots{{
    {Ups, 2},           // 1400 (120V), 3U
    {Server, 0},        // XP4, 8U
    {Server, 3},        // XS, 8U
    {SwitchBox, 1},     // 8-port
    {SwitchBox, 0},     // 4-port
    {KeyboardTray, 0},  // 1U
    {MonitorAlcove, 0}, // 8U
    {Filler, 3},        // then thirteen 1U fillers
    {Filler, 3},        {Filler, 3}, {Filler, 3}, {Filler, 3}, {Filler, 3}, {Filler, 3},
    {Filler, 3},        {Filler, 3}, {Filler, 3}, {Filler, 3}, {Filler, 3}, {Filler, 3},
}};

// Fills the rack model directly (no window), as the replay of the rack file would.
inline void buildFullRack(RackState& rack, const Catalog& catalog)
{
    clear(rack);
    chooseRack(rack, fullRackSizeU);
    for (const RackSlot& s : fullRackSlots)
        addItem(rack, catalog, s.itemType, s.subItem);
}
