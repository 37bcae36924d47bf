#include "editing/rackediting.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/geometry.h"
#include "core/editing/reorder.h"
#include "core/editing/spoken.h"
#include "core/editing/texts.h"
#include "editing/history.h"
#include "editing/stackstate.h"
#include "kit/access.h"
#include "kit/announce.h"
#include "kit/fonts.h"
#include "kit/formcontrols.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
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

} // namespace

RackArea::RackArea(QWidget& client, ItemBrowser& browser) : browser(browser)
{
    build(client);
    // The rack picture's design position, where Clear Rack puts it back.
    rackPicLeft = static_cast<int16_t>(RackPic->twipLeft());
    rackPicTop = static_cast<int16_t>(RackPic->twipTop());
    rackPicDrop = static_cast<int16_t>(Pic44URack->twipHeight() - Pic24URack->twipHeight());
    followRackModel();
    connectCommands();
    enableDragAndDrop();
    movepic->raise(); // the travelling picture goes above the drop line too
    installAccess();
}

void RackArea::build(QWidget& client)
{
    QWidget* w = &client;
    // The rack totals.
    Frame2 = frame(w, "Frame2", 1410, 3510, 2115, 1335, "Rack Totals");
    Label12 = fieldLabel(Frame2, "Label12", 60, 240, 615, 255, "Current:");
    AmpsTextTot = readOnlyField(Frame2, "AmpsTextTot", 720, 210, 1215, 285);
    Label11 = fieldLabel(Frame2, "Label11", 180, 510, 495, 255, "Heat:");
    BtusTextTot = readOnlyField(Frame2, "BtusTextTot", 720, 480, 1215, 285);
    Label9 = fieldLabel(Frame2, "Label9", 60, 780, 615, 255, "Height:");
    HeightTextTot = readOnlyField(Frame2, "HeightTextTot", 720, 750, 1215, 285);
    Label8 = fieldLabel(Frame2, "Label8", 60, 1020, 615, 255, "Weight:");
    WeightTextTot = readOnlyField(Frame2, "WeightTextTot", 720, 1020, 1215, 285);

    // The identification fields, typed by the user.
    Frame4 = frame(w, "Frame4", 3630, 3510, 2355, 1335, "ID information");
    const int idTops[4] = {210, 480, 750, 1020};
    for (int i = 0; i < 4; ++i)
    {
        idinfo[i] = place(new QLineEdit(Frame4), QStringLiteral("idinfo%1").arg(i), 120, idTops[i], 2175, 285);
        idinfo[i]->setProperty("index", i);
        idinfo[i]->setFont(formFont(false));
        idinfo[i]->setTextMargins(0, 0, 0, 0);
    }

    // The rack.
    Shape3 = outline(w, "Shape3", 6060, 150, 1455, 4725);
    Label14 = titleLabel(w, "Label14", 6150, 60, 1215, 255, "Your Rack");
    Pic24URack = source(w, "Pic24URack", Pic::Rack24);
    Pic24URack->setTwips(6150, 390, 1215, 2505);
    Pic44URack = source(w, "Pic44URack", Pic::Rack44);
    Pic44URack->setTwips(6150, 390, 1185, 4215);
    RackPic = pictureBox(w, QStringLiteral("RackPic"), 6150, 390, 1245, 4365, true);
    RackPic->setPicture(Pic::Rack24);
    RackPic->hide();
    for (int i = 0; i < 20; ++i)
    {
        RackItemPics[i] = pictureBox(w, QStringLiteral("RackItemPics%1").arg(i), 6250, 390, 1035, 90, true);
        RackItemPics[i]->setProperty("index", i);
        RackItemPics[i]->hide();
    }

    // The edit buttons.
    Frame5 = frame(w, "Frame5", 6030, 4860, 1485, 1065, "Edit");
    MoveUpButton = button(Frame5, "MoveUpButton", 60, 210, 1335, 255, "Move Up");
    DeleteButton = button(Frame5, "DeleteButton", 60, 480, 1335, 255, "Delete");
    MoveDnButton = button(Frame5, "MoveDnButton", 60, 780, 1335, 255, "Move Down");

    // The rack size choice.
    SSFrame1 = frame(w, "SSFrame1", 30, 4860, 1305, 735, "Rack ");
    NoRack = place(new SizeOption(SSFrame1), QStringLiteral("NoRack"), 120, 210, 315, 255);
    Rack24 = place(new SizeOption(SSFrame1), QStringLiteral("Rack24"), 510, 210, 255, 255);
    Rack44 = place(new SizeOption(SSFrame1), QStringLiteral("Rack44"), 930, 210, 255, 255);
    NoRack->setChecked(true);
    Label17 = label(SSFrame1, "Label17", 90, 480, 315, 195, "No");
    Label19 = label(SSFrame1, "Label19", 450, 480, 435, 195, "24U");
    Label18 = label(SSFrame1, "Label18", 900, 480, 435, 195, "44U");

    SSPanel1 = place(new QLabel(w), QStringLiteral("SSPanel1"), 0, 5955, 7545, 285);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(1);
    SSPanel1->setAlignment(Qt::AlignCenter);
    SSPanel1->setFont(formFont());

    // The working pictures, above everything else.
    temppic = pictureBox(w, QStringLiteral("temppic"), 0, 0, 1035, 90, false);
    temppic->hide();
    movepic = pictureBox(w, QStringLiteral("movepic"), 0, 0, 1035, 90, true);
    movepic->hide();
    movepic->raise();
}

