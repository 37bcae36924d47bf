#include "core/editing/geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RackPictureGeometry, FortyFourUStandsAtTheDesignPlace)
{
    const RackPicture picture = rackPicture(44);
    EXPECT_EQ(picture.left, 6150);
    EXPECT_EQ(picture.top, 390);
    EXPECT_EQ(picture.height, 4215);
    EXPECT_EQ(picture.origin, (StackOrigin{6250, 4370}));
    EXPECT_EQ(picture.top + picture.height, 4605);
}

TEST(RackPictureGeometry, TwentyFourUIsLoweredOntoTheSameFloor)
{
    const RackPicture picture = rackPicture(24);
    EXPECT_EQ(picture.left, 6150);
    EXPECT_EQ(picture.top, 2100);
    EXPECT_EQ(picture.height, 2505);
    EXPECT_EQ(picture.origin, (StackOrigin{6275, 4330}));
    EXPECT_EQ(picture.top + picture.height, 4605);
}

TEST(RackPictureGeometry, OriginFollowsWhereTheRackPictureWasRecorded)
{
    const RackPicture picture = rackPicture(44, 3000, 100, 1710);
    EXPECT_EQ(picture.origin, (StackOrigin{3100, 4080}));
    EXPECT_EQ(rackPicture(24, 3000, 100, 1710).origin, (StackOrigin{3125, 1810 + 2230}));
}

// One row of the item picture table: the pool picture, the picture after an add, the stacking
// step and the picture after a move.
struct PictureRow
{
    const char* name;
    int itemType;
    int subItem;
    int poolHeight;
    int addedHeight;
    int step;
    int movedHeight;
};

class ItemPictureSizes : public ::testing::TestWithParam<PictureRow>
{
protected:
    void SetUp() override { fill(catalog); }
    Catalog catalog;
};

TEST_P(ItemPictureSizes, FollowThePoolPicture)
{
    const PictureRow& row = GetParam();
    const int poolHeight = poolPictureHeight(catalog, row.itemType, row.subItem);
    EXPECT_EQ(poolHeight, row.poolHeight);
    const TwipSize added = addedPictureSize(row.itemType, {poolPictureWidth, poolHeight});
    EXPECT_EQ(added, (TwipSize{1015, row.addedHeight}));
    EXPECT_EQ(stackingStep(row.itemType, poolHeight), row.step);
    EXPECT_EQ(stackingStep(row.itemType, poolHeight), added.height + stackGap);
    EXPECT_EQ(movedPictureSize(item(catalog, row.itemType, row.subItem).heightU), (TwipSize{1035, row.movedHeight}));
}

// The picture of a slot from the rack model alone: the pool picture of its model, and the size
// an add or a move gave it.
TEST_P(ItemPictureSizes, OfASlotFollowItsSizing)
{
    const PictureRow& row = GetParam();
    const RackSlot slot{int16_t(row.itemType), int16_t(row.subItem)};
    EXPECT_EQ(poolPictureSize(catalog, row.itemType, row.subItem), (TwipSize{1035, row.poolHeight}));
    EXPECT_EQ(slotPictureSize(catalog, slot, SlotSizing::Added), (TwipSize{1015, row.addedHeight}));
    EXPECT_EQ(slotPictureSize(catalog, slot, SlotSizing::Moved), (TwipSize{1035, row.movedHeight}));
}

