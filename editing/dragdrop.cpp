#include "editing/rackediting.h"
#include "editing/stackstate.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/geometry.h"
#include "core/editing/reorder.h"
#include "core/editing/spoken.h"
#include "core/editing/texts.h"
#include "editing/history.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"
#include "kit/twips.h"

#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

void RackArea::dropPoolItem(int t, int index)
{
    Program& p = program();
    RackState& rack = p.rack;
    if (rack.addInProgress || t < 0 || t >= usedItemTypes)
        return;
    if (rack.selectedPoolType != t)
        browser.ItemPool_Click(t);

    const int16_t s = shownSubItem(p.catalog, t);
    const CatalogItem& model = item(p.catalog, t, s);
    const int n = rack.slotCount;
    index = std::clamp(index, 0, n);
    const RackScene before = scene();
    const AddCheck check = insertItem(rack, p.catalog, int16_t(t), s, index);
    if (check != AddCheck::Ok)
    {
        ask(addRefusal(check, rack, model), window());
        return;
    }

    // The pictures from index up rise by one; the new one takes the size an add gives it.
    insertSizing(stackState().sizing, index, SlotSizing::Added);
    showRackSlots();
    updateHighlight();
    emit rackModel().rackChanged();
    say(addedText(p.catalog, rack, p.options, index));
    recordEdit(
        *this, QStringLiteral("Add %1").arg(QString::fromStdString(model.name)), before,
        [t, s, index](RackState& k, const Catalog& c) { insertItem(k, c, int16_t(t), s, index); },
        [index](RackState& k, const Catalog& c) { deleteItem(k, c, index); });
}

void RackArea::dropRackItem(int from, int index)
{
    RackState& rack = program().rack;
    if (rack.addInProgress)
        return;
    const int to = moveTarget(from, index);
    const RackScene before = scene();
    if (!moveSlot(rack, from, to))
        return;

    // The pictures turn with their items; each takes the size a move gives it.
    for (int i = std::min(from, to); i <= std::max(from, to); ++i)
        stackState().sizing[size_t(i)] = SlotSizing::Moved;
    showRackSlots();
    rack.selectedSlot = int16_t(to);
    updateHighlight();
    emit rackModel().rackChanged();
    say(movedText(program().catalog, rack, program().options, to > from));
    const RackSlot moved = rack.slots[size_t(to)];
    recordEdit(
        *this,
        QStringLiteral("Move %1").arg(
            QString::fromStdString(item(program().catalog, moved.itemType, moved.subItem).name)),
        before, [from, to](RackState& k, const Catalog&) { moveSlot(k, from, to); },
        [from, to](RackState& k, const Catalog&) { moveSlot(k, to, from); });
}