// Shows the rack image of the chosen size in the rack picture, at the place the size gives.
void RackArea::showRackPicture(int sizeU)
{
    const RackPicture picture = rackPicture(sizeU, rackPicLeft, rackPicTop, rackPicDrop);
    RackPic->setShownPicture(sizeU == 44 ? Pic44URack->shownPicture() : Pic24URack->shownPicture());
    RackPic->setTwipHeight(picture.height);
    RackPic->moveTwips(rackPicLeft, rackPicTop);
    if (picture.top != rackPicTop)
        RackPic->moveTwips(picture.left, picture.top);
    RackPic->show();
    StackState& stack = stackState();
    stack.stackLeft = picture.origin.stackLeft;
    stack.stackBaseline = picture.origin.stackBaseline;
    describeRack();
}

void RackArea::chooseRackSize(int16_t sizeU)
{
    // The selected option can be clicked again. Once items are in the rack that must not choose
    // the rack anew: it would give back the free space they take and restart the stacking at the
    // floor, under the items already there.
    if (program().rack.rackChosen && program().rack.slotCount > 0)
        return;
    const bool wasChosen = program().rack.rackChosen;
    const RackScene before = scene();
    chooseRack(program().rack, sizeU);
    showChosenRack();
    say(rackChosenText(sizeU));
    if (!wasChosen)
        recordEdit(
            *this, QStringLiteral("Choose %1U Rack").arg(sizeU), before,
            [sizeU](RackState& rack, const Catalog&) { chooseRack(rack, sizeU); },
            [](RackState& rack, const Catalog&) { clear(rack); });
}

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

} // namespace

// Gives the picture of the selected slot the border, and no other picture.
void RackArea::showHighlight()
{
    for (int i = 0; i < maxItems; ++i)
        RackItemPics[i]->setBorder(i == stackState().highlighted);
}

void RackArea::showChosenRack()
{
    const int16_t sizeU = program().rack.rackSizeU;
    QRadioButton* chosen = sizeU == 44 ? Rack44 : Rack24;
    // Checking one button of the group unchecks the others.
    chosen->setChecked(true);
    chooseSizeAction(sizeU == 44 ? 24 : 44)->setEnabled(false);
    chooseNoRack->setEnabled(false);
    showRackPicture(sizeU);
}

void RackArea::Rack44_Click()
{
    chooseRackSize(44);
}

void RackArea::Rack24_Click()
{
    chooseRackSize(24);
}

void RackArea::NoRack_Click()
{
    NoRack->setChecked(true);
    program().rack.rackChosen = false;
}

