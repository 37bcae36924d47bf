/*
 * Checks reordering, moving and inserting rack items directly on RackState, without a window. Most
 * tests build a rack from the catalog, keep a copy, run one operation and compare the whole rack
 * with an expected one, so a change to any compared field shows up. The expected racks for moves
 * and inserts come from the simpler operations swapItems and addItem, which ties the new results
 * to the old ones. Items are followed by their catalog coordinates, which works only while a rack
 * holds no item twice.
 */
#include "core/editing/reorder.h"
#include "tests/test_racks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Items told apart by their catalog coordinates, so each slot of a rack can be followed.
const RackSlot XP4{Server, 0};
const RackSlot XS{Server, 3};
const RackSlot Drawer{StorageDrawer, 1};
const RackSlot Ups1400{Ups, 2};
const RackSlot Ups2200{Ups, 0};
const RackSlot Monitor{MonitorAlcove, 0};
const RackSlot Keyboard{KeyboardTray, 0};
const RackSlot Box4{SwitchBox, 0};
const RackSlot Dat{DatDrawer, 0};
const RackSlot Filler1{Filler, 3};
const RackSlot Filler2{Filler, 2};

// Two copies of the same catalog item count as equal, so this cannot tell them apart.
bool sameSlot(RackSlot a, RackSlot b)
{
    return a.itemType == b.itemType && a.subItem == b.subItem;
}

// The index of an item in a rack whose items are all different.
int indexOf(const RackState& rack, RackSlot slot)
{
    // Only the first slotCount entries are searched; anything stored beyond them is not part of
    // the stack.
    for (int i = 0; i < rack.slotCount; ++i)
        if (sameSlot(rack.slots[i], slot))
            return i;
    return -1;
}

class Reorder : public ::testing::Test
{
protected:
    // Runs before each test body, so sample() and rackOf() find a filled catalog.
    void SetUp() override { fill(catalog); }
    Catalog catalog;
    RackState sample() const { return rackOf(catalog, 44, {XP4, Drawer, Ups1400, Monitor, Keyboard, Box4}); }
};

TEST_F(Reorder, ApplyOrderKeepsTotalsAndTheSelectionFollowsItsItem)
{
    RackState rack = sample();
    markSaved(rack);
    rack.selectedSlot = 1; // the storage drawer
    const RackState before = rack;
    // order[k] is the old slot whose item goes to slot k. Here slot 0 receives old slot 2, and the
    // drawer from old slot 1 lands in slot 4, because order[4] is 1.
    const std::vector<int> order{2, 5, 0, 3, 1, 4};

    ASSERT_TRUE(applyOrder(rack, order));
    for (int k = 0; k < rack.slotCount; ++k)
        EXPECT_TRUE(sameSlot(rack.slots[k], before.slots[order[k]])) << "slot " << k;
    EXPECT_EQ(rack.selectedSlot, 4);
    EXPECT_TRUE(sameSlot(rack.slots[rack.selectedSlot], Drawer));
    EXPECT_TRUE(rack.modified);
    EXPECT_EQ(checkInvariants(rack, catalog), "");

    // Only the order and modified differ from the rack before.
    RackState expected = before;
    // The loop above has already checked the slots, so they are copied here to let the comparison
    // cover the remaining fields.
    expected.slots = rack.slots;
    expected.selectedSlot = 4;
    expected.modified = true;
    expectSameRack(rack, expected);

    // The inverse order puts everything back but modified.
    ASSERT_TRUE(applyOrder(rack, inverseOrder(order)));
    // The inverse is {2, 4, 0, 3, 5, 1}. Its entry 1 is 4, so the selection returns from slot 4 to
    // slot 1. Restoring the order does not make the rack count as saved.
    expected = before;
    expected.modified = true;
    expectSameRack(rack, expected);
}

