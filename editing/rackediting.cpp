#include "editing/rackediting.h"

#include "catalog/program.h"
#include "core/editing/geometry.h"
#include "core/editing/texts.h"
#include "editing/stackstate.h"
#include "reports/reportcommands.h"
#include "ui/browser.h"
#include "ui/messagebox.h"
#include "ui/options.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <vector>

namespace
{
// Notes when the platform delivers the frame that a window asked for.
class FrameWatch : public QObject
{
public:
    bool arrived = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            arrived = true;
        return false;
    }
};

// Lets pending events run once, as every step of the add does, and then keeps the event loop
// running until the platform's next frame for the window, so that the step is on the screen
// before the next one starts: the glide then takes as many frames as it has steps, at whatever
// frame rate the display runs. Nothing is awaited while the window is not on the screen.
void letTheStepShow(RackMain& w)
{
    QCoreApplication::processEvents();
    QWindow* window = w.windowHandle();
    if (!window || !window->isExposed())
        return;
    FrameWatch watch;
    window->installEventFilter(&watch);
    window->requestUpdate();
    QPointer<QWindow> alive(window);
    while (alive && !watch.arrived && alive->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (alive)
        alive->removeEventFilter(&watch);
}

// Shows the rack image of the chosen size in the rack picture, at the place the size gives.
void showRackPicture(RackMain& w, int sizeU)
{
    const RackPicture picture = rackPicture(sizeU, w.rackPicLeft, w.rackPicTop, w.rackPicDrop);
    w.RackPic->setPixmap(sizeU == 44 ? w.Pic44URack->pixmap() : w.Pic24URack->pixmap());
    w.RackPic->setTwipHeight(picture.height);
    w.RackPic->moveTwips(w.rackPicLeft, w.rackPicTop);
    if (picture.top != w.rackPicTop)
        w.RackPic->moveTwips(picture.left, picture.top);
    w.RackPic->show();
    StackState& stack = stackState();
    stack.stackLeft = picture.origin.stackLeft;
    stack.stackBaseline = picture.origin.stackBaseline;
}

void chooseRackSize(RackMain& w, int16_t sizeU)
{
    // The selected option can be clicked again. Once items are in the rack that must not choose
    // the rack anew: it would give back the free space they take and restart the stacking at the
    // floor, under the items already there.
    if (program().rack.rackChosen && program().rack.slotCount > 0)
        return;
    QRadioButton* chosen = sizeU == 44 ? w.Rack44 : w.Rack24;
    QRadioButton* other = sizeU == 44 ? w.Rack24 : w.Rack44;
    // Checking one button of the group unchecks the others.
    chosen->setChecked(true);
    other->setEnabled(false);
    w.NoRack->setEnabled(false);
    chooseRack(program().rack, sizeU);
    showRackPicture(w, sizeU);
}

// The item picture of slot i takes the image exchanged by a move and the height of its item.
void sizeMovedPicture(RackMain& w, int i)
{
    const RackSlot slot = program().rack.slots[i];
    const TwipSize size = movedPictureSize(item(program().catalog, slot.itemType, slot.subItem).heightU,
                                           w.Itempool[slot.itemType]->twipWidth());
    w.RackItemPics[i]->setTwipHeight(size.height);
    w.RackItemPics[i]->setTwipWidth(size.width);
}

// Exchanges slots a and b (adjacent, both in the rack), their pictures' images through temppic,
// and sizes both pictures for the items now at their positions.
void exchangeSlots(RackMain& w, int a, int b)
{
    swapItems(program().rack, a, b);
    w.temppic->setPixmap(w.RackItemPics[a]->pixmap());
    w.RackItemPics[a]->setPixmap(w.RackItemPics[b]->pixmap());
    w.RackItemPics[b]->setPixmap(w.temppic->pixmap());
    sizeMovedPicture(w, a);
    sizeMovedPicture(w, b);
}
} // namespace

void Rack44_Click(RackMain& w)
{
    chooseRackSize(w, 44);
}

void Rack24_Click(RackMain& w)
{
    chooseRackSize(w, 24);
}

