#include "editing/rackediting.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/geometry.h"
#include "core/editing/reorder.h"
#include "core/editing/spoken.h"
#include "core/editing/texts.h"
#include "editing/history.h"
#include "editing/rackaccess.h"
#include "editing/stackstate.h"
#include "kit/announce.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>

#include <array>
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
void letTheStepShow(QWidget& main)
{
    const QPointer<QWidget> open(&main);
    QCoreApplication::processEvents();
    if (!open)
        return; // closed by an event of this step
    QWindow* window = main.windowHandle();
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

QString itemName(RackSlot slot)
{
    return QString::fromStdString(item(program().catalog, slot.itemType, slot.subItem).name);
}

// Shows the rack image of the chosen size in the rack picture, at the place the size gives.
void showRackPicture(RackArea& r, int sizeU)
{
    const RackPicture picture = rackPicture(sizeU, r.rackPicLeft, r.rackPicTop, r.rackPicDrop);
    r.RackPic->setShownPicture(sizeU == 44 ? r.Pic44URack->shownPicture() : r.Pic24URack->shownPicture());
    r.RackPic->setTwipHeight(picture.height);
    r.RackPic->moveTwips(r.rackPicLeft, r.rackPicTop);
    if (picture.top != r.rackPicTop)
        r.RackPic->moveTwips(picture.left, picture.top);
    r.RackPic->show();
    StackState& stack = stackState();
    stack.stackLeft = picture.origin.stackLeft;
    stack.stackBaseline = picture.origin.stackBaseline;
    describeRack(r);
}

void chooseRackSize(RackArea& r, int16_t sizeU)
{
    // The selected option can be clicked again. Once items are in the rack that must not choose
    // the rack anew: it would give back the free space they take and restart the stacking at the
    // floor, under the items already there.
    if (program().rack.rackChosen && program().rack.slotCount > 0)
        return;
    const bool wasChosen = program().rack.rackChosen;
    const RackScene before = rackScene(r);
    chooseRack(program().rack, sizeU);
    showChosenRack(r);
    say(rackChosenText(sizeU));
    if (!wasChosen)
        recordEdit(
            r, QStringLiteral("Choose %1U Rack").arg(sizeU), before,
            [sizeU](RackState& rack, const Catalog&) { chooseRack(rack, sizeU); },
            [](RackState& rack, const Catalog&) { clear(rack); });
}

} // namespace

namespace
{
// Exchanges slots a and b (adjacent, both in the rack); both pictures are then sized as a move
// sizes them, for the items now at their places.
void exchangeSlots(int a, int b)
{
    swapItems(program().rack, a, b);
    StackState& stack = stackState();
    stack.sizing[size_t(a)] = SlotSizing::Moved;
    stack.sizing[size_t(b)] = SlotSizing::Moved;
}

// The drawn image of each kind of item picture: the one its pool picture showed at the last add,
// so that the rack's pictures share the pool's pixmaps.
ShownPicture& itemImage(Pic pic)
{
    static std::array<ShownPicture, size_t(Pic::MakerLogo) + 1> images;
    return images[size_t(pic)];
}

// Gives the picture of the selected slot the border, and no other picture.
void showHighlight(RackArea& r)
{
    for (int i = 0; i < maxItems; ++i)
        r.RackItemPics[i]->setBorder(i == stackState().highlighted);
}
} // namespace

void showChosenRack(RackArea& r)
{
    const int16_t sizeU = program().rack.rackSizeU;
    QRadioButton* chosen = sizeU == 44 ? r.Rack44 : r.Rack24;
    QRadioButton* other = sizeU == 44 ? r.Rack24 : r.Rack44;
    // Checking one button of the group unchecks the others.
    chosen->setChecked(true);
    other->setEnabled(false);
    r.NoRack->setEnabled(false);
    showRackPicture(r, sizeU);
}

void Rack44_Click(RackArea& r)
{
    chooseRackSize(r, 44);
}

void Rack24_Click(RackArea& r)
{
    chooseRackSize(r, 24);
}

void NoRack_Click(RackArea& r)
{
    r.NoRack->setChecked(true);
    program().rack.rackChosen = false;
}