INSTANTIATE_TEST_SUITE_P(Table, ItemPictureSizes,
                         ::testing::Values(PictureRow{"FirstLineServer", Server, 0, 720, 700, 720, 690},
                                           PictureRow{"SecondLineServer", Server, 8, 720, 700, 720, 690},
                                           PictureRow{"SevenUStorageDrawerLosesTwenty", StorageDrawer, 0, 610, 590, 610,
                                                      600},
                                           PictureRow{"FiveUStorageDrawer", StorageDrawer, 1, 430, 410, 430, 420},
                                           PictureRow{"Expander", StorageDrawer, 2, 430, 410, 430, 420},
                                           PictureRow{"FiveUUps", Ups, 1, 450, 430, 450, 420},
                                           PictureRow{"ThreeUUpsHasNoAdjustment", Ups, 2, 270, 250, 270, 240},
                                           PictureRow{"MonitorAlcove", MonitorAlcove, 0, 720, 700, 720, 690},
                                           PictureRow{"KeyboardTray", KeyboardTray, 0, 90, 70, 90, 60},
                                           PictureRow{"SwitchBoxPoolIsThirtyTaller", SwitchBox, 0, 120, 70, 90, 60},
                                           PictureRow{"EightPortSwitchBox", SwitchBox, 1, 120, 70, 90, 60},
                                           PictureRow{"DatDrawer", DatDrawer, 0, 270, 250, 270, 240},
                                           PictureRow{"EightUFiller", Filler, 0, 720, 700, 720, 690},
                                           PictureRow{"ThreeUFiller", Filler, 1, 270, 250, 270, 240},
                                           PictureRow{"TwoUFiller", Filler, 2, 180, 160, 180, 150},
                                           PictureRow{"OneUFiller", Filler, 3, 90, 70, 90, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PoolPictures, ImageChangesWithTheLineOfTheModel)
{
    EXPECT_EQ(poolPictureImage(Server, 2), PoolImage::Cpu2);
    EXPECT_EQ(poolPictureImage(Server, 3), PoolImage::Cpu1);
    EXPECT_EQ(poolPictureImage(StorageDrawer, 0), PoolImage::Qhs2);
    EXPECT_EQ(poolPictureImage(StorageDrawer, 1), PoolImage::Qhs1);
    EXPECT_EQ(poolPictureImage(StorageDrawer, 2), PoolImage::Msexp);
    EXPECT_EQ(poolPictureImage(Ups, 1), PoolImage::Ups5u);
    EXPECT_EQ(poolPictureImage(Ups, 2), PoolImage::Ups3u);
    for (int type : {MonitorAlcove, KeyboardTray, SwitchBox, DatDrawer, Filler})
        EXPECT_EQ(poolPictureImage(type, 1), PoolImage::Unchanged) << "type " << type;
}

TEST(Restack, AddedServersIn44U)
{
    const Stack stack = restack({700, 700}, 44, 6150, 390);
    EXPECT_EQ(stack.origin, (StackOrigin{6250, 4370}));
    ASSERT_EQ(stack.tops.size(), 2u);
    EXPECT_EQ(stack.tops[0], 3670); // spans 3670-4370
    EXPECT_EQ(stack.tops[1], 2950); // the next bottom is at 3650
    EXPECT_EQ(stack.stackBaseline, 2930);
}

TEST(Restack, FirstServerIn24U)
{
    const Stack stack = restack({700}, 24, 6150, 2100);
    EXPECT_EQ(stack.tops, std::vector<int>{3630}); // spans 3630-4330
    EXPECT_EQ(stack.stackBaseline, 3610);
}

TEST(Restack, MovedPicturesKeepTheirMoveHeight)
{
    // Two servers after the upper one was moved down: both are 690 high.
    const Stack stack = restack({690, 690}, 44, 6150, 390);
    EXPECT_EQ(stack.tops[0], 3680); // 3680-4370
    EXPECT_EQ(stack.tops[1], 2970); // 2970-3660
    EXPECT_EQ(stack.stackBaseline, 2950);
}

TEST(Restack, EmptyRackLeavesTheFloor)
{
    EXPECT_EQ(restack({}, 44, 6150, 390).stackBaseline, 4370);
    EXPECT_EQ(restack({}, 24, 6150, 2100).stackBaseline, 4330);
}

TEST(Restack, AgreesWithStackingStepsOfAdds)
{
    Catalog catalog;
    fill(catalog);
    // Adding moves the baseline by the stacking step; restacking the same pictures gives the same.
    int baseline = 4370;
    std::vector<int> heights;
    for (int type : {Server, SwitchBox, Ups, KeyboardTray, StorageDrawer})
    {
        const int pool = poolPictureHeight(catalog, type, 0);
        heights.push_back(addedPictureSize(type, {poolPictureWidth, pool}).height);
        baseline -= stackingStep(type, pool);
    }
    EXPECT_EQ(restack(heights, 44, 6150, 390).stackBaseline, baseline);
}

TEST(AddAnimation, TravelsRightThenDownInSteps)
{
    // The keyboard tray (pool top 3270, 90 high) into an empty 44U rack.
    const AddAnimation a = addAnimation({150, 3270}, 90, 70, 6250, 4370);
    EXPECT_EQ(a.verticalStep, 128);
    ASSERT_EQ(a.horizontalSteps, 49);
    EXPECT_EQ(a.steps.front(), (TwipPoint{150, 3270}));
    for (int i = 1; i < a.horizontalSteps; ++i)
    {
        EXPECT_EQ(a.steps[i].left - a.steps[i - 1].left, 128);
        EXPECT_EQ(a.steps[i].top, 3270);
    }
    // The horizontal phase ends on the first position at or past stackLeft.
    EXPECT_EQ(a.steps[a.horizontalSteps - 1].left, 6294);
    // The vertical phase runs one column further right, since x was advanced once more.
    EXPECT_EQ(a.steps[a.horizontalSteps].left, 6422);
    EXPECT_EQ(a.steps[a.horizontalSteps].top, 3270);
    for (size_t i = a.horizontalSteps + 1; i < a.steps.size(); ++i)
        EXPECT_EQ(a.steps[i].top - a.steps[i - 1].top, 128);
    // The target top is 4370 - 90 = 4280; distances 1010, 1010, 882, ..., 98 (below 100): 10 passes.
    EXPECT_EQ(int(a.steps.size()) - a.horizontalSteps, 10);
    EXPECT_EQ(a.steps.back().top, 3270 + 9 * 128);
}

TEST(AddAnimation, TravelsUpWhenThePoolPictureIsLower)
{
    // The filler (pool top 3960, 720 high) onto a rack whose next baseline is at 2930.
    const AddAnimation a = addAnimation({150, 3960}, 720, 700, 6250, 2930);
    EXPECT_EQ(a.verticalStep, -128);
    const int target = 2930 - 720;
    EXPECT_LT(std::abs(a.steps[a.steps.size() - 2].top - target), 100);
    EXPECT_GE(std::abs(a.steps[a.steps.size() - 3].top - target), 100);
}

TEST(AddAnimation, AlwaysMakesOneVerticalPass)
{
    // The pool picture already sits at the target height.
    const AddAnimation a = addAnimation({150, 3650}, 720, 700, 6250, 4370);
    EXPECT_EQ(int(a.steps.size()) - a.horizontalSteps, 1);
}

TEST(AddAnimation, SwitchBoxBetweenTheTwoTargetsEndsAtOnce)
{
    // Judged downward against the new picture (top 4300) but measured against the 120-high
    // travelling picture (target 4250): the pool top lies between, so the first pass ends it.
    const AddAnimation a = addAnimation({150, 4270}, 120, 70, 6250, 4370);
    EXPECT_EQ(a.verticalStep, 128);
    EXPECT_EQ(int(a.steps.size()) - a.horizontalSteps, 1);
}

struct DropCase
{
    const char* name;
    std::vector<int> heights;
    int y;
    int index;
};

class DropPoints : public ::testing::TestWithParam<DropCase>
{
};

// Two servers in the 44U rack span 3670-4370 and 2950-3650 (middles 4020 and 3300); the lines
// between slots are at 4380, 3660 and 2940.
TEST_P(DropPoints, LandBetweenTheNearestItems)
{
    const DropCase& c = GetParam();
    EXPECT_EQ(dropIndex(restack(c.heights, 44, 6150, 390), c.y), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DropPoints,
    ::testing::Values(
        DropCase{"EmptyRackAnywhere", {}, 100, 0}, DropCase{"EmptyRackBelowTheFloor", {}, 5000, 0},
        DropCase{"BelowTheBottomItem", {700, 700}, 4500, 0}, DropCase{"BottomEdgeOfTheBottomItem", {700, 700}, 4370, 0},
        DropCase{"LowerHalfOfTheBottomItem", {700, 700}, 4021, 0},
        DropCase{"MiddleOfTheBottomItemCountsAsBelow", {700, 700}, 4020, 0},
        DropCase{"UpperHalfOfTheBottomItem", {700, 700}, 4019, 1},
        DropCase{"TopEdgeOfTheBottomItem", {700, 700}, 3670, 1}, DropCase{"InTheGap", {700, 700}, 3660, 1},
        DropCase{"LowerHalfOfTheTopItem", {700, 700}, 3301, 1}, DropCase{"UpperHalfOfTheTopItem", {700, 700}, 3299, 2},
        DropCase{"AboveTheTopItem", {700, 700}, 2000, 2}, DropCase{"FarAboveIsOnTop", {700, 700}, -500, 2},
        DropCase{"OddHeightHasAnExactMiddle", {70}, 4335, 0}, DropCase{"JustAboveTheOddMiddle", {70}, 4334, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropLines, SitInTheMiddleOfTheGaps)
{
    const Stack stack = restack({700, 700}, 44, 6150, 390);
    EXPECT_EQ(dropLineY(stack, 0), 4380);
    EXPECT_EQ(dropLineY(stack, 1), 3660);
    EXPECT_EQ(dropLineY(stack, 2), 2940);
    EXPECT_EQ(dropLineY(stack, -1), 4380);
    EXPECT_EQ(dropLineY(stack, 3), 2940);
    EXPECT_EQ(dropLineY(restack({}, 24, 6150, 2100), 0), 4340);
}

TEST(DropLines, ADropOnALineLandsAtItsIndex)
{
    // Pictures as they are after adds and after moves, in both racks.
    const std::vector<int> heights{700, 60, 410, 690, 70, 230, 240, 700, 150, 600};
    for (int size : {24, 44})
        for (size_t n = 0; n <= heights.size(); ++n)
        {
            const Stack stack = restack({heights.begin(), heights.begin() + n}, size, 6150, size == 44 ? 390 : 2100);
            for (int k = 0; k <= int(n); ++k)
                EXPECT_EQ(dropIndex(stack, dropLineY(stack, k)), k) << size << "U, " << n << " items, line " << k;
        }
}

// The sizings follow the slots: an insertion lifts the ones above it, a removal lets them drop.
struct SizingRow
{
    const char* name;
    std::string before; // 'A' sized by an add, 'M' by a move, bottom-up
    bool insert;        // otherwise remove
    int index;
    std::string after; // the first entries afterwards
};

namespace
{
SlotSizings sizingsOf(const std::string& marks)
{
    SlotSizings sizings{};
    for (size_t i = 0; i < marks.size(); ++i)
        sizings[i] = marks[i] == 'M' ? SlotSizing::Moved : SlotSizing::Added;
    return sizings;
}

std::string marksOf(const SlotSizings& sizings, size_t count)
{
    std::string marks;
    for (size_t i = 0; i < count; ++i)
        marks += sizings[i] == SlotSizing::Moved ? 'M' : 'A';
    return marks;
}
} // namespace

TEST(SlotSizings, FollowInsertionsAndRemovals)
{
    const std::vector<SizingRow> rows = {
        {"insert on top", "MM", true, 2, "MMA"},
        {"insert at the floor", "MM", true, 0, "AMM"},
        {"insert between", "MAM", true, 1, "MAAM"},
        {"remove the floor", "MAM", false, 0, "AMA"},
        {"remove between", "AMMA", false, 1, "AMAA"},
        {"remove the top", "MMM", false, 2, "MMA"},
        {"insert into the spare place", std::string(20, 'M'), true, 20, std::string(20, 'M') + "A"},
        {"insert past the end changes nothing", "MM", true, 21, "MMA"},
        {"remove before the floor changes nothing", "MM", false, -1, "MMA"},
    };
    for (const SizingRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SlotSizings sizings = sizingsOf(row.before);
        if (row.insert)
            insertSizing(sizings, row.index, SlotSizing::Added);
        else
            removeSizing(sizings, row.index);
        EXPECT_EQ(marksOf(sizings, row.after.size()), row.after);
    }
}