void NoRack_Click(RackMain& w)
{
    w.NoRack->setChecked(true);
    program().rack.rackChosen = false;
}

void ItemPool_DblClick(RackMain& w, int t)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (t < 0 || t >= usedItemTypes)
        return;
    // The first click of a double-click selects the type; a double-click that comes alone does too.
    if (rack.selectedPoolType != t)
        ItemPool_Click(w, t);

    const int16_t s = shownSubItem(p.catalog, t);
    const CatalogItem& model = item(p.catalog, t, s);
    const AddCheck check = checkAdd(rack, p.catalog, t, s);
    if (check != AddCheck::Ok)
    {
        ask(addRefusal(check, rack, model));
        return;
    }

    rack.addInProgress = true;
    rack.modified = true;

    const int n = rack.slotCount;
    PictureBox* pool = w.Itempool[t];
    PictureBox* pic = w.RackItemPics[n];
    const TwipSize poolSize{pool->twipWidth(), pool->twipHeight()};
    const TwipSize size = addedPictureSize(t, poolSize);
    pic->setTwipHeight(size.height);
    pic->setTwipWidth(size.width);
    pic->setPixmap(pool->pixmap());
    pic->setBorder(false);

    w.movepic->setTwips(pool->twipLeft(), pool->twipTop(), poolSize.width, poolSize.height);
    w.movepic->setPixmap(pool->pixmap());

    rack.slots[n] = RackSlot{int16_t(t), s};

    if (!p.options.instantMove)
    {
        w.movepic->raise();
        w.movepic->show();
        const StackState stack = stackState();
        const AddAnimation animation = addAnimation({pool->twipLeft(), pool->twipTop()}, poolSize.height, size.height,
                                                    stack.stackLeft, stack.stackBaseline);
        QPointer<RackMain> window(&w);
        for (const TwipPoint& at : animation.steps)
        {
            w.movepic->moveTwips(at.left, at.top);
            letTheStepShow(w);
            // The program was ended while the picture travelled: nothing is left to place it in.
            if (!window)
                return;
        }
    }

    StackState& stack = stackState();
    pic->moveTwips(stack.stackLeft, stack.stackBaseline - size.height);
    w.movepic->hide();
    pic->show();

    placeItem(rack, p.catalog, RackSlot{int16_t(t), s});
    showRackTotals(w);
    updateSlotCaptions(w);

    stack.stackBaseline = int16_t(stack.stackBaseline - stackingStep(t, poolSize.height));
    rack.addInProgress = false;
}

void deleteSelected(RackMain& w)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (rack.slotCount == 0)
    {
        ask(emptyRackDeleteMessage());
        return;
    }
    const int s = rack.selectedSlot;
    if (s < 0 || s >= rack.slotCount)
        return;

    deleteItem(rack, p.catalog, s);
    showRackTotals(w);

    const int n = rack.slotCount;
    for (int i = s; i < n; ++i)
    {
        PictureBox* into = w.RackItemPics[i];
        const PictureBox* from = w.RackItemPics[i + 1];
        into->setPixmap(from->pixmap());
        into->setTwipHeight(from->twipHeight());
        into->setTwipWidth(from->twipWidth());
    }
    w.RackItemPics[n]->setTwipHeight(0);
    w.RackItemPics[n]->setTwipWidth(0);
    w.RackItemPics[n]->hide();

    restack(w);
    updateSlotCaptions(w);
    if (s > 0)
        rack.selectedSlot = int16_t(s - 1);
    updateHighlight(w);
}

void moveSelectedDown(RackMain& w)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 < s && s < rack.slotCount))
        return;
    exchangeSlots(w, s, s - 1);
    restack(w);
    updateSlotCaptions(w);
    rack.selectedSlot = int16_t(s - 1);
    updateHighlight(w);
}

void moveSelectedUp(RackMain& w)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 <= s && s < rack.slotCount - 1))
        return;
    exchangeSlots(w, s, s + 1);
    restack(w);
    updateSlotCaptions(w);
    rack.selectedSlot = int16_t(s + 1);
    updateHighlight(w);
}