TEST_F(Reorder, SelectionPastTheEndStaysWhereItIs)
{
    RackState rack = sample();
    // With six items no entry of the order names slot 9, so there is no item to follow.
    rack.selectedSlot = 9;
    ASSERT_TRUE(applyOrder(rack, {5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(rack.selectedSlot, 9);
}

struct OrderCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    std::vector<int> order;
};

class OrdersThatChangeNothing : public Reorder, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(OrdersThatChangeNothing, LeaveTheRackAsItWas)
{
    RackState rack = sample();
    markSaved(rack);
    rack.selectedSlot = 2;
    const RackState before = rack;
    // False means nothing changed, for an identity order as well as for an invalid one; the
    // modified flag must stay clear too.
    EXPECT_FALSE(applyOrder(rack, GetParam().order));
    expectSameRack(rack, before);
}

// A valid order for the six items names each of 0 to 5 exactly once. Every bad order except Empty
// begins with 1, so applying even its first entry would change slot 0 and be noticed.
INSTANTIATE_TEST_SUITE_P(Table, OrdersThatChangeNothing,
                         ::testing::Values(OrderCase{"Identity", {0, 1, 2, 3, 4, 5}},
                                           OrderCase{"TooShort", {1, 0, 2, 3, 4}},
                                           OrderCase{"TooLong", {1, 0, 2, 3, 4, 5, 6}}, OrderCase{"Empty", {}},
                                           OrderCase{"RepeatsASlot", {1, 1, 2, 3, 4, 5}},
                                           OrderCase{"PastTheTop", {1, 0, 2, 3, 4, 6}},
                                           OrderCase{"Negative", {1, 0, 2, 3, 4, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reorder, ValidityAndIdentityOfOrders)
{
    const RackState rack = sample();
    EXPECT_TRUE(isValidOrder(rack, {5, 4, 3, 2, 1, 0}));
    // A proper permutation of three, but the rack has six items.
    EXPECT_FALSE(isValidOrder(rack, {0, 1, 2}));
    EXPECT_TRUE(isIdentityOrder({0, 1, 2}));
    // No entry is out of place in an empty order, so it counts as identity.
    EXPECT_TRUE(isIdentityOrder({}));
    EXPECT_FALSE(isIdentityOrder({0, 2, 1}));
    // Old slot 2 went to 0, 0 to 1 and 1 to 2, which gives {1, 2, 0}. This order is not its own
    // inverse, so returning the input would fail.
    EXPECT_EQ(inverseOrder({2, 0, 1}), (std::vector<int>{1, 2, 0}));
}

// The racks the moves are tried on; every item in a rack is different.
const std::vector<std::vector<RackSlot>> moveRacks = {
    {XP4},
    {XP4, Drawer},
    {XP4, Drawer, Ups1400},
    {XS, Drawer, Ups1400, Monitor, Keyboard, Box4, Dat, Filler1, Filler2},
};

// The same item to the same place by single moves, as Move Up and Move Down make them.
RackState bySingleMoves(RackState rack, int from, int to)
{
    // At most one of the two loops runs, and neither does when from equals to. Moving 1 to 3 swaps
    // 1 with 2, then 2 with 3. The rack is passed by value, so the caller's stays as it was.
    for (int at = from; at < to; ++at)
        swapItems(rack, at, at + 1);
    for (int at = from; at > to; --at)
        swapItems(rack, at, at - 1);
    return rack;
}

TEST_F(Reorder, MoveSlotEqualsRepeatedSingleMoves)
{
    for (const auto& slots : moveRacks)
    {
        const int n = int(slots.size());
        for (int from = 0; from < n; ++from)
            for (int to = 0; to < n; ++to)
                for (int selected = 0; selected <= n; ++selected) // n: a selection past the end
                {
                    SCOPED_TRACE(::testing::Message()
                                 << n << " items, " << from << " -> " << to << ", selected " << selected);
                    // Built afresh for each combination, because moveSlot changes the rack in
                    // place.
                    RackState rack = rackOf(catalog, 44, slots);
                    markSaved(rack);
                    rack.selectedSlot = int16_t(selected);
                    RackState expected = bySingleMoves(rack, from, to);
                    // Moving the selected item is what the Move buttons do, and the selection
                    // goes with it; any other selected item is followed where it went.
                    expected.selectedSlot = int16_t(selected == n ? n : indexOf(expected, rack.slots[selected]));

                    // A move onto its own slot reports false and must leave the saved rack
                    // unmodified, just as zero single swaps do.
                    EXPECT_EQ(moveSlot(rack, from, to), from != to);
                    expectSameRack(rack, expected);
                    if (selected == from)
                    {
                        EXPECT_EQ(rack.selectedSlot, to);
                    }
                }
    }
}

TEST_F(Reorder, MoveSlotOutsideTheRackChangesNothing)
{
    RackState rack = sample();
    markSaved(rack);
    const RackState before = rack;
    // Valid slots are 0 to 5, so -1 and 6 are the nearest values outside on either side; {2, 2} is
    // inside but moves nothing.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {6, 0}, {0, 6}, {2, 2}})
    {
        EXPECT_FALSE(moveSlot(rack, from, to)) << from << " -> " << to;
        expectSameRack(rack, before);
    }
}

TEST_F(Reorder, MoveToADropIndexLandsBetweenItsNeighbours)
{
    const std::vector<RackSlot>& slots = moveRacks.back();
    const int n = int(slots.size());
    // A drop index names a gap between items, 0 to n, while moveSlot takes the final slot. Item 2
    // dropped at 5 ends in slot 4, because the items above it close up by one when it leaves.
    for (int from = 0; from < n; ++from)
        for (int index = 0; index <= n; ++index)
        {
            SCOPED_TRACE(::testing::Message() << from << " dropped at " << index);
            RackState rack = rackOf(catalog, 44, slots);
            // The result is not checked, since a drop at from or from + 1 leaves the item in
            // place.
            moveSlot(rack, from, moveTarget(from, index));
            const int at = indexOf(rack, slots[from]);
            // The item that was below the drop index is directly below the moved item, the one
            // that was above it directly above.
            if (index > 0 && index - 1 != from)
            {
                EXPECT_EQ(indexOf(rack, slots[index - 1]), at - 1);
            }
            // At index n nothing lies above, and at index from the item would be its own
            // neighbour.
            if (index < n && index != from)
            {
                EXPECT_EQ(indexOf(rack, slots[index]), at + 1);
            }
        }
}

TEST_F(Reorder, InsertAtEveryIndexAddsWhatAnAddAdds)
{
    const std::vector<RackSlot> slots{XP4, Drawer, Ups1400, Monitor};
    const int n = int(slots.size());
    for (int index = 0; index <= n; ++index)
        for (int selected = 0; selected <= n; ++selected)
        {
            SCOPED_TRACE(::testing::Message() << "at " << index << ", selected " << selected);
            RackState rack = rackOf(catalog, 44, slots);
            markSaved(rack);
            rack.selectedSlot = int16_t(selected);
            // A plain add on a copy supplies the expected totals and other fields; only the slot
            // order and the selection are then replaced.
            RackState added = rack;
            ASSERT_EQ(addItem(added, catalog, Dat.itemType, Dat.subItem), AddCheck::Ok);

            ASSERT_EQ(insertItem(rack, catalog, Dat.itemType, Dat.subItem, index), AddCheck::Ok);
            std::vector<RackSlot> want = slots;
            want.insert(want.begin() + index, Dat);
            RackState expected = added;
            for (int i = 0; i <= n; ++i)
                expected.slots[i] = want[i];
            // The selected item is followed; a selection past the end stays, as it does on an add.
            expected.selectedSlot = int16_t(selected < n ? indexOf(expected, slots[selected]) : selected);
            // With index 1 and selected 2, the selected UPS moves to slot 3. A selection of n was
            // past the end before and afterwards names the top slot.
            expectSameRack(rack, expected);
            EXPECT_EQ(checkInvariants(rack, catalog), "");
            if (index == n)
                expectSameRack(rack, added);
        }
}

TEST_F(Reorder, InsertOutsideTheStackGoesToTheNearerEnd)
{
    // The index is clamped, not refused: -3 becomes 0, and 99 becomes 2, on top of the two items.
    RackState low = rackOf(catalog, 44, {XP4, Drawer});
    ASSERT_EQ(insertItem(low, catalog, Dat.itemType, Dat.subItem, -3), AddCheck::Ok);
    EXPECT_TRUE(sameSlot(low.slots[0], Dat));
    RackState high = rackOf(catalog, 44, {XP4, Drawer});
    ASSERT_EQ(insertItem(high, catalog, Dat.itemType, Dat.subItem, 99), AddCheck::Ok);
    EXPECT_TRUE(sameSlot(high.slots[2], Dat));
}

struct RefusalCase
{
    const char* name;
    // Height of the rack in U; 0 stands for no rack chosen.
    int sizeU;
    std::vector<RackSlot> slots;
    RackSlot inserted;
    bool inProgress;
    AddCheck expected;
};

class InsertRefusals : public Reorder, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(InsertRefusals, AreThoseOfAnAddAndChangeNothing)
{
    const RefusalCase& c = GetParam();
    RackState rack = rackOf(catalog, c.sizeU, c.slots);
    rack.addInProgress = c.inProgress;
    RackState added = rack;
    // The plain add must refuse for the expected reason first, so that the insert is compared with
    // real add behaviour and not just with the table.
    ASSERT_EQ(addItem(added, catalog, c.inserted.itemType, c.inserted.subItem), c.expected);
    const RackState before = rack;
    EXPECT_EQ(insertItem(rack, catalog, c.inserted.itemType, c.inserted.subItem, 0), c.expected);
    expectSameRack(rack, before);
}

// In NoRoom the three items take 21 of 24U, and the 3U left are too few for Ups2200. TwentyItems
// is refused for the number of items, with AddCheck::Full and not NoRoom.
INSTANTIATE_TEST_SUITE_P(
    Table, InsertRefusals,
    ::testing::Values(RefusalCase{"NoRack", 0, {}, Filler1, false, AddCheck::NoRack},
                      RefusalCase{"TwentyItems", 44, std::vector<RackSlot>(20, Filler1), Filler1, false,
                                  AddCheck::Full},
                      RefusalCase{"NoRoom", 24, {XP4, XP4, Drawer}, Ups2200, false, AddCheck::NoRoom},
                      RefusalCase{"AddInProgress", 44, {XP4}, Filler1, true, AddCheck::InProgress}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Reorder, InsertThatExactlyFillsTheRackIsAccepted)
{
    // These items leave 3U free and Ups1400 takes exactly 3U, so the room check has to accept an
    // item as high as the free space.
    RackState rack = rackOf(catalog, 24, {XP4, XP4, Drawer});
    ASSERT_EQ(insertItem(rack, catalog, Ups1400.itemType, Ups1400.subItem, 1), AddCheck::Ok);
    EXPECT_EQ(rack.freeU, 0);
    EXPECT_TRUE(sameSlot(rack.slots[1], Ups1400));
}
} // namespace
