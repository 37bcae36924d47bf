#include "editing/rackaccess.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "editing/rackediting.h"
#include "kit/access.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <span>
#include <vector>

namespace
{
// The index of the picture among pictures that has the keyboard focus, else -1.
template <std::size_t N> int focusedPicture(PictureBox* const (&pictures)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (pictures[i]->hasFocus())
            return int(i);
    return -1;
}

// A command of the area: one action, reached by its keys where the focus is on one of pictures
// and, where it has one, by its button.
template <std::size_t N>
QAction* command(QWidget* owner, const char* name, const QString& text, QList<QKeySequence> keys,
                 PictureBox* const (&pictures)[N])
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    for (PictureBox* pic : pictures)
        pic->addAction(action);
    return action;
}

void reachedByButton(QPushButton* button, QAction* action)
{
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

// Up and Down in the Available Items select the type before and after the one with the focus, as
// a click on it does.
void stepType(ItemBrowser& b, int step)
{
    const int t = focusedPicture(b.Itempool);
    if (t < 0)
        return;
    const int next = std::clamp(t + step, 0, usedItemTypes - 1);
    if (next != t || chosenPoolType(b) != t)
        ItemPool_Click(b, next);
}

// Up and Down in the rack select the item above and below the one with the focus, as a click on
// it does.
void stepSlot(RackArea& r, int step)
{
    const int n = program().rack.slotCount;
    const int s = focusedPicture(r.RackItemPics);
    if (n == 0 || s < 0)
        return;
    selectRackItem(r, std::clamp(s + step, 0, n - 1));
}

// A click on a picture of a list gives it the keyboard focus, after the click's own command.
void focusOnClick(std::span<PictureBox* const> pictures)
{
    for (PictureBox* pic : pictures)
        QObject::connect(pic, &PictureBox::clicked, pic,
                         [pic]
                         {
                             if (pic->isVisible() && pic->focusPolicy() != Qt::NoFocus)
                                 pic->setFocus(Qt::MouseFocusReason);
                         });
}
} // namespace

void connectAreaCommands(ItemBrowser& b, RackArea& r)
{
    QWidget* owner = r.mainWindow;
    QAction* previousType =
        command(owner, "previousType", QStringLiteral("Previous item type"), {Qt::Key_Up}, b.Itempool);
    QObject::connect(previousType, &QAction::triggered, owner, [&b] { stepType(b, -1); });
    QAction* nextType = command(owner, "nextType", QStringLiteral("Next item type"), {Qt::Key_Down}, b.Itempool);
    QObject::connect(nextType, &QAction::triggered, owner, [&b] { stepType(b, 1); });
    b.previousModel = command(owner, "previousModel", QStringLiteral("Previous model"), {Qt::Key_Left}, b.Itempool);
    QObject::connect(b.previousModel, &QAction::triggered, owner, [&b] { MoreScrollLeft_Click(b); });
    reachedByButton(b.MoreScrollLeft, b.previousModel);
    b.nextModel = command(owner, "nextModel", QStringLiteral("Next model"), {Qt::Key_Right}, b.Itempool);
    QObject::connect(b.nextModel, &QAction::triggered, owner, [&b] { MoreScrollRight_Click(b); });
    reachedByButton(b.MoreScrollRight, b.nextModel);
    // Enter adds the model on show of the picture with the focus, as a double-click on it does.
    QAction* add =
        command(owner, "addShown", QStringLiteral("Add to the rack"), {Qt::Key_Return, Qt::Key_Enter}, b.Itempool);
    QObject::connect(add, &QAction::triggered, owner,
                     [&b, &r]
                     {
                         if (const int t = focusedPicture(b.Itempool); t >= 0)
                             ItemPool_DblClick(b, r, t);
                     });

    QAction* above =
        command(owner, "selectAbove", QStringLiteral("Select the item above"), {Qt::Key_Up}, r.RackItemPics);
    QObject::connect(above, &QAction::triggered, owner, [&r] { stepSlot(r, 1); });
    QAction* below =
        command(owner, "selectBelow", QStringLiteral("Select the item below"), {Qt::Key_Down}, r.RackItemPics);
    QObject::connect(below, &QAction::triggered, owner, [&r] { stepSlot(r, -1); });
    QAction* remove = command(owner, "deleteSelected", QStringLiteral("Delete"), {Qt::Key_Delete}, r.RackItemPics);
    QObject::connect(remove, &QAction::triggered, owner,
                     [&r]
                     {
                         const bool fromRack = focusedPicture(r.RackItemPics) >= 0;
                         deleteSelected(r);
                         if (fromRack && program().rack.slotCount > 0)
                             focusRack(r); // the picture that had it may have gone with the item
                     });
    reachedByButton(r.DeleteButton, remove);
    QAction* up = command(owner, "moveSelectedUp", QStringLiteral("Move Up"), {Qt::CTRL | Qt::Key_Up}, r.RackItemPics);
    QObject::connect(up, &QAction::triggered, owner, [&b, &r] { moveSelectedUp(b, r); });
    reachedByButton(r.MoveUpButton, up);
    QAction* down =
        command(owner, "moveSelectedDown", QStringLiteral("Move Down"), {Qt::CTRL | Qt::Key_Down}, r.RackItemPics);
    QObject::connect(down, &QAction::triggered, owner, [&b, &r] { moveSelectedDown(b, r); });
    reachedByButton(r.MoveDnButton, down);
}