void selectRackItem(RackMain& w, int index)
{
    program().rack.selectedSlot = int16_t(index);
    updateHighlight(w);
}

void updateHighlight(RackMain& w)
{
    for (PictureBox* pic : w.RackItemPics)
        pic->setBorder(false);
    const int s = program().rack.selectedSlot;
    if (s >= 0 && s < maxItems)
        w.RackItemPics[s]->setBorder(true);
}

void restack(RackMain& w)
{
    const RackState& rack = program().rack;
    w.RackPic->setPixmap(rack.rackSizeU == 44 ? w.Pic44URack->pixmap() : w.Pic24URack->pixmap());
    std::vector<int> heights;
    for (int i = 0; i < rack.slotCount; ++i)
        heights.push_back(w.RackItemPics[i]->twipHeight());
    const Stack stack = ::restack(heights, rack.rackSizeU, w.RackPic->twipLeft(), w.RackPic->twipTop());
    for (int i = 0; i < rack.slotCount; ++i)
        w.RackItemPics[i]->moveTwips(stack.origin.stackLeft, stack.tops[i]);
    stackState().stackLeft = stack.origin.stackLeft;
    stackState().stackBaseline = stack.stackBaseline;
}

void resetRackPicture(RackMain& w)
{
    for (PictureBox* pic : w.RackItemPics)
        pic->hide();
    w.RackPic->moveTwips(w.rackPicLeft, w.rackPicTop);
    w.RackPic->hide();
    stackState() = StackState{};
}

void resetRackChoice(RackMain& w)
{
    NoRack_Click(w);
    w.Rack24->setChecked(false);
    w.Rack44->setChecked(false);
    w.NoRack->setEnabled(true);
    w.Rack24->setEnabled(true);
    w.Rack44->setEnabled(true);
}

void installEditingCommands(RackMain& w)
{
    for (int i = 0; i < usedItemTypes; ++i)
    {
        QObject::connect(w.Itempool[i], &PictureBox::clicked, &w, [&w, i] { ItemPool_Click(w, i); });
        QObject::connect(w.Itempool[i], &PictureBox::doubleClicked, &w, [&w, i] { ItemPool_DblClick(w, i); });
    }
    for (int i = 0; i < maxItems; ++i)
        QObject::connect(w.RackItemPics[i], &PictureBox::clicked, &w, [&w, i] { selectRackItem(w, i); });

    QObject::connect(w.NoRack, &QRadioButton::clicked, &w, [&w] { NoRack_Click(w); });
    // A click on the size already chosen changes nothing: the option was selected already, and
    // choosing again would drop the stacking point back to the floor under the items.
    QObject::connect(w.Rack24, &QRadioButton::clicked, &w,
                     [&w]
                     {
                         if (program().rack.rackSizeU != 24)
                             Rack24_Click(w);
                     });
    QObject::connect(w.Rack44, &QRadioButton::clicked, &w,
                     [&w]
                     {
                         if (program().rack.rackSizeU != 44)
                             Rack44_Click(w);
                     });

    QObject::connect(w.DeleteButton, &QPushButton::clicked, &w, [&w] { deleteSelected(w); });
    QObject::connect(w.MoveUpButton, &QPushButton::clicked, &w, [&w] { moveSelectedUp(w); });
    QObject::connect(w.MoveDnButton, &QPushButton::clicked, &w, [&w] { moveSelectedDown(w); });

    QObject::connect(w.MoreScrollLeft, &QPushButton::clicked, &w, [&w] { MoreScrollLeft_Click(w); });
    QObject::connect(w.MoreScrollRight, &QPushButton::clicked, &w, [&w] { MoreScrollRight_Click(w); });

    QObject::connect(w.autoplace, &QAction::triggered, &w, [&w] { autoplace_Click(w); });
    QObject::connect(w.instant, &QAction::triggered, &w, [&w] { instant_Click(w); });
    QObject::connect(w.metric, &QAction::triggered, &w, [&w] { metric_Click(w); });
    QObject::connect(w.curr120, &QAction::triggered, &w, [&w] { curr120_Click(w); });
}
