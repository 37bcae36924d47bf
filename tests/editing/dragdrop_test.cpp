// Dragging pictures of Available Items and items of the rack onto the rack. The offscreen
// platform runs no drag loop of its own: the drag hook takes the drag as it starts, and the test
// sends the drag's events to the widget under the drop point, as the toolkit does.
#include "core/editing/geometry.h"
#include "tests/gui_fixture.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QTimer>

#include <memory>
#include <string>

namespace
{
// A place on the rack, named by what is there.
struct DropPoint
{
    enum Where
    {
        HighAboveTheStack, // near the top of the rack picture
        UpperHalfOf,       // of the picture of slot
        LowerHalfOf,
        BelowTheStack, // between the bottom picture and the rack's floor
    } where;
    int slot = 0;
};

// The rack as letters, bottom-up: S server, D storage drawer, U UPS, F filler.
std::string slotOrder()
{
    std::string order;
    for (int i = 0; i < program().rack.slotCount; ++i)
        order += "SDU????F"[program().rack.slots[i].itemType];
    return order;
}

class Dragging : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hooks().drag = [this](QDrag& drag)
        {
            carried = std::make_unique<QMimeData>();
            for (const QString& format : drag.mimeData()->formats())
                carried->setData(format, drag.mimeData()->data(format));
        };
    }

    QWidget* area() { return control<PictureBox>(*w, "RackPic")->parentWidget(); }

    // Presses on the picture, moves `distance` pixels to the right with the button held, and
    // releases there.
    void pressMoveRelease(QWidget* picture, int distance)
    {
        const QPoint from(4, picture->height() / 2);
        const QPoint to = from + QPoint(distance, 0);
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        QTest::mouseMove(picture, to);
        QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
    }

    // Starts dragging the picture: past the drag distance with the button held down.
    void startDragging(QWidget* picture)
    {
        carried.reset();
        pressMoveRelease(picture, QApplication::startDragDistance() + 3);
        ASSERT_TRUE(carried) << "no drag started";
    }

    // The point of the main window's rack area that a drop point names.
    QPoint pointOf(DropPoint p)
    {
        const QRect rackPic = control<PictureBox>(*w, "RackPic")->geometry();
        const QRect slot = pic(p.slot)->geometry();
        const int x = rackPic.center().x();
        switch (p.where)
        {
        case DropPoint::HighAboveTheStack:
            return {x, rackPic.top() + 2};
        case DropPoint::UpperHalfOf:
            return {x, slot.top() + 1};
        case DropPoint::LowerHalfOf:
            return {x, slot.bottom() - 1};
        case DropPoint::BelowTheStack:
            return {x, pic(0)->geometry().bottom() + 4};
        }
        return {};
    }

    // Sends the drag's events as the toolkit does over `at` (a point of the rack area): enter and
    // move to the widget that takes them there; then the drop, or a leave as Escape gives; and lets the drop run.
    void dragOver(QPoint at, bool drop = true)
    {
        // The widget under the point, or the nearest one above it that takes drops.
        QWidget* target = area()->childAt(at);
        if (target == nullptr)
            target = area();
        while (target != nullptr && !target->acceptDrops())
            target = target->parentWidget();
        ASSERT_NE(target, nullptr);
        const QPoint local = target->mapFrom(w.get(), area()->mapTo(w.get(), at));
        QDragEnterEvent enter(local, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(local, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
        QApplication::sendEvent(target, &move);
        accepted = move.isAccepted();
        lineShown = line()->isVisible();
        // Drawn above the item pictures, under the travelling picture of an add.
        const QObjectList& stacking = area()->children();
        lineOnTop = stacking.indexOf(line()) > stacking.indexOf(pic(maxItems - 1)) &&
                    stacking.indexOf(line()) < stacking.indexOf(control<PictureBox>(*w, "movepic"));
        if (drop && accepted)
        {
            QDropEvent dropped(local, Qt::MoveAction, carried.get(), Qt::LeftButton, {});
            QApplication::sendEvent(target, &dropped);
        }
        else
        {
            QDragLeaveEvent leave;
            QApplication::sendEvent(target, &leave);
        }
        QCoreApplication::processEvents();
    }

    QWidget* line() { return area()->findChild<QWidget*>(QStringLiteral("DropLine")); }

    // S D U in a 44U rack, by double-clicks.
    void threeItems()
    {
        if (!program().options.instantMove)
            instantMoveOn();
        click(control<QRadioButton>(*w, "Rack44"));
        add(Server);
        add(StorageDrawer);
        add(Ups);
        ASSERT_EQ(slotOrder(), "SDU");
    }

    // Every shown picture sits on the next below it with the stacking gap between, the stacking
    // point above the top one; the pictures beyond the rack are hidden.
    void expectStacked()
    {
        const int n = rack().slotCount;
        for (int i = 0; i < maxItems; ++i)
            EXPECT_EQ(pic(i)->isVisible(), i < n) << "picture " << i;
        for (int i = 0; i + 1 < n; ++i)
            EXPECT_EQ(pic(i + 1)->twipTop() + pic(i + 1)->twipHeight() + stackGap, pic(i)->twipTop()) << i;
        EXPECT_EQ(stackState().stackBaseline, pic(n - 1)->twipTop() - stackGap);
    }

    std::unique_ptr<QMimeData> carried;
    bool accepted = false;
    bool lineShown = false;
    bool lineOnTop = false;
};

struct PoolDrop
{
    const char* name;
    DropPoint at;
    std::string order;
};

class DroppingAPoolPicture : public Dragging, public ::testing::WithParamInterface<PoolDrop>
{
};

TEST_P(DroppingAPoolPicture, AddsTheModelOnShowBetweenTheNearestItems)
{
    const PoolDrop& c = GetParam();
    threeItems();
    click(pic(1)); // the storage drawer is selected, and stays so
    showModel(Filler, 3);
    const qint64 fillerImage = pool(*w, Filler)->pixmap().cacheKey();
    const int16_t totalU = rack().totalHeightU;
    rack().modified = false;

    startDragging(pool(*w, Filler));
    dragOver(pointOf(c.at));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(lineShown);
    EXPECT_TRUE(lineOnTop);
    EXPECT_FALSE(line()->isVisible());

    EXPECT_EQ(slotOrder(), c.order);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(rack().totalHeightU, totalU + 1);
    EXPECT_TRUE(rack().modified);
    EXPECT_EQ(rack().slots[rack().selectedSlot].itemType, StorageDrawer);
    EXPECT_TRUE(pic(rack().selectedSlot)->hasBorder());
    const int f = int(c.order.find('F'));
    EXPECT_EQ(pic(f)->pixmap().cacheKey(), fillerImage);
    expectStacked();

    // A double-click then adds on top of what the drop left.
    add(Server);
    EXPECT_EQ(slotOrder(), c.order + "S");
    expectStacked();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DroppingAPoolPicture,
    ::testing::Values(PoolDrop{"HighAboveTheStackIsOnTop", {DropPoint::HighAboveTheStack}, "SDUF"},
                      PoolDrop{"UpperHalfOfTheTopIsAboveIt", {DropPoint::UpperHalfOf, 2}, "SDUF"},
                      PoolDrop{"LowerHalfOfTheTopIsUnderIt", {DropPoint::LowerHalfOf, 2}, "SDFU"},
                      PoolDrop{"UpperHalfOfTheMiddleIsAboveIt", {DropPoint::UpperHalfOf, 1}, "SDFU"},
                      PoolDrop{"LowerHalfOfTheMiddleIsUnderIt", {DropPoint::LowerHalfOf, 1}, "SFDU"},
                      PoolDrop{"UpperHalfOfTheBottomIsAboveIt", {DropPoint::UpperHalfOf, 0}, "SFDU"},
                      PoolDrop{"LowerHalfOfTheBottomIsAtTheFloor", {DropPoint::LowerHalfOf, 0}, "FSDU"},
                      PoolDrop{"BelowTheStackIsAtTheFloor", {DropPoint::BelowTheStack}, "FSDU"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RackDrop
{
    const char* name;
    int from;
    DropPoint at;
    std::string order;
    int to; // the slot the item ends in
};

class DroppingARackItem : public Dragging, public ::testing::WithParamInterface<RackDrop>
{
protected:
    // What the rack pictures show, bottom-up: image, place and size.
    std::vector<std::vector<qint64>> pictures()
    {
        std::vector<std::vector<qint64>> shown;
        for (int i = 0; i < rack().slotCount; ++i)
            shown.push_back({pic(i)->pixmap().cacheKey(), pic(i)->twipLeft(), pic(i)->twipTop(), pic(i)->twipWidth(),
                             pic(i)->twipHeight(), pic(i)->hasBorder()});
        return shown;
    }
};

TEST_P(DroppingARackItem, MovesItThereInOneStepAsTheMovesWould)
{
    const RackDrop& c = GetParam();
    threeItems();
    click(pic(2));

    // The same item moved by the buttons, one slot at a time.
    click(pic(c.from));
    for (int s = c.from; s < c.to; ++s)
        click(control<QPushButton>(*w, "MoveUpButton"));
    for (int s = c.from; s > c.to; --s)
        click(control<QPushButton>(*w, "MoveDnButton"));
    const std::string moved = slotOrder();
    const auto movedPictures = pictures();
    const int16_t movedBaseline = stackState().stackBaseline;

    clearRack();
    threeItems();
    click(pic(2));
    rack().modified = false;
    startDragging(pic(c.from));
    EXPECT_EQ(rack().selectedSlot, 2) << "a drag is no click";
    dragOver(pointOf(c.at));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(lineShown);
    EXPECT_FALSE(line()->isVisible());

    EXPECT_EQ(slotOrder(), c.order);
    // The moved item is selected; a drop that moves nothing changes nothing.
    EXPECT_EQ(rack().selectedSlot, c.to != c.from ? c.to : 2);
    EXPECT_EQ(rack().modified, c.to != c.from);
    if (c.to != c.from)
    {
        EXPECT_EQ(slotOrder(), moved);
        EXPECT_EQ(pictures(), movedPictures);
        EXPECT_EQ(stackState().stackBaseline, movedBaseline);
    }
    expectStacked();
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DroppingARackItem,
    ::testing::Values(RackDrop{"BottomOntoTheTopsUpperHalfGoesOnTop", 0, {DropPoint::UpperHalfOf, 2}, "DUS", 2},
                      RackDrop{"BottomOntoTheTopsLowerHalfGoesUnderIt", 0, {DropPoint::LowerHalfOf, 2}, "DSU", 1},
                      RackDrop{"BottomHighAboveTheStackGoesOnTop", 0, {DropPoint::HighAboveTheStack}, "DUS", 2},
                      RackDrop{"TopBelowTheStackGoesToTheFloor", 2, {DropPoint::BelowTheStack}, "USD", 0},
                      RackDrop{"TopOntoTheMiddlesLowerHalfGoesUnderIt", 2, {DropPoint::LowerHalfOf, 1}, "SUD", 1},
                      RackDrop{"MiddleOntoTheTopsUpperHalfGoesOnTop", 1, {DropPoint::UpperHalfOf, 2}, "SUD", 2},
                      RackDrop{"MiddleOntoItselfStays", 1, {DropPoint::UpperHalfOf, 1}, "SDU", 1},
                      RackDrop{"MiddleJustUnderItselfStays", 1, {DropPoint::UpperHalfOf, 0}, "SDU", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A drop is refused as a double-click of the same picture is, with the same box.
struct Refusal
{
    const char* name;
    int rackSizeU; // 0: no rack chosen
    int fillers;   // 1U fillers, then servers, added by double-clicks
    int servers;
    int type; // the picture dragged
    const char* title;
};

class RefusedDrop : public Dragging, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedDrop, GivesTheBoxOfADoubleClickAndChangesNothing)
{
    const Refusal& c = GetParam();
    if (c.rackSizeU != 0)
    {
        instantMoveOn();
        click(c.rackSizeU == 44 ? control<QRadioButton>(*w, "Rack44") : control<QRadioButton>(*w, "Rack24"));
    }
    for (int i = 0; i < c.fillers; ++i)
        add(Filler, 3);
    for (int i = 0; i < c.servers; ++i)
        add(Server);
    const std::string order = slotOrder();
    const int16_t baseline = stackState().stackBaseline;
    rack().modified = false;

    startDragging(pool(*w, c.type));
    dragOver(control<QFrame>(*w, "Shape3")->geometry().center());
    ASSERT_EQ(boxes.size(), 1u);
    const Message dropped = boxes[0];
    EXPECT_EQ(dropped.title, c.title);
    EXPECT_EQ(slotOrder(), order);
    EXPECT_EQ(stackState().stackBaseline, baseline);
    EXPECT_FALSE(rack().modified);
    if (rack().slotCount < maxItems)
    {
        EXPECT_FALSE(pic(rack().slotCount)->isVisible());
    }

    doubleClick(pool(*w, c.type));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, dropped.title);
    EXPECT_EQ(boxes[1].text, dropped.text);
    EXPECT_EQ(boxes[1].icon, dropped.icon);
    EXPECT_EQ(boxes[1].buttons, dropped.buttons);
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedDrop,
                         ::testing::Values(Refusal{"NoRack", 0, 0, 0, Server, "Kelvane Tierwright"},
                                           Refusal{"TwentyItems", 44, maxItems, 0, Filler, "Kelvane Tierwright"},
                                           Refusal{"NoRoom", 24, 0, 3, Server, "Not Enough Room"},
                                           Refusal{"TwentyItemsComesBeforeNoRoom", 24, maxItems, 0, Ups,
                                                   "Kelvane Tierwright"}),
                         [](const auto& info) { return std::string(info.param.name); });

using DragElsewhere = Dragging;

TEST_F(DragElsewhere, EscapeLeavesTheRackAsItWas)
{
    threeItems();
    click(pic(2));
    rack().modified = false;
    for (QWidget* picture : {static_cast<QWidget*>(pool(*w, Filler)), static_cast<QWidget*>(pic(0))})
    {
        startDragging(picture);
        dragOver(pointOf({DropPoint::UpperHalfOf, 2}), false);
        EXPECT_TRUE(accepted);
        EXPECT_TRUE(lineShown);
        EXPECT_FALSE(line()->isVisible());
    }
    EXPECT_EQ(slotOrder(), "SDU");
    EXPECT_EQ(rack().selectedSlot, 2);
    EXPECT_FALSE(rack().modified);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DragElsewhere, ADropOutsideTheRackChangesNothing)
{
    threeItems();
    click(pic(2));
    rack().modified = false;
    const QPoint outside[] = {pool(*w, Server)->geometry().center(),
                              control<QGroupBox>(*w, "Frame5")->geometry().center()};
    for (QWidget* picture : {static_cast<QWidget*>(pool(*w, Filler)), static_cast<QWidget*>(pic(0))})
        for (QPoint at : outside)
        {
            startDragging(picture);
            dragOver(at);
            EXPECT_FALSE(accepted);
            EXPECT_FALSE(lineShown);
        }
    EXPECT_EQ(slotOrder(), "SDU");
    EXPECT_EQ(rack().selectedSlot, 2);
    EXPECT_FALSE(rack().modified);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DragElsewhere, ADropWhileAnAddGlidesIsRefusedSilently)
{
    click(control<QRadioButton>(*w, "Rack44"));
    ASSERT_FALSE(program().options.instantMove);
    // The drop is performed from the event loop, which the glide of the double-click runs.
    bool glidingAtTheDrop = false;
    startDragging(pool(*w, Filler));
    QWidget* target = area()->childAt(pointOf({DropPoint::HighAboveTheStack}));
    QDropEvent dropped(QPointF(5, 5), Qt::MoveAction, carried.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &dropped);
    QTimer::singleShot(0, w.get(), [&] { glidingAtTheDrop = rack().addInProgress; });
    doubleClick(pool(*w, Server));
    EXPECT_TRUE(glidingAtTheDrop);
    EXPECT_EQ(slotOrder(), "S");
    EXPECT_TRUE(boxes.empty());
}

// Clicks and double-clicks, and moves shorter than the drag distance, stay what they were.
TEST_F(DragElsewhere, ShortMovesClicksAndDoubleClicksStartNoDrag)
{
    threeItems();
    pressMoveRelease(pic(1), QApplication::startDragDistance() - 1);
    EXPECT_EQ(rack().selectedSlot, 1);
    click(pic(0));
    EXPECT_EQ(rack().selectedSlot, 0);
    pressMoveRelease(pool(*w, Filler), QApplication::startDragDistance() - 1);
    EXPECT_EQ(rack().selectedPoolType, Filler);
    doubleClick(pool(*w, Ups));
    EXPECT_EQ(rack().selectedPoolType, Ups);
    EXPECT_EQ(slotOrder(), "SDUU");
    EXPECT_FALSE(carried);
}
} // namespace
