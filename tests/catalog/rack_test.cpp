/*
 * Exercises the rack model: when an item may be added, and how totals, free space and the modified
 * flag follow adds, swaps, deletes and clearing. Tests start with a filled catalog and a rack
 * whose size is not chosen yet, so most call chooseRack first.
 */
#include "core/catalog/rack.h"

#include <gtest/gtest.h>

class RackModel : public ::testing::Test
{
protected:
    void SetUp() override { fill(catalog); }

    // The invariants are checked after refused adds too, so a refusal that left totals half
    // changed would show.
    void add(int type, int sub, AddCheck expected = AddCheck::Ok)
    {
        EXPECT_EQ(addItem(rack, catalog, int16_t(type), int16_t(sub)), expected);
        EXPECT_EQ(checkInvariants(rack, catalog), "");
    }

    Catalog catalog;
    RackState rack;
};

TEST_F(RackModel, NothingFitsWithoutARack)
{
    add(Filler, 3, AddCheck::NoRack);
    EXPECT_EQ(rack.slotCount, 0);
    EXPECT_FALSE(rack.modified);
}

// Twenty 1U fillers leave 24U of 44 free, so the next refusal comes from the item limit and not
// from lack of space.
TEST_F(RackModel, TwentyItemsAtMostWhateverTheSpace)
{
    chooseRack(rack, 44);
    for (int i = 0; i < maxItems; ++i)
        add(Filler, 3);
    EXPECT_EQ(rack.slotCount, 20);
    EXPECT_EQ(rack.freeU, 24);
    add(Filler, 3, AddCheck::Full);
    EXPECT_EQ(rack.slotCount, 20);
}

// Five 8U servers leave 4U: another server and a 5U UPS are refused, a 3U filler fits and leaves
// 1U.
TEST_F(RackModel, FreeSpaceRule)
{
    chooseRack(rack, 44);
    for (int i = 0; i < 5; ++i)
        add(Server, 0);
    add(Server, 0, AddCheck::NoRoom);
    add(Ups, 0, AddCheck::NoRoom); // 5U into 4 free
    add(Server, 0, AddCheck::NoRoom);
    add(Filler, 1);
    EXPECT_EQ(rack.freeU, 1);

    // Three 8U servers fill 24U exactly, so a free space of 0 is valid.
    RackState small;
    chooseRack(small, 24);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(addItem(small, catalog, Server, 3), AddCheck::Ok);
    EXPECT_EQ(small.freeU, 0);
    EXPECT_EQ(addItem(small, catalog, Filler, 3), AddCheck::NoRoom);
}

// Fixes the order of the tests in checkAdd. No rack is chosen here, yet the add in progress and
// then the full rack are reported first.
TEST_F(RackModel, AnAddInProgressComesFirst)
{
    rack.addInProgress = true;
    EXPECT_EQ(checkAdd(rack, catalog, Server, 0), AddCheck::InProgress);
    rack.addInProgress = false;
    rack.slotCount = 20;
    EXPECT_EQ(checkAdd(rack, catalog, Server, 0), AddCheck::Full); // before the no-rack test
}

// 14 times 3608 BTU is 50512, above the signed 16-bit limit of 32767, while 14 times 3U still fits
// in 44U.
TEST_F(RackModel, HeatTotalPassesSixteenBits)
{
    chooseRack(rack, 44);
    for (int i = 0; i < 14; ++i)
        add(Ups, 2);
    EXPECT_EQ(rack.totalHeatBtu, 50512);
    EXPECT_EQ(rack.totalHeightU, 42);
    EXPECT_EQ(rack.totalWeightLbs, 14 * 61);
}

TEST_F(RackModel, DeleteAndSwapKeepTotalsAndSetModified)
{
    chooseRack(rack, 44);
    add(Server, 0);
    add(KeyboardTray, 0);
    add(Ups, 2);
    markSaved(rack);

    // Two swaps restore the order, but the flag stays set.
    swapItems(rack, 1, 2);
    EXPECT_EQ(rack.slots[1].itemType, Ups);
    EXPECT_EQ(rack.slots[2].itemType, KeyboardTray);
    swapItems(rack, 1, 2);
    EXPECT_EQ(rack.slots[1].itemType, KeyboardTray);
    EXPECT_TRUE(rack.modified); // the file keeps the order, so moves are changes

    markSaved(rack);
    swapItems(rack, 1, 5); // past the end: nothing
    EXPECT_FALSE(rack.modified);

    deleteItem(rack, catalog, 0);
    EXPECT_EQ(checkInvariants(rack, catalog), "");
    EXPECT_EQ(rack.slotCount, 2);
    EXPECT_EQ(rack.slots[0].itemType, KeyboardTray);
    EXPECT_EQ(rack.slots[1].itemType, Ups);
    // Only the deleted server drew current. The tray (1U) and the UPS (3U) remain, so 40U of 44
    // are free.
    EXPECT_EQ(rack.totalAmps120, 0);
    EXPECT_EQ(rack.freeU, 40);
    EXPECT_TRUE(rack.modified);

    markSaved(rack);
    deleteItem(rack, catalog, 5); // past the end: nothing
    EXPECT_EQ(rack.slotCount, 2);
    EXPECT_FALSE(rack.modified);
}

// Slot 4 stays selected although the rack is now empty, so code using selectedSlot must compare it
// with slotCount.
TEST_F(RackModel, ClearKeepsSelectionButEmptiesTheRack)
{
    chooseRack(rack, 24);
    add(Server, 0);
    rack.selectedSlot = 4;
    rack.selectedPoolType = Filler;
    clear(rack);
    EXPECT_EQ(checkInvariants(rack, catalog), "");
    EXPECT_EQ(rack.slotCount, 0);
    EXPECT_EQ(rack.rackSizeU, 0);
    EXPECT_EQ(rack.freeU, 0);
    EXPECT_FALSE(rack.rackChosen);
    EXPECT_FALSE(rack.modified);
    EXPECT_EQ(rack.totalHeatBtu, 0);
    EXPECT_EQ(rack.selectedSlot, 4);
    EXPECT_EQ(rack.selectedPoolType, Filler);
}

TEST_F(RackModel, ChoosingTheSameSizeAgainChangesNothing)
{
    chooseRack(rack, 24);
    chooseRack(rack, 24);
    EXPECT_TRUE(rack.rackChosen);
    EXPECT_EQ(rack.freeU, 24);
}

TEST_F(RackModel, SlotLabel)
{
    chooseRack(rack, 44);
    add(SwitchBox, 1);
    EXPECT_EQ(slotLabel(catalog, rack, 0), "8-Port Switch Box, P/N: 58771005-08");
    EXPECT_TRUE(rack.modified);
}