void RackArea::ItemPool_DblClick(int t)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (t < 0 || t >= usedItemTypes)
        return;
    // The first click of a double-click selects the type; a double-click that comes alone does too.
    if (rack.selectedPoolType != t)
        browser.ItemPool_Click(t);

    const int16_t s = shownSubItem(p.catalog, t);
    const CatalogItem& model = item(p.catalog, t, s);
    const AddCheck check = checkAdd(rack, p.catalog, t, s);
    if (check != AddCheck::Ok)
    {
        ask(addRefusal(check, rack, model), window());
        return;
    }

    // The item is in the rack before its picture travels there: the totals, the screen-reader
    // names and the graphical report know it at once, the step is recorded, and the picture of
    // its slot stays hidden until the travelling one has arrived.
    const RackScene before = scene();
    StackState& stack = stackState();
    const StackOrigin target{stack.stackLeft, stack.stackBaseline}; // the top of the stack as it stands
    const int n = rack.slotCount;
    const RackSlot added{int16_t(t), s};
    const bool glide = !p.options.instantMove;
    const PoolPicture pool = browser.poolPicture(t);
    rack.addInProgress = true;
    rack.modified = true;
    placeItem(rack, p.catalog, added);
    insertSizing(stack.sizing, n, SlotSizing::Added);
    if (stack.highlighted == n)
        stack.highlighted = -1; // a new picture has no border
    stack.arriving = glide ? int16_t(n) : int16_t(-1);
    showRackSlots();
    emit rackModel().rackChanged();
    recordEdit(
        *this, QStringLiteral("Add %1").arg(QString::fromStdString(model.name)), before,
        [added](RackState& k, const Catalog& c) { placeItem(k, c, added); },
        [n](RackState& k, const Catalog& c) { deleteItem(k, c, n); });

    if (glide)
    {
        const TwipSize poolSize = poolPictureSize(p.catalog, t, s);
        movepic->setTwips(pool.at.left, pool.at.top, poolSize.width, poolSize.height);
        movepic->setShownPicture(pool.shown);
        movepic->raise();
        movepic->show();
        const AddAnimation animation =
            addAnimation(pool.at, poolSize.height, slotPictureSize(p.catalog, added, SlotSizing::Added).height,
                         target.stackLeft, target.stackBaseline);
        QPointer<QWidget> alive(window());
        for (const TwipPoint& at : animation.steps)
        {
            movepic->moveTwips(at.left, at.top);
            letTheStepShow(*alive);
            // The window was closed while the picture travelled: the item is in the rack and its
            // step recorded; nothing is left to show it in, nor to run a waiting step on.
            if (!alive)
            {
                stack.arriving = -1;
                rack.addInProgress = false;
                dropWaitingSteps();
                return;
            }
        }
        stack.arriving = -1;
        movepic->hide();
        showRackSlots();
    }
    rack.addInProgress = false;
    say(addedText(p.catalog, rack, p.options, n));
    runWaitingSteps();
}

void RackArea::deleteSelected()
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress)
        return;
    if (rack.slotCount == 0)
    {
        ask(emptyRackDeleteMessage(), window());
        return;
    }
    const int s = rack.selectedSlot;
    if (s < 0 || s >= rack.slotCount)
        return;

    const RackScene before = scene();
    const RackSlot deleted = rack.slots[size_t(s)];
    const std::string deletedLabel = slotLabel(p.catalog, rack, s);
    deleteItem(rack, p.catalog, s);
    removeSizing(stackState().sizing, s);
    showRackSlots();
    if (s > 0)
        rack.selectedSlot = int16_t(s - 1);
    emit rackModel().selectionChanged();
    emit rackModel().rackChanged();
    say(deletedText(p.catalog, rack, p.options, deletedLabel, s));
    recordEdit(
        *this, QStringLiteral("Delete %1").arg(itemName(deleted)), before,
        [s](RackState& k, const Catalog& c) { deleteItem(k, c, s); },
        [s, deleted](RackState& k, const Catalog& c) { insertItem(k, c, deleted.itemType, deleted.subItem, s); });
}

void RackArea::moveSelectedDown()
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 < s && s < rack.slotCount))
        return;
    const RackScene before = scene();
    exchangeSlots(s, s - 1);
    showRackSlots();
    rack.selectedSlot = int16_t(s - 1);
    emit rackModel().selectionChanged();
    emit rackModel().rackChanged();
    say(movedText(program().catalog, rack, program().options, false));
    const auto exchange = [s](RackState& k, const Catalog&) { swapItems(k, s, s - 1); };
    recordEdit(*this, QStringLiteral("Move Down %1").arg(itemName(rack.slots[size_t(s - 1)])), before, exchange,
               exchange);
}

void RackArea::moveSelectedUp()
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int s = rack.selectedSlot;
    if (!(0 <= s && s < rack.slotCount - 1))
        return;
    const RackScene before = scene();
    exchangeSlots(s, s + 1);
    showRackSlots();
    rack.selectedSlot = int16_t(s + 1);
    emit rackModel().selectionChanged();
    emit rackModel().rackChanged();
    say(movedText(program().catalog, rack, program().options, true));
    const auto exchange = [s](RackState& k, const Catalog&) { swapItems(k, s, s + 1); };
    recordEdit(*this, QStringLiteral("Move Up %1").arg(itemName(rack.slots[size_t(s + 1)])), before, exchange,
               exchange);
}

void RackArea::selectRackItem(int index)
{
    program().rack.selectedSlot = int16_t(index);
    emit rackModel().selectionChanged();
}

void RackArea::updateHighlight()
{
    const int s = program().rack.selectedSlot;
    stackState().highlighted = s >= 0 && s < maxItems ? int16_t(s) : int16_t(-1);
    showHighlight();
    describeRack();
}

