#include "editing/rackediting.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "core/editing/reorder.h"
#include "core/editing/spoken.h"
#include "editing/history.h"
#include "kit/access.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

int RackArea::focusedSlot() const
{
    for (int i = 0; i < maxItems; ++i)
        if (RackItemPics[i]->hasFocus())
            return i;
    return -1;
}

// Up and Down in the rack select the item above and below the one with the focus, as a click on
// it does.
void RackArea::stepSlot(int step)
{
    const int n = program().rack.slotCount;
    const int s = focusedSlot();
    if (n == 0 || s < 0)
        return;
    selectRackItem(std::clamp(s + step, 0, n - 1));
}

// Ctrl+Home and Ctrl+End: the selected item to the bottom or the top in one step, the items
// between moving one place; the focus goes with it, so a screen reader says where it landed.
void RackArea::moveSelectedTo(int to)
{
    const RackState& rack = program().rack;
    const int from = rack.selectedSlot;
    if (from < 0 || from >= rack.slotCount)
        return;
    const RackSlot moved = rack.slots[size_t(from)];
    const QString text = QStringLiteral("Move %1").arg(
        QString::fromStdString(item(program().catalog, moved.itemType, moved.subItem).name));
    if (reorderRack(
            *this, text, [from, to](RackState& k, const Catalog&) { moveSlot(k, from, to); },
            [from, to](RackState& k, const Catalog&) { moveSlot(k, to, from); }))
        RackItemPics[to]->setFocus(Qt::OtherFocusReason);
}

void RackArea::connectCommands()
{
    // The actions live beside the controls, in the window, where its shortcuts and its tests find them.
    QObject* owner = RackPic->parentWidget();
    for (int t = 0; t < usedItemTypes; ++t)
        connect(browser.addTypeAction(t), &QAction::triggered, this, [this, t] { ItemPool_DblClick(t); });
    for (int i = 0; i < maxItems; ++i)
        connect(RackItemPics[i], &PictureBox::clicked, this, [this, i] { selectRackItem(i); });

    // A click on an option and Space on it trigger its action. A click on the size already chosen
    // changes nothing: the option was selected already, and choosing again would drop the
    // stacking point back to the floor under the items.
    const auto sizeCommand = [this, owner](QRadioButton* option, const char* name, const char* text)
    {
        auto* action = new QAction(QString::fromLatin1(text), owner);
        action->setObjectName(QLatin1String(name));
        reachedByButton(option, action);
        return action;
    };
    chooseNoRack = sizeCommand(NoRack, "chooseNoRack", "No rack");
    connect(chooseNoRack, &QAction::triggered, this, [this] { NoRack_Click(); });
    choose24U = sizeCommand(Rack24, "choose24U", "24U rack");
    connect(choose24U, &QAction::triggered, this,
            [this]
            {
                if (program().rack.rackSizeU != 24)
                    Rack24_Click();
            });
    choose44U = sizeCommand(Rack44, "choose44U", "44U rack");
    connect(choose44U, &QAction::triggered, this,
            [this]
            {
                if (program().rack.rackSizeU != 44)
                    Rack44_Click();
            });

    QAction* above =
        pictureCommand(owner, "selectAbove", QStringLiteral("Select the item above"), {Qt::Key_Up}, RackItemPics);
    connect(above, &QAction::triggered, this, [this] { stepSlot(1); });
    QAction* below =
        pictureCommand(owner, "selectBelow", QStringLiteral("Select the item below"), {Qt::Key_Down}, RackItemPics);
    connect(below, &QAction::triggered, this, [this] { stepSlot(-1); });
    QAction* remove = pictureCommand(owner, "deleteSelected", QStringLiteral("Delete"), {Qt::Key_Delete}, RackItemPics);
    connect(remove, &QAction::triggered, this,
            [this]
            {
                const bool fromRack = focusedSlot() >= 0;
                deleteSelected();
                if (fromRack && program().rack.slotCount > 0)
                    focusRack(); // the picture that had it may have gone with the item
            });
    reachedByButton(DeleteButton, remove);
    QAction* up =
        pictureCommand(owner, "moveSelectedUp", QStringLiteral("Move Up"), {Qt::CTRL | Qt::Key_Up}, RackItemPics);
    connect(up, &QAction::triggered, this, [this] { moveSelectedUp(); });
    reachedByButton(MoveUpButton, up);
    QAction* down =
        pictureCommand(owner, "moveSelectedDown", QStringLiteral("Move Down"), {Qt::CTRL | Qt::Key_Down}, RackItemPics);
    connect(down, &QAction::triggered, this, [this] { moveSelectedDown(); });
    reachedByButton(MoveDnButton, down);
    QAction* bottom = pictureCommand(owner, "moveSelectedToBottom", QStringLiteral("Move to the bottom"),
                                     {Qt::CTRL | Qt::Key_Home}, RackItemPics);
    connect(bottom, &QAction::triggered, this, [this] { moveSelectedTo(0); });
    QAction* top = pictureCommand(owner, "moveSelectedToTop", QStringLiteral("Move to the top"),
                                  {Qt::CTRL | Qt::Key_End}, RackItemPics);
    connect(top, &QAction::triggered, this, [this] { moveSelectedTo(program().rack.slotCount - 1); });
}

