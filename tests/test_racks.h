#pragma once
// Racks for the core tests: built through the real add, and compared field by field.

#include "core/catalog/rack.h"

#include <gtest/gtest.h>

#include <vector>

// A rack of the given size (0: none chosen) with the slots added bottom first; the slots must fit.
inline RackState rackOf(const Catalog& catalog, int sizeU, const std::vector<RackSlot>& slots)
{
    RackState rack;
    if (sizeU)
        chooseRack(rack, int16_t(sizeU));
    for (RackSlot s : slots)
        EXPECT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok) << "the rack must be buildable";
    return rack;
}

inline std::vector<std::pair<int, int>> slotList(const RackState& rack)
{
    std::vector<std::pair<int, int>> list;
    for (int i = 0; i < rack.slotCount; ++i)
        list.emplace_back(rack.slots[i].itemType, rack.slots[i].subItem);
    return list;
}

inline void expectSameRack(const RackState& got, const RackState& want)
{
    EXPECT_EQ(slotList(got), slotList(want));
    EXPECT_EQ(got.rackChosen, want.rackChosen);
    EXPECT_EQ(got.rackSizeU, want.rackSizeU);
    EXPECT_EQ(got.freeU, want.freeU);
    EXPECT_EQ(got.slotCount, want.slotCount);
    EXPECT_EQ(got.totalHeightU, want.totalHeightU);
    EXPECT_EQ(got.totalWeightLbs, want.totalWeightLbs);
    EXPECT_EQ(got.totalHeatBtu, want.totalHeatBtu);
    EXPECT_EQ(got.totalAmps120, want.totalAmps120);
    EXPECT_EQ(got.modified, want.modified);
    EXPECT_EQ(got.selectedSlot, want.selectedSlot);
    EXPECT_EQ(got.selectedPoolType, want.selectedPoolType);
    EXPECT_EQ(got.addInProgress, want.addInProgress);
}
