/*
 * Checks the planner that closes a rack's open units with filler plates: against an answer found
 * by brute force, against a table of known plans, and by adding plans to real racks. The brute
 * force gives the fewest plates for each gap, and from it the tests derive how much can be covered
 * when few item places are left. Plates are judged by their height, looked up in the catalog the
 * fixture fills before each test, rather than by their row in it.
 */
#include "core/editing/fillers.h"
#include "tests/test_racks.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace
{
// fewestPlates[u]: the fewest of the 8U, 3U, 2U and 1U plates that make exactly u units, found by
// trying every count of each plate.
std::array<int, 45> fewestPlates()
{
    std::array<int, 45> fewest;
    // INT_MAX marks a height not reached yet. None keeps it, since 1U plates alone make any
    // height, and 0 U costs no plates.
    fewest.fill(INT_MAX);
    for (int a = 0; a * 8 <= 44; ++a)
        for (int b = 0; a * 8 + b * 3 <= 44; ++b)
            for (int c = 0; a * 8 + b * 3 + c * 2 <= 44; ++c)
                for (int d = 0; a * 8 + b * 3 + c * 2 + d <= 44; ++d)
                {
                    const int u = a * 8 + b * 3 + c * 2 + d;
                    fewest[u] = std::min(fewest[u], a + b + c + d);
                }
    return fewest;
}

int heightOf(const Catalog& catalog, RackSlot slot)
{
    return item(catalog, slot.itemType, slot.subItem).heightU;
}

class Fillers : public ::testing::Test
{
protected:
    void SetUp() override { fill(catalog); }
    Catalog catalog;
};

TEST_F(Fillers, FewestPlatesForEveryGapAndItemCount)
{
    const std::array<int, 45> fewest = fewestPlates();
    for (int freeU = 0; freeU <= 44; ++freeU)
        for (int items = 0; items <= maxItems; ++items)
        {
            SCOPED_TRACE(::testing::Message() << freeU << " U free, " << items << " items");
            const FillerPlan plan = fillerPlan(catalog, freeU, items);
            // The most units the plates that still fit in the rack can cover.
            int covered = freeU;
            // With 17 U free and 18 items, two places are left: 17 needs three plates (8+8+1) but
            // 16 needs two, so covered ends at 16 and 1 U stays open. The loop ends at 0 at the
            // latest, because fewest[0] is 0 and items never exceeds maxItems.
            while (fewest[covered] > maxItems - items)
                --covered;

            EXPECT_EQ(plan.leftOpenU, freeU - covered);
            EXPECT_EQ(int(plan.fillers.size()), fewest[covered]);
            int sum = 0;
            for (size_t i = 0; i < plan.fillers.size(); ++i)
            {
                const RackSlot slot = plan.fillers[i];
                // Both are asserted before heightOf looks the slot up in the catalog.
                ASSERT_EQ(slot.itemType, Filler);
                ASSERT_TRUE(isCatalogItem(catalog, slot.itemType, slot.subItem));
                sum += heightOf(catalog, slot);
                if (i > 0)
                {
                    EXPECT_GE(heightOf(catalog, plan.fillers[i - 1]), heightOf(catalog, slot)) << "tallest first";
                }
            }
            EXPECT_EQ(sum, covered);
        }
}

struct PlanCase
{
    const char* name;
    int freeU;
    int items;
    std::vector<int> heights; // of the plates, in the order they are added
    int leftOpenU;
};

class FillerPlans : public Fillers, public ::testing::WithParamInterface<PlanCase>
{
};

TEST_P(FillerPlans, AreTheseHeights)
{
    const PlanCase& c = GetParam();
    const FillerPlan plan = fillerPlan(catalog, c.freeU, c.items);
    std::vector<int> heights;
    for (RackSlot slot : plan.fillers)
        heights.push_back(heightOf(catalog, slot));
    EXPECT_EQ(heights, c.heights);
    EXPECT_EQ(plan.leftOpenU, c.leftOpenU);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillerPlans,
    ::testing::Values(PlanCase{"NothingFree", 0, 3, {}, 0},
                      PlanCase{"FortyThreeIsFiveEightsAndAThree", 43, 1, {8, 8, 8, 8, 8, 3}, 0},
                      PlanCase{"NineIsEightAndOne", 9, 5, {8, 1}, 0}, PlanCase{"SixIsTwoThrees", 6, 5, {3, 3}, 0},
                      PlanCase{"LimitLeavesOneOpen", 17, 18, {8, 8}, 1}, PlanCase{"LimitOfOnePlate", 12, 19, {8}, 4},
                      PlanCase{"ElevenFitsInTwo", 11, 18, {8, 3}, 0}, PlanCase{"FullRackGetsNone", 5, 20, {}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Fillers, PlanAddedToARealRackFillsItOrStopsAtTwentyItems)
{
    // The third rack is the one stopped by the item limit: seventeen 1U switch boxes leave 27 U
    // but three places, so three 8U plates go in and 3 U stay open.
    for (auto [size, slots] :
         std::vector<std::pair<int, std::vector<RackSlot>>>{{44, {{Server, 0}, {Ups, 2}}},
                                                            {24, {{Server, 3}, {KeyboardTray, 0}}},
                                                            {44, std::vector<RackSlot>(17, RackSlot{SwitchBox, 0})},
                                                            {24, {}}})
    {
        RackState rack = rackOf(catalog, size, slots);
        const FillerPlan plan = fillerPlan(catalog, rack);
        for (RackSlot slot : plan.fillers)
            ASSERT_EQ(addItem(rack, catalog, slot.itemType, slot.subItem), AddCheck::Ok);
        EXPECT_EQ(rack.freeU, plan.leftOpenU);
        EXPECT_TRUE(plan.leftOpenU == 0 || rack.slotCount == maxItems);
        EXPECT_EQ(checkInvariants(rack, catalog), "");
    }
}

TEST_F(Fillers, PlatesAreFoundByTheirHeight)
{
    // The same plates wherever the filler rows stand among the type's models.
    Catalog shuffled = catalog;
    // The two swaps reverse the four rows, so the 8U plate stands at 3 and the 1U plate at 0. A
    // plan that relied on fixed rows would come out with the wrong heights.
    std::swap(shuffled.cells[Filler][0], shuffled.cells[Filler][3]);
    std::swap(shuffled.cells[Filler][1], shuffled.cells[Filler][2]);
    const FillerPlan plan = fillerPlan(shuffled, 14, 0);
    std::vector<int> heights;
    for (RackSlot slot : plan.fillers)
        heights.push_back(heightOf(shuffled, slot));
    EXPECT_EQ(heights, (std::vector<int>{8, 3, 3}));
    EXPECT_EQ(plan.fillers[0].subItem, 3);
}
} // namespace