void ItemPool_DblClick(ItemBrowser& b, RackArea& r, int t)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (t < 0 || t >= usedItemTypes)
        return;
    // The first click of a double-click selects the type; a double-click that comes alone does too.
    if (rack.selectedPoolType != t)
        ItemPool_Click(b, t);

    const int16_t s = shownSubItem(p.catalog, t);
    const CatalogItem& model = item(p.catalog, t, s);
    const AddCheck check = checkAdd(rack, p.catalog, t, s);
    if (check != AddCheck::Ok)
    {
        ask(addRefusal(check, rack, model), r.mainWindow);
        return;
    }

    // The item is in the rack before its picture travels there: the totals, the screen-reader
    // names and the graphical report know it at once, the step is recorded, and the picture of
    // its slot stays hidden until the travelling one has arrived.
    const RackScene before = rackScene(r);
    StackState& stack = stackState();
    const StackOrigin target{stack.stackLeft, stack.stackBaseline}; // the top of the stack as it stands
    const int n = rack.slotCount;
    const RackSlot added{int16_t(t), s};
    const bool glide = !p.options.instantMove;
    keepItemImage(b.Itempool[t]->shownPicture());
    rack.addInProgress = true;
    rack.modified = true;
    placeItem(rack, p.catalog, added);
    insertSizing(stack.sizing, n, SlotSizing::Added);
    if (stack.highlighted == n)
        stack.highlighted = -1; // a new picture has no border
    stack.arriving = glide ? int16_t(n) : int16_t(-1);
    showRackSlots(r);
    emit rackModel().rackChanged();
    recordEdit(
        r, QStringLiteral("Add %1").arg(QString::fromStdString(model.name)), before,
        [added](RackState& k, const Catalog& c) { placeItem(k, c, added); },
        [n](RackState& k, const Catalog& c) { deleteItem(k, c, n); });

    if (glide)
    {
        const PictureBox* pool = b.Itempool[t];
        const TwipSize poolSize = poolPictureSize(p.catalog, t, s);
        r.movepic->setTwips(pool->twipLeft(), pool->twipTop(), poolSize.width, poolSize.height);
        r.movepic->setShownPicture(pool->shownPicture());
        r.movepic->raise();
        r.movepic->show();
        const AddAnimation animation = addAnimation({pool->twipLeft(), pool->twipTop()}, poolSize.height,
                                                    slotPictureSize(p.catalog, added, SlotSizing::Added).height,
                                                    target.stackLeft, target.stackBaseline);
        QPointer<QWidget> window(r.mainWindow);
        for (const TwipPoint& at : animation.steps)
        {
            r.movepic->moveTwips(at.left, at.top);
            letTheStepShow(*r.mainWindow);
            // The window was closed while the picture travelled: the item is in the rack and its
            // step recorded; nothing is left to show it in, nor to run a waiting step on.
            if (!window)
            {
                stack.arriving = -1;
                rack.addInProgress = false;
                dropWaitingSteps();
                return;
            }
        }
        stack.arriving = -1;
        r.movepic->hide();
        showRackSlots(r);
    }
    rack.addInProgress = false;
    say(addedText(p.catalog, rack, p.options, n));
    runWaitingSteps();
}

void deleteSelected(RackArea& r)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (rack.slotCount == 0)
    {
        ask(emptyRackDeleteMessage(), r.mainWindow);
        return;
    }
    const int s = rack.selectedSlot;
    if (s < 0 || s >= rack.slotCount)
        return;

    const RackScene before = rackScene(r);
    const RackSlot deleted = rack.slots[size_t(s)];
    const std::string deletedLabel = slotLabel(p.catalog, rack, s);
    deleteItem(rack, p.catalog, s);
    removeSizing(stackState().sizing, s);
    showRackSlots(r);
    if (s > 0)
        rack.selectedSlot = int16_t(s - 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
    say(deletedText(p.catalog, rack, p.options, deletedLabel, s));
    recordEdit(
        r, QStringLiteral("Delete %1").arg(itemName(deleted)), before,
        [s](RackState& k, const Catalog& c) { deleteItem(k, c, s); },
        [s, deleted](RackState& k, const Catalog& c) { insertItem(k, c, deleted.itemType, deleted.subItem, s); });
}

void moveSelectedDown(const ItemBrowser&, RackArea& r)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 < s && s < rack.slotCount))
        return;
    const RackScene before = rackScene(r);
    exchangeSlots(s, s - 1);
    showRackSlots(r);
    rack.selectedSlot = int16_t(s - 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
    say(movedText(program().catalog, rack, program().options, false));
    const auto exchange = [s](RackState& k, const Catalog&) { swapItems(k, s, s - 1); };
    recordEdit(r, QStringLiteral("Move Down %1").arg(itemName(rack.slots[size_t(s - 1)])), before, exchange, exchange);
}