void RackArea::showRackSlots()
{
    const Program& p = program();
    const RackState& rack = p.rack;
    StackState& stack = stackState();
    std::vector<int> heights;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot slot = rack.slots[size_t(i)];
        const TwipSize size = slotPictureSize(p.catalog, slot, stack.sizing[size_t(i)]);
        PictureBox* pic = RackItemPics[i];
        const Pic shown = itemPicture(slot.itemType, slot.subItem);
        if (pic->shownPicture().pic != shown)
            pic->setPicture(shown);
        pic->setTwipWidth(size.width);
        pic->setTwipHeight(size.height);
        heights.push_back(size.height);
    }
    if (rack.rackChosen)
    {
        RackPic->setShownPicture(rack.rackSizeU == 44 ? Pic44URack->shownPicture() : Pic24URack->shownPicture());
        const Stack placed = ::restack(heights, rack.rackSizeU, RackPic->twipLeft(), RackPic->twipTop());
        for (int i = 0; i < rack.slotCount; ++i)
            RackItemPics[i]->moveTwips(placed.origin.stackLeft, placed.tops[size_t(i)]);
        stack.stackLeft = placed.origin.stackLeft;
        stack.stackBaseline = placed.stackBaseline;
    }
    for (int i = 0; i < maxItems; ++i)
    {
        PictureBox* pic = RackItemPics[i];
        pic->setVisible(rack.rackChosen && i < rack.slotCount && i != stack.arriving);
        if (i >= rack.slotCount)
        {
            pic->setTwipWidth(0);
            pic->setTwipHeight(0);
        }
    }
    showHighlight();
    describeRack();
}

void RackArea::resetRackPicture()
{
    hideItemPictures();
    RackPic->moveTwips(rackPicLeft, rackPicTop);
    RackPic->hide();
    stackState() = StackState{};
    describeRack();
}

void RackArea::resetRackChoice()
{
    NoRack_Click();
    Rack24->setChecked(false);
    Rack44->setChecked(false);
    for (QAction* choose : {chooseNoRack, choose24U, choose44U})
        choose->setEnabled(true);
}

void RackArea::followRackModel()
{
    connect(&rackModel(), &RackModel::rackChanged, this,
            [this]
            {
                showRackTotals();
                describeRack();
            });
    connect(&rackModel(), &RackModel::selectionChanged, this, &RackArea::updateHighlight);
    // The status line: the name of the rack file last opened or saved.
    connect(&rackModel(), &RackModel::documentChanged, this,
            [this] { SSPanel1->setText(QString::fromStdString(program().currentFileName)); });
    connect(&rackModel(), &RackModel::spoken, this, [this](const QString& text) { announce(*window(), text); });
    connect(&rackModel(), &RackModel::optionsChanged, this,
            [this]
            {
                browser.showItemAttributes();
                showRackTotals();
            });
}

void RackArea::showRackTotals()
{
    const Program& p = program();
    const TotalsTexts texts = totalsTexts(p.rack, p.options);
    AmpsTextTot->setText(QString::fromStdString(texts.amps));
    BtusTextTot->setText(QString::fromStdString(texts.heat));
    HeightTextTot->setText(QString::fromStdString(texts.height));
    WeightTextTot->setText(QString::fromStdString(texts.weight));
}

std::array<QLineEdit*, 4> RackArea::totalsFields() const
{
    return {AmpsTextTot, BtusTextTot, HeightTextTot, WeightTextTot};
}

void RackArea::showClearedTotals()
{
    for (QLineEdit* total : totalsFields())
        total->setText(QStringLiteral("0"));
}

void RackArea::hideItemPictures()
{
    for (PictureBox* pic : RackItemPics)
        pic->hide();
}

QWidget* RackArea::window() const
{
    return RackPic->window();
}

QAction* RackArea::chooseSizeAction(int sizeU) const
{
    return sizeU == 44 ? choose44U : sizeU == 24 ? choose24U : chooseNoRack;
}

std::array<std::string, 4> RackArea::idTexts() const
{
    std::array<std::string, 4> ids;
    for (int i = 0; i < 4; ++i)
        ids[size_t(i)] = idinfo[i]->text().toStdString();
    return ids;
}

AreaPicture RackArea::rackImage(int sizeU) const
{
    const PictureBox* source = sizeU == 44 ? Pic44URack : Pic24URack;
    return {source->shownPicture(), {source->twipWidth(), source->twipHeight()}};
}

AreaPicture RackArea::slotPicture(int i) const
{
    const PictureBox* pic = RackItemPics[i];
    return {pic->shownPicture(), {pic->twipWidth(), pic->twipHeight()}};
}
