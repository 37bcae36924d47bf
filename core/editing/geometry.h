#pragma once
// The twip geometry of the rack picture: where the rack image sits for each size, how big an
// item picture is after an add or a move, how the item pictures stack from the bottom up, the
// path of the add animation, and the pool pictures' heights and images. Pure functions, so the
// main window, the graphical report and the tests all use the same numbers.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"

#include <array>
#include <cstdint>
#include <vector>

// The rack picture's place in the main window's layout and the heights of the two rack images.
constexpr int designRackPicLeft = 6150;
constexpr int designRackPicTop = 390;
constexpr int rack44ImageHeight = 4215;
constexpr int rack24ImageHeight = 2505;
constexpr int designRackPicDrop = rack44ImageHeight - rack24ImageHeight; // 1710

// Every pool picture is this wide; one rack unit is this many twips high.
constexpr int poolPictureWidth = 1035;
constexpr int twipsPerU = 90;
// Item pictures are stacked with this gap between them.
constexpr int stackGap = 20;
// The add animation moves the picture this far per step, and ends its vertical approach once the
// remaining distance is below animationNear.
constexpr int animationStep = 128;
constexpr int animationNear = 100;

struct TwipPoint
{
    int left = 0;
    int top = 0;
    bool operator==(const TwipPoint&) const = default;
};

struct TwipSize
{
    int width = 0;
    int height = 0;
    bool operator==(const TwipSize&) const = default;
};

// Where item pictures start stacking inside a rack picture at (left, top).
struct StackOrigin
{
    int16_t stackLeft = 0;
    int16_t stackBaseline = 0;
    bool operator==(const StackOrigin&) const = default;
};

// The rack picture of a chosen size, placed from the start-up position of the rack picture.
struct RackPicture
{
    int left = 0;
    int top = 0;
    int height = 0;
    StackOrigin origin;
    bool operator==(const RackPicture&) const = default;
};

// Any size but 44 counts as 24, as the rack picture does.
StackOrigin stackOrigin(int rackSizeU, int rackPicLeft, int rackPicTop);
RackPicture rackPicture(int rackSizeU, int rackPicLeft = designRackPicLeft, int rackPicTop = designRackPicTop,
                        int rackPicDrop = designRackPicDrop);

// The picture of a newly added item: its pool picture made smaller (a switch box's pool picture
// has 30 twips of extra height that the item picture does not keep).
TwipSize addedPictureSize(int itemType, TwipSize pool);
// How far stackBaseline moves up after an add: the added picture's height plus the gap.
int stackingStep(int itemType, int poolHeight);
// The two pictures exchanged by a move are sized from the item's height in rack units instead,
// which makes them 10 twips shorter and 20 wider than after an add.
TwipSize movedPictureSize(int heightU, int poolWidth = poolPictureWidth);

// How the picture of a slot was last sized: by the add that placed it (from the pool picture of
// its model) or by a move (from its height in rack units). A picture keeps its sizing when its
// item drops down after a delete, when the rack is arranged and through Undo and Redo.
enum class SlotSizing : uint8_t
{
    Added,
    Moved,
};
// One sizing per slot, bottom-up, as the rack's slots.
using SlotSizings = std::array<SlotSizing, maxItems + 1>;
// The slot inserted at index takes `sizing`, those above it rise by one; the slot removed at
// index is gone, those above it drop by one.
void insertSizing(SlotSizings& sizings, int index, SlotSizing sizing);
void removeSizing(SlotSizings& sizings, int index);

// The pool picture of a type while model s is on show: as wide as every pool picture, as high as
// poolPictureHeight gives.
TwipSize poolPictureSize(const Catalog& catalog, int itemType, int subItem);
// The item picture of a slot, sized as an add or a move sizes it.
TwipSize slotPictureSize(const Catalog& catalog, RackSlot slot, SlotSizing sizing);

// The tops of the item pictures stacked bottom-up from an origin, and the baseline left for the
// next item (20 twips above the highest picture).
struct Stack
{
    StackOrigin origin;
    std::vector<int> tops;
    int16_t stackBaseline = 0;
};
Stack restack(const std::vector<int>& heights, int rackSizeU, int rackPicLeft, int rackPicTop);

// Dropping on the stack. Insertion index k (0 .. slotCount) lies between item pictures k - 1 and
// k; slotCount is on top of the stack. y and the stack are in the same twips (those of the
// restack's rack picture position). A drop lands between the two pictures nearest to it: above a
// picture when y is above its middle, below it otherwise (the middle itself counts as below);
// above the top picture is on top, below the bottom one is 0.
int dropIndex(const Stack& stack, int y);
// Where the line that shows insertion index k is drawn: in the middle of the gap between the
// pictures (for 0, as far below the bottom picture; for slotCount, as far above the top one).
// An index outside 0 .. slotCount is taken as the nearer end.
int dropLineY(const Stack& stack, int index);

// The positions the travelling picture takes, one per animation step: first right along the pool
// picture's top until it reaches stackLeft, then up or down towards the new item's place. The
// vertical direction is judged against the new picture's top, the end against the travelling
// picture's own height, as the add always has.
struct AddAnimation
{
    std::vector<TwipPoint> steps;
    int horizontalSteps = 0; // the first steps are the horizontal phase
    int verticalStep = 0;    // +128 downward, -128 upward
};
AddAnimation addAnimation(TwipPoint pool, int movepicHeight, int newPictureHeight, int stackLeft, int stackBaseline);

// The images a pool picture can be given when the model on show changes.
enum class PoolImage
{
    Unchanged,
    Cpu2,
    Cpu1,
    Qhs2,
    Qhs1,
    Msexp,
    Ups5u,
    Ups3u,
};

// The pool picture of a type while model s is on show: its height and its image.
int poolPictureHeight(const Catalog& catalog, int itemType, int subItem);
PoolImage poolPictureImage(int itemType, int subItem);