void moveSelectedUp(const ItemBrowser&, RackArea& r)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 <= s && s < rack.slotCount - 1))
        return;
    const RackScene before = rackScene(r);
    exchangeSlots(s, s + 1);
    showRackSlots(r);
    rack.selectedSlot = int16_t(s + 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
    say(movedText(program().catalog, rack, program().options, true));
    const auto exchange = [s](RackState& k, const Catalog&) { swapItems(k, s, s + 1); };
    recordEdit(r, QStringLiteral("Move Up %1").arg(itemName(rack.slots[size_t(s + 1)])), before, exchange, exchange);
}

void selectRackItem(RackArea& r, int index)
{
    program().rack.selectedSlot = int16_t(index);
    updateHighlight(r);
}

void updateHighlight(RackArea& r)
{
    const int s = program().rack.selectedSlot;
    stackState().highlighted = s >= 0 && s < maxItems ? int16_t(s) : int16_t(-1);
    showHighlight(r);
    describeRack(r);
}

void keepItemImage(const ShownPicture& shown)
{
    if (shown.pic)
        itemImage(*shown.pic) = shown;
}

void showRackSlots(RackArea& r)
{
    const Program& p = program();
    const RackState& rack = p.rack;
    StackState& stack = stackState();
    std::vector<int> heights;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot slot = rack.slots[size_t(i)];
        const TwipSize size = slotPictureSize(p.catalog, slot, stack.sizing[size_t(i)]);
        PictureBox* pic = r.RackItemPics[i];
        const Pic shown = itemPicture(slot.itemType, slot.subItem);
        if (pic->shownPicture().pic != shown)
        {
            if (itemImage(shown).pic == shown)
                pic->setShownPicture(itemImage(shown));
            else
                pic->setPicture(shown);
        }
        pic->setTwipWidth(size.width);
        pic->setTwipHeight(size.height);
        heights.push_back(size.height);
    }
    if (rack.rackChosen)
    {
        r.RackPic->setShownPicture(rack.rackSizeU == 44 ? r.Pic44URack->shownPicture() : r.Pic24URack->shownPicture());
        const Stack placed = ::restack(heights, rack.rackSizeU, r.RackPic->twipLeft(), r.RackPic->twipTop());
        for (int i = 0; i < rack.slotCount; ++i)
            r.RackItemPics[i]->moveTwips(placed.origin.stackLeft, placed.tops[size_t(i)]);
        stack.stackLeft = placed.origin.stackLeft;
        stack.stackBaseline = placed.stackBaseline;
    }
    for (int i = 0; i < maxItems; ++i)
    {
        PictureBox* pic = r.RackItemPics[i];
        pic->setVisible(rack.rackChosen && i < rack.slotCount && i != stack.arriving);
        if (i >= rack.slotCount)
        {
            pic->setTwipWidth(0);
            pic->setTwipHeight(0);
        }
    }
    showHighlight(r);
    describeRack(r);
}

void resetRackPicture(RackArea& r)
{
    for (PictureBox* pic : r.RackItemPics)
        pic->hide();
    r.RackPic->moveTwips(r.rackPicLeft, r.rackPicTop);
    r.RackPic->hide();
    stackState() = StackState{};
    describeRack(r);
}

void resetRackChoice(RackArea& r)
{
    NoRack_Click(r);
    r.Rack24->setChecked(false);
    r.Rack44->setChecked(false);
    r.NoRack->setEnabled(true);
    r.Rack24->setEnabled(true);
    r.Rack44->setEnabled(true);
}

void followRackModel(ItemBrowser& b, RackArea& r)
{
    QObject::connect(&rackModel(), &RackModel::rackChanged, r.mainWindow,
                     [&r]
                     {
                         showRackTotals(r);
                         describeRack(r);
                     });
    QObject::connect(&rackModel(), &RackModel::spoken, r.mainWindow,
                     [&r](const QString& text) { announce(*r.mainWindow, text); });
    QObject::connect(&rackModel(), &RackModel::optionsChanged, r.mainWindow,
                     [&b, &r]
                     {
                         showItemAttributes(b);
                         showRackTotals(r);
                     });
}

void showRackTotals(RackArea& r)
{
    const Program& p = program();
    const TotalsTexts texts = totalsTexts(p.rack, p.options);
    r.AmpsTextTot->setText(QString::fromStdString(texts.amps));
    r.BtusTextTot->setText(QString::fromStdString(texts.heat));
    r.HeightTextTot->setText(QString::fromStdString(texts.height));
    r.WeightTextTot->setText(QString::fromStdString(texts.weight));
}
