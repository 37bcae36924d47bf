#include "core/editing/geometry.h"

#include <algorithm>
#include <cstdlib>

StackOrigin stackOrigin(int rackSizeU, int rackPicLeft, int rackPicTop)
{
    if (rackSizeU == 44)
        return {int16_t(rackPicLeft + 100), int16_t(rackPicTop + 3980)};
    return {int16_t(rackPicLeft + 125), int16_t(rackPicTop + 2230)};
}

RackPicture rackPicture(int rackSizeU, int rackPicLeft, int rackPicTop, int rackPicDrop)
{
    RackPicture picture;
    picture.left = rackPicLeft;
    if (rackSizeU == 44)
    {
        picture.top = rackPicTop;
        picture.height = rack44ImageHeight;
    }
    else
    {
        // The smaller rack is lowered so that both racks stand on the same floor.
        picture.top = rackPicTop + rackPicDrop;
        picture.height = rack24ImageHeight;
    }
    picture.origin = stackOrigin(rackSizeU, picture.left, picture.top);
    return picture;
}

TwipSize addedPictureSize(int itemType, TwipSize pool)
{
    return {pool.width - 20, pool.height - (itemType == SwitchBox ? 50 : 20)};
}

int stackingStep(int itemType, int poolHeight)
{
    return itemType == SwitchBox ? poolHeight - 30 : poolHeight;
}

TwipSize movedPictureSize(int heightU, int poolWidth)
{
    return {poolWidth, heightU * twipsPerU - 30};
}

void insertSizing(SlotSizings& sizings, int index, SlotSizing sizing)
{
    if (index < 0 || index >= int(sizings.size()))
        return;
    std::move_backward(sizings.begin() + index, sizings.end() - 1, sizings.end());
    sizings[size_t(index)] = sizing;
}

void removeSizing(SlotSizings& sizings, int index)
{
    if (index < 0 || index >= int(sizings.size()))
        return;
    std::move(sizings.begin() + index + 1, sizings.end(), sizings.begin() + index);
    sizings.back() = SlotSizing::Added;
}

TwipSize poolPictureSize(const Catalog& catalog, int itemType, int subItem)
{
    return {poolPictureWidth, poolPictureHeight(catalog, itemType, subItem)};
}

TwipSize slotPictureSize(const Catalog& catalog, RackSlot slot, SlotSizing sizing)
{
    if (sizing == SlotSizing::Moved)
        return movedPictureSize(item(catalog, slot.itemType, slot.subItem).heightU, poolPictureWidth);
    return addedPictureSize(slot.itemType, poolPictureSize(catalog, slot.itemType, slot.subItem));
}

Stack restack(const std::vector<int>& heights, int rackSizeU, int rackPicLeft, int rackPicTop)
{
    Stack stack;
    stack.origin = stackOrigin(rackSizeU, rackPicLeft, rackPicTop);
    int baseline = stack.origin.stackBaseline;
    for (int height : heights)
    {
        stack.tops.push_back(baseline - height);
        baseline = baseline - height - stackGap;
    }
    stack.stackBaseline = int16_t(baseline);
    return stack;
}

namespace
{
// The bottom edge of item picture i, or of the picture that would follow the top one.
int pictureBottom(const Stack& stack, int i)
{
    return i == 0 ? stack.origin.stackBaseline : stack.tops[i - 1] - stackGap;
}
} // namespace

int dropIndex(const Stack& stack, int y)
{
    int index = 0;
    // Compared doubled, so an odd height has its middle exactly.
    while (index < int(stack.tops.size()) && 2 * y < stack.tops[index] + pictureBottom(stack, index))
        ++index;
    return index;
}

int dropLineY(const Stack& stack, int index)
{
    index = std::clamp(index, 0, int(stack.tops.size()));
    return pictureBottom(stack, index) + stackGap / 2;
}

AddAnimation addAnimation(TwipPoint pool, int movepicHeight, int newPictureHeight, int stackLeft, int stackBaseline)
{
    AddAnimation animation;
    animation.verticalStep = pool.top > stackBaseline - newPictureHeight ? -animationStep : animationStep;

    // The travelling picture starts exactly over the pool picture.
    TwipPoint at = pool;
    int x = pool.left;
    int y = pool.top;
    while (at.left < stackLeft)
    {
        at = {x, y};
        animation.steps.push_back(at);
        x += animationStep;
    }
    animation.horizontalSteps = int(animation.steps.size());

    // The distance is measured before each step, so the last step lands within reach of the
    // target. The window around the target is wider than a step, so the approach always ends;
    // the bound only guards against a layout that would put the target off any screen.
    const int target = stackBaseline - movepicHeight;
    for (int pass = 0; pass < 1000; ++pass)
    {
        const int distance = std::abs(at.top - target);
        at = {x, y};
        animation.steps.push_back(at);
        y += animation.verticalStep;
        if (distance < animationNear)
            break;
    }
    return animation;
}

int poolPictureHeight(const Catalog& catalog, int itemType, int subItem)
{
    int adjustment = 0;
    if (itemType == StorageDrawer)
        adjustment = -20;
    else if (itemType == SwitchBox)
        adjustment = 30;
    return item(catalog, itemType, subItem).heightU * twipsPerU + adjustment;
}

PoolImage poolPictureImage(int itemType, int subItem)
{
    switch (itemType)
    {
    case Server:
        return subItem <= 2 ? PoolImage::Cpu2 : PoolImage::Cpu1;
    case StorageDrawer:
        return subItem == 0 ? PoolImage::Qhs2 : subItem == 1 ? PoolImage::Qhs1 : PoolImage::Msexp;
    case Ups:
        return subItem <= 1 ? PoolImage::Ups5u : PoolImage::Ups3u;
    default:
        return PoolImage::Unchanged;
    }
}