namespace
{
// What a drag carries: a pool type or a rack slot, in a format of the program's own.
const QString dragFormat = QStringLiteral("application/x-tierwright-item");

struct Dragged
{
    bool fromPool = false;
    int index = 0; // the pool type or the rack slot
};

QByteArray encode(Dragged d)
{
    return (d.fromPool ? "pool " : "rack ") + QByteArray::number(d.index);
}

std::optional<Dragged> decode(const QMimeData* mime)
{
    if (mime == nullptr || !mime->hasFormat(dragFormat))
        return std::nullopt;
    const QList<QByteArray> parts = mime->data(dragFormat).split(' ');
    bool ok = false;
    const int index = parts.size() == 2 ? parts[1].toInt(&ok) : 0;
    if (!ok || (parts[0] != "pool" && parts[0] != "rack"))
        return std::nullopt;
    return Dragged{parts[0] == "pool", index};
}

void startDrag(QObject* source, const QPixmap& shown, Dragged what)
{
    auto* drag = new QDrag(source);
    auto* mime = new QMimeData;
    mime->setData(dragFormat, encode(what));
    drag->setMimeData(mime);
    // The picture travels at half its size beside the pointer, clear of the line under it.
    if (!shown.isNull())
    {
        const QPixmap small = shown.scaled(shown.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        drag->setPixmap(small);
        drag->setHotSpot(QPoint(-16, small.height() / 2));
    }
    if (hooks().drag)
        hooks().drag(*drag);
    else
        drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

} // namespace

// The rack takes the drops: its outline, the rack picture and the item pictures on it. The line
// that shows where a drop lands lies above them all.
class RackArea::DropTarget : public QObject
{
public:
    explicit DropTarget(RackArea& r) : QObject(&r), r_(r)
    {
        line_ = new QFrame(r.RackPic->parentWidget());
        line_->setObjectName(QStringLiteral("DropLine"));
        line_->setFrameShape(QFrame::NoFrame);
        line_->setAutoFillBackground(true);
        line_->setBackgroundRole(QPalette::Highlight);
        line_->setAttribute(Qt::WA_TransparentForMouseEvents); // the drops go to what lies under it
        line_->stackUnder(r.movepic);                          // the travelling picture of an add stays on top
        line_->hide();
        // The outline lets the mouse through to the window under it, which takes the drops inside it.
        std::vector<QWidget*> targets{line_->parentWidget(), r.RackPic};
        targets.insert(targets.end(), std::begin(r.RackItemPics), std::end(r.RackItemPics));
        for (QWidget* target : targets)
        {
            target->setAcceptDrops(true);
            target->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::DragLeave)
            line_->hide();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const std::optional<Dragged> what = decode(drop->mimeData());
        if (!what)
            return false; // other drags, rack files among them, go on to the window
        line_->hide();
        const QPoint at = drop->position().toPoint();
        if (!onTheRack(watched, at) || (!what->fromPool && what->index >= program().rack.slotCount))
        {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        const int index = dropIndexAt(watched, at);
        if (type != QEvent::Drop)
        {
            showLine(index);
            return true;
        }
        // Performed once the drag has ended, so that a box it shows is not inside the drag.
        QTimer::singleShot(0, &r_,
                           [this, d = *what, index]
                           {
                               if (d.fromPool)
                                   r_.dropPoolItem(d.index, index);
                               else
                                   r_.dropRackItem(d.index, index);
                           });
        return true;
    }

private:
    Stack stack() const
    {
        const RackState& rack = program().rack;
        std::vector<int> heights;
        for (int i = 0; i < rack.slotCount; ++i)
            heights.push_back(
                slotPictureSize(program().catalog, rack.slots[size_t(i)], stackState().sizing[size_t(i)]).height);
        return ::restack(heights, rack.rackSizeU, r_.RackPic->twipLeft(), r_.RackPic->twipTop());
    }

    bool onTheRack(QObject* target, QPoint at) const
    {
        return target != line_->parentWidget() || r_.Shape3->geometry().contains(at);
    }

    // The insertion index at a point of one of the drop targets.
    int dropIndexAt(QObject* target, QPoint at) const
    {
        const QPoint inWindow = static_cast<QWidget*>(target)->mapTo(line_->parentWidget(), at);
        return dropIndex(stack(), toTwips(inWindow.y()));
    }

    void showLine(int index)
    {
        if (!program().rack.rackChosen)
        {
            line_->hide();
            return;
        }
        const Stack s = stack();
        const int height = 45; // three pixels
        line_->setGeometry(
            twipRect(r_.RackPic->twipLeft(), dropLineY(s, index) - height / 2, r_.RackPic->twipWidth(), height));
        line_->stackUnder(r_.movepic);
        line_->show();
    }

    RackArea& r_;
    QFrame* line_ = nullptr;
};
void RackArea::enableDragAndDrop()
{
    browser.letPicturesBeDragged();
    connect(&browser, &ItemBrowser::dragStarted, this,
            [this](int t) {
                startDrag(&browser, browser.poolPicture(t).shown.pixmap, {true, t});
            });
    for (int i = 0; i < maxItems; ++i)
    {
        PictureBox* pic = RackItemPics[i];
        pic->setDraggable(true);
        connect(pic, &PictureBox::dragStarted, pic, [pic, i] { startDrag(pic, pic->pixmap(), {false, i}); });
    }
    new DropTarget(*this);
}