void RackArea::describeRack()
{
    const Program& p = program();
    const RackState& rack = p.rack;
    nameForScreenReader(RackPic, rack.rackSizeU == 44 ? QStringLiteral("44U rack") : QStringLiteral("24U rack"));
    const int n = rack.slotCount;
    for (int i = 0; i < maxItems; ++i)
    {
        PictureBox* pic = RackItemPics[i];
        if (i < n)
            nameForScreenReader(pic, QString::fromStdString(::slotName(p.catalog, rack, i)));
        pic->setSelected(i < n && pic->hasBorder());
    }
    const int stop = rack.selectedSlot >= 0 && rack.selectedSlot < n ? rack.selectedSlot : std::max(0, n - 1);
    setTabStop(RackItemPics, RackItemPics[stop]);
}

void RackArea::focusRack()
{
    for (PictureBox* pic : RackItemPics)
        if (pic->focusPolicy() != Qt::NoFocus && pic->isVisible())
            pic->setFocus(Qt::OtherFocusReason);
}

void RackArea::installAccess()
{
    // The rack's items are a list to a screen reader, the outline round them the list.
    showAsList(Shape3, RackItemPics, QStringLiteral("Your Rack"));
    focusOnClick(RackItemPics);

    // The totals: each field is named after its caption.
    captionField(Label12, AmpsTextTot, "Total current");
    captionField(Label11, BtusTextTot, "Total heat");
    captionField(Label9, HeightTextTot, "Total height");
    captionField(Label8, WeightTextTot, "Total weight");
    for (int i = 0; i < 4; ++i)
        idinfo[i]->setAccessibleName(QStringLiteral("ID line %1").arg(i + 1));
    captionField(Label17, NoRack, "No rack");
    captionField(Label19, Rack24, "24U rack");
    captionField(Label18, Rack44, "44U rack");
    movepic->setAccessibleName(QStringLiteral("Item on its way into the rack"));
    // The size frame's caption on screen ends in a blank; its name does not.
    SSFrame1->setAccessibleName(QStringLiteral("Rack"));

    // The Tab order, after the browser's (which was built first): the rack, the ID fields, the rack
    // size and the edit buttons; the main window's END comes last.
    std::vector<QWidget*> order(std::begin(RackItemPics), std::end(RackItemPics));
    order.insert(order.end(), std::begin(idinfo), std::end(idinfo));
    for (QWidget* c : {static_cast<QWidget*>(NoRack), static_cast<QWidget*>(Rack24), static_cast<QWidget*>(Rack44),
                       static_cast<QWidget*>(MoveUpButton), static_cast<QWidget*>(DeleteButton),
                       static_cast<QWidget*>(MoveDnButton)})
        order.push_back(c);
    for (PictureBox* pic : RackItemPics)
        pic->setFocusPolicy(Qt::TabFocus);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
