#include "editing/rackediting.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/geometry.h"
#include "core/editing/reorder.h"
#include "core/editing/texts.h"
#include "editing/history.h"
#include "editing/rackaccess.h"
#include "editing/stackstate.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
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
void letTheStepShow(QWidget& main)
{
    QCoreApplication::processEvents();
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
    if (!wasChosen)
        recordEdit(
            r, QStringLiteral("Choose %1U Rack").arg(sizeU), before,
            [sizeU](RackState& rack, const Catalog&) { chooseRack(rack, sizeU); },
            [](RackState& rack, const Catalog&) { clear(rack); });
}

} // namespace

void sizeMovedPicture(const ItemBrowser& b, RackArea& r, int i)
{
    const RackSlot slot = program().rack.slots[i];
    const TwipSize size = movedPictureSize(item(program().catalog, slot.itemType, slot.subItem).heightU,
                                           b.Itempool[slot.itemType]->twipWidth());
    r.RackItemPics[i]->setTwipHeight(size.height);
    r.RackItemPics[i]->setTwipWidth(size.width);
}

namespace
{

// Exchanges slots a and b (adjacent, both in the rack) and their pictures' images,
// and sizes both pictures for the items now at their positions.
void exchangeSlots(const ItemBrowser& browser, RackArea& r, int a, int b)
{
    swapItems(program().rack, a, b);
    const ShownPicture below = r.RackItemPics[a]->shownPicture();
    r.RackItemPics[a]->setShownPicture(r.RackItemPics[b]->shownPicture());
    r.RackItemPics[b]->setShownPicture(below);
    sizeMovedPicture(browser, r, a);
    sizeMovedPicture(browser, r, b);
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

    const RackScene before = rackScene(r);
    rack.addInProgress = true;
    rack.modified = true;

    const int n = rack.slotCount;
    PictureBox* pool = b.Itempool[t];
    PictureBox* pic = r.RackItemPics[n];
    const TwipSize poolSize{pool->twipWidth(), pool->twipHeight()};
    const TwipSize size = addedPictureSize(t, poolSize);
    pic->setTwipHeight(size.height);
    pic->setTwipWidth(size.width);
    pic->setShownPicture(pool->shownPicture());
    pic->setBorder(false);

    r.movepic->setTwips(pool->twipLeft(), pool->twipTop(), poolSize.width, poolSize.height);
    r.movepic->setShownPicture(pool->shownPicture());

    rack.slots[n] = RackSlot{int16_t(t), s};

    if (!p.options.instantMove)
    {
        r.movepic->raise();
        r.movepic->show();
        const StackState stack = stackState();
        const AddAnimation animation = addAnimation({pool->twipLeft(), pool->twipTop()}, poolSize.height, size.height,
                                                    stack.stackLeft, stack.stackBaseline);
        QPointer<QWidget> window(r.mainWindow);
        for (const TwipPoint& at : animation.steps)
        {
            r.movepic->moveTwips(at.left, at.top);
            letTheStepShow(*r.mainWindow);
            // The program was ended while the picture travelled: nothing is left to place it in.
            if (!window)
                return;
        }
    }

    StackState& stack = stackState();
    pic->moveTwips(stack.stackLeft, stack.stackBaseline - size.height);
    r.movepic->hide();
    pic->show();

    placeItem(rack, p.catalog, RackSlot{int16_t(t), s});
    stack.stackBaseline = int16_t(stack.stackBaseline - stackingStep(t, poolSize.height));
    rack.addInProgress = false;
    emit rackModel().rackChanged();
    const RackSlot added{int16_t(t), s};
    recordEdit(
        r, QStringLiteral("Add %1").arg(QString::fromStdString(model.name)), before,
        [added](RackState& k, const Catalog& c) { placeItem(k, c, added); },
        [n](RackState& k, const Catalog& c) { deleteItem(k, c, n); });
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
    deleteItem(rack, p.catalog, s);

    const int n = rack.slotCount;
    for (int i = s; i < n; ++i)
    {
        PictureBox* into = r.RackItemPics[i];
        const PictureBox* from = r.RackItemPics[i + 1];
        into->setShownPicture(from->shownPicture());
        into->setTwipHeight(from->twipHeight());
        into->setTwipWidth(from->twipWidth());
    }
    r.RackItemPics[n]->setTwipHeight(0);
    r.RackItemPics[n]->setTwipWidth(0);
    r.RackItemPics[n]->hide();

    restack(r);
    if (s > 0)
        rack.selectedSlot = int16_t(s - 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
    recordEdit(
        r, QStringLiteral("Delete %1").arg(itemName(deleted)), before,
        [s](RackState& k, const Catalog& c) { deleteItem(k, c, s); },
        [s, deleted](RackState& k, const Catalog& c) { insertItem(k, c, deleted.itemType, deleted.subItem, s); });
}

void moveSelectedDown(const ItemBrowser& b, RackArea& r)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 < s && s < rack.slotCount))
        return;
    const RackScene before = rackScene(r);
    exchangeSlots(b, r, s, s - 1);
    restack(r);
    rack.selectedSlot = int16_t(s - 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
    const auto exchange = [s](RackState& k, const Catalog&) { swapItems(k, s, s - 1); };
    recordEdit(r, QStringLiteral("Move Down %1").arg(itemName(rack.slots[size_t(s - 1)])), before, exchange, exchange);
}

void moveSelectedUp(const ItemBrowser& b, RackArea& r)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 <= s && s < rack.slotCount - 1))
        return;
    const RackScene before = rackScene(r);
    exchangeSlots(b, r, s, s + 1);
    restack(r);
    rack.selectedSlot = int16_t(s + 1);
    updateHighlight(r);
    emit rackModel().rackChanged();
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
    for (PictureBox* pic : r.RackItemPics)
        pic->setBorder(false);
    const int s = program().rack.selectedSlot;
    if (s >= 0 && s < maxItems)
        r.RackItemPics[s]->setBorder(true);
    describeRack(r);
}

void restack(RackArea& r)
{
    const RackState& rack = program().rack;
    r.RackPic->setShownPicture(rack.rackSizeU == 44 ? r.Pic44URack->shownPicture() : r.Pic24URack->shownPicture());
    std::vector<int> heights;
    for (int i = 0; i < rack.slotCount; ++i)
        heights.push_back(r.RackItemPics[i]->twipHeight());
    const Stack stack = ::restack(heights, rack.rackSizeU, r.RackPic->twipLeft(), r.RackPic->twipTop());
    for (int i = 0; i < rack.slotCount; ++i)
        r.RackItemPics[i]->moveTwips(stack.origin.stackLeft, stack.tops[i]);
    stackState().stackLeft = stack.origin.stackLeft;
    stackState().stackBaseline = stack.stackBaseline;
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