void describeRack(RackArea& r)
{
    const Program& p = program();
    const RackState& rack = p.rack;
    nameForScreenReader(r.RackPic, rack.rackSizeU == 44 ? QStringLiteral("44U rack") : QStringLiteral("24U rack"));
    const int n = rack.slotCount;
    for (int i = 0; i < maxItems; ++i)
    {
        PictureBox* pic = r.RackItemPics[i];
        if (i < n)
            nameForScreenReader(pic, QStringLiteral("Slot %1 of %2: %3")
                                         .arg(i + 1)
                                         .arg(n)
                                         .arg(QString::fromStdString(slotLabel(p.catalog, rack, i))));
        pic->setSelected(i < n && pic->hasBorder());
    }
    const int stop = rack.selectedSlot >= 0 && rack.selectedSlot < n ? rack.selectedSlot : std::max(0, n - 1);
    setTabStop(r.RackItemPics, r.RackItemPics[stop]);
}

void focusRack(RackArea& r)
{
    for (PictureBox* pic : r.RackItemPics)
        if (pic->focusPolicy() != Qt::NoFocus && pic->isVisible())
            pic->setFocus(Qt::OtherFocusReason);
}

void installAccess(ItemBrowser& b, RackArea& r)
{
    // The Available Items and the rack's items are lists to a screen reader, the outlines round
    // them the lists.
    showAsList(b.Shape1, b.Itempool, QStringLiteral("Available Items"));
    showAsList(r.Shape3, r.RackItemPics, QStringLiteral("Your Rack"));
    focusOnClick(b.Itempool);
    focusOnClick(r.RackItemPics);

    // The attribute panel and the totals: each field is named after its caption.
    captionField(b.Label10, b.ItemText, "Item");
    captionField(b.Label13, b.PNText, "P/N");
    captionField(b.Label5, b.WidthText, "Width");
    captionField(b.Label6, b.HeightText, "Height");
    captionField(b.Label7, b.WeightText, "Weight");
    captionField(b.Label3, b.AmpsText, "Current");
    captionField(b.Label4, b.BtusText, "Heat");
    b.DescText->setAccessibleName(QStringLiteral("Description"));
    captionField(b.Label15, b.ItemNoText, "Item number");
    captionField(b.Label1, b.SubItemPic, "Sub-items light bulb");
    captionField(r.Label12, r.AmpsTextTot, "Total current");
    captionField(r.Label11, r.BtusTextTot, "Total heat");
    captionField(r.Label9, r.HeightTextTot, "Total height");
    captionField(r.Label8, r.WeightTextTot, "Total weight");
    b.MoreScrollLeft->setAccessibleName(QStringLiteral("Previous model"));
    b.MoreScrollRight->setAccessibleName(QStringLiteral("Next model"));
    for (int i = 0; i < 4; ++i)
        r.idinfo[i]->setAccessibleName(QStringLiteral("ID line %1").arg(i + 1));
    captionField(r.Label17, r.NoRack, "No rack");
    captionField(r.Label19, r.Rack24, "24U rack");
    captionField(r.Label18, r.Rack44, "44U rack");
    r.movepic->setAccessibleName(QStringLiteral("Item on its way into the rack"));
    // The size frame's caption on screen ends in a blank; its name does not.
    r.SSFrame1->setAccessibleName(QStringLiteral("Rack"));
    // Not named by hand, the inner frame would take the name of the frame round it.
    b.Frame3->setAccessibleName(QStringLiteral("More Items"));

    // The Tab order: the top of the window from left to right (the Available Items, the model
    // arrows, the rack), then the ID fields, the rack size and the edit buttons; the main window
    // puts END last.
    std::vector<QWidget*> order(std::begin(b.Itempool), std::end(b.Itempool));
    order.push_back(b.MoreScrollLeft);
    order.push_back(b.MoreScrollRight);
    order.insert(order.end(), std::begin(r.RackItemPics), std::end(r.RackItemPics));
    order.insert(order.end(), std::begin(r.idinfo), std::end(r.idinfo));
    for (QWidget* c : {static_cast<QWidget*>(r.NoRack), static_cast<QWidget*>(r.Rack24),
                       static_cast<QWidget*>(r.Rack44), static_cast<QWidget*>(r.MoveUpButton),
                       static_cast<QWidget*>(r.DeleteButton), static_cast<QWidget*>(r.MoveDnButton)})
        order.push_back(c);
    for (PictureBox* pic : b.Itempool)
        pic->setFocusPolicy(Qt::TabFocus);
    for (PictureBox* pic : r.RackItemPics)
        pic->setFocusPolicy(Qt::TabFocus);
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    describePool(b);
    describeRack(r);
}
