#include "editing/rackaccess.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "editing/rackediting.h"
#include "kit/access.h"
#include "kit/picturebox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace
{
// The keys of the Available Items, the rack's pictures and the rack-size options.
class KeyCommands : public QObject
{
public:
    KeyCommands(ItemBrowser& browser, RackArea& rack) : QObject(rack.mainWindow), b(browser), r(rack) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        for (PictureBox* pool : b.Itempool)
            if (target == pool)
                return poolKey(pool->property("index").toInt(), *key);
        for (PictureBox* pic : r.RackItemPics)
            if (target == pic)
                return rackKey(*key);
        if (auto* option = qobject_cast<QRadioButton*>(target))
            return sizeKey(option, *key);
        return false;
    }

private:
    bool poolKey(int t, const QKeyEvent& key)
    {
        if (key.modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key.key())
        {
        case Qt::Key_Up:
        case Qt::Key_Down:
        {
            const int chosen = chosenPoolType(b);
            const int step = key.key() == Qt::Key_Up ? -1 : 1;
            const int next = chosen < 0 ? t : std::clamp(chosen + step, 0, usedItemTypes - 1);
            if (next != chosen)
                ItemPool_Click(b, next);
            return true;
        }
        case Qt::Key_Left:
            b.MoreScrollLeft->click();
            return true;
        case Qt::Key_Right:
            b.MoreScrollRight->click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ItemPool_DblClick(b, r, t);
            return true;
        default:
            return false;
        }
    }

    bool rackKey(const QKeyEvent& key)
    {
        const RackState& rack = program().rack;
        const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
        const bool up = key.key() == Qt::Key_Up;
        if ((up || key.key() == Qt::Key_Down) && mods == Qt::ControlModifier)
        {
            (up ? r.MoveUpButton : r.MoveDnButton)->click();
            return true;
        }
        if (mods != Qt::NoModifier)
            return false;
        if (key.key() == Qt::Key_Delete)
        {
            r.DeleteButton->click();
            // The picture that had the focus may have gone with the item: the focus stays in the rack.
            if (rack.slotCount > 0)
                focusRackStop();
            return true;
        }
        if (!up && key.key() != Qt::Key_Down)
            return false;
        const int n = rack.slotCount;
        if (n == 0)
            return true;
        const int s = rack.selectedSlot;
        // Until a picture shows the selection, the first key selects the one with the focus.
        const bool shown = s >= 0 && s < n && r.RackItemPics[s]->hasBorder();
        const int next = shown ? std::clamp(s + (up ? 1 : -1), 0, n - 1) : std::clamp<int>(s, 0, n - 1);
        selectRackItem(r, next);
        return true;
    }

    bool sizeKey(QRadioButton* option, const QKeyEvent& key)
    {
        int step = 0;
        if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Up)
            step = -1;
        else if (key.key() == Qt::Key_Right || key.key() == Qt::Key_Down)
            step = 1;
        else
            return false;
        // The focus moves, the choice stays: Space chooses.
        QRadioButton* const options[3] = {r.NoRack, r.Rack24, r.Rack44};
        int at = int(std::find(std::begin(options), std::end(options), option) - std::begin(options));
        for (at += step; at >= 0 && at < 3; at += step)
            if (options[at]->isEnabled())
            {
                options[at]->setFocus(Qt::TabFocusReason);
                break;
            }
        return true;
    }

    void focusRackStop()
    {
        for (PictureBox* pic : r.RackItemPics)
            if (pic->focusPolicy() != Qt::NoFocus && pic->isVisible() && !pic->hasFocus())
                pic->setFocus(Qt::OtherFocusReason);
    }

    ItemBrowser& b;
    RackArea& r;
};
} // namespace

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

void installAccess(ItemBrowser& b, RackArea& r)
{
    useAccessibleInterfaces();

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

    auto* keys = new KeyCommands(b, r);
    for (PictureBox* pic : b.Itempool)
        pic->installEventFilter(keys);
    for (PictureBox* pic : r.RackItemPics)
        pic->installEventFilter(keys);
    for (QRadioButton* option : {r.NoRack, r.Rack24, r.Rack44})
        option->installEventFilter(keys);

    describePool(b);
    describeRack(r);
}
