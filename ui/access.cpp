/*
 * Gives the pictures, report text and secondary windows accessible interfaces, and makes the
 * pictures and rack-size options work from the keyboard. installAccess is the way in for the main
 * window: it registers the interface factory, names the fields, chains the Tab order, puts one key
 * filter on the pictures and options, and ends with describePool and describeRack. Those two copy
 * the program's state into names, selected flags and a single Tab stop per picture group, so they
 * have to run again when that state changes. A picture's border is what counts as its selection on
 * show. The key filter acts through the same clicks and handlers as the mouse, and useDialogKeys
 * gives other windows a smaller set of keys.
 */
#include "ui/access.h"

#include "catalog/program.h"
#include "editing/rackediting.h"
#include "reports/reportwindows.h"
#include "ui/browser.h"
#include "ui/picturebox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace
{
// What each Available Items picture shows, before the model on show.
const char* const typeNames[usedItemTypes] = {"Server drawer", "Storage drawer", "UPS",         "Monitor alcove",
                                              "Keyboard tray", "Switch box",     "Tape drawer", "Filler plate"};

// A picture: named after what it shows, selectable where it takes the keyboard focus.
class PictureAccessible : public QAccessibleWidget
{
public:
    explicit PictureAccessible(PictureBox* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* picture = static_cast<const PictureBox*>(widget());
        // A selected picture need not be the Tab stop, so being selected is enough to count as
        // selectable too; otherwise a reader could meet a selected object that says it cannot be
        // selected.
        if (picture->focusPolicy() != Qt::NoFocus || picture->isSelected())
            s.selectable = true;
        s.selected = picture->isSelected();
        return s;
    }
};

// A report's text, read line by line: the lines of the surface joined with line feeds.
class ReportTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ReportTextAccessible(TextSurface* surface) : QAccessibleWidget(surface, QAccessible::Document) {}

    // The result is a void pointer, so the cast to the text interface must come before the
    // conversion: that base lies at another address in the object than the first one, and a plain
    // this would point the caller at the wrong part.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The name falls back on the title of the window when the surface has no accessible name of
    // its own. Description and value both give the whole text, so a reader that asks for either
    // one gets the report.
    QString text(QAccessible::Text t) const override
    {
        switch (t)
        {
        case QAccessible::Name:
            if (widget()->accessibleName().isEmpty())
                return widget()->window()->windowTitle();
            break;
        case QAccessible::Description:
        case QAccessible::Value:
            return surface()->text();
        default:
            break;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // QAccessibleTextInterface: no selection and no caret of its own.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The range is half open: start 3 and end 8 give the five characters at offsets 3 to 7.
    // Offsets count the joining line feeds as characters, here and in the methods below.
    QString text(int start, int end) const override { return surface()->text().mid(start, end - start); }
    int characterCount() const override { return int(surface()->text().size()); }
    void scrollToSubstring(int, int) override {}
    // The whole text is one run without attributes, so a reader that walks from run to run gets to
    // the end in one step.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    QRect characterRect(int offset) const override
    {
        int line = 0;
        int column = 0;
        const QString all = surface()->text();
        for (int i = 0; i < offset && i < all.size(); ++i)
        {
            if (all[i] == QLatin1Char('\n'))
            {
                ++line;
                column = 0;
            }
            else
                ++column;
        }
        const qreal w = surface()->columnWidth();
        const qreal h = surface()->lineHeight();
        const QRect local(int(column * w), int(line * h), qMax(1, int(w)), int(h));
        return QRect(surface()->mapToGlobal(local.topLeft()), local.size());
    }

    // The reverse of characterRect: a screen point to the offset of its character, or -1 outside
    // the surface, below the last line or to the right of a line's end.
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = surface()->mapFromGlobal(point);
        if (!surface()->rect().contains(at))
            return -1;
        // The point lies within the surface here, so neither line nor column can be negative; just
        // the upper ends are left to check.
        const int line = int(at.y() / surface()->lineHeight());
        const int column = int(at.x() / surface()->columnWidth());
        const std::vector<std::string>& lines = surface()->lines();
        if (line >= int(lines.size()))
            return -1;
        int offset = 0;
        for (int i = 0; i < line; ++i)
            offset += int(QString::fromStdString(lines[i]).size()) + 1;
        const int length = int(QString::fromStdString(lines[line]).size());
        return column < length ? offset + column : -1;
    }

private:
    const TextSurface* surface() const { return static_cast<const TextSurface*>(widget()); }
};

// Qt calls this with the class name of an object and then those of its base classes until a
// factory answers, so a null result leaves the object to Qt's own interfaces. The casts rest on
// the name matched just before. Qt keeps the new interface and deletes it with its object.
QAccessibleInterface* programInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureBox"))
        return new PictureAccessible(static_cast<PictureBox*>(object));
    if (className == QLatin1String("TextSurface"))
        return new ReportTextAccessible(static_cast<TextSurface*>(object));
    // The secondary windows are windows to a screen reader, not panes.
    if (className == QLatin1String("ReportForm") || className == QLatin1String("AboutForm") ||
        className == QLatin1String("ContactForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("SAVINGFIL"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

void rename(QWidget* widget, const QString& name)
{
    // Setting a name can send a name change to the reader, so a refresh that finds the same name
    // leaves it alone.
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

// A field named after its caption, which becomes its label for a screen reader.
void caption(QLabel* label, QWidget* field, const char* name)
{
    // The buddy gives the reader the relation between label and field. The name is set as well,
    // and goes before the label's text, so the field's name does not depend on how the caption is
    // written.
    label->setBuddy(field);
    field->setAccessibleName(QString::fromLatin1(name));
}

// The chosen type: the only picture with the border. Before the first click all have it.
int chosenType(const ItemBrowser& b)
{
    int chosen = -1;
    for (int t = 0; t < usedItemTypes; ++t)
    {
        if (!b.Itempool[t]->hasBorder())
            continue;
        // A second border means that no single type is chosen: with all pictures bordered, picture
        // 1 finds chosen already 0 and the result is -1, the same as with no border at all.
        if (chosen >= 0)
            return -1;
        chosen = t;
    }
    return chosen;
}

// Makes stop the one Tab stop among pictures; the focus moves there when it was on one of them.
template <std::size_t N> void setTabStop(PictureBox* const (&pictures)[N], PictureBox* stop)
{
    // Read before anything changes, since the focus may move below. The stop gets its focus policy
    // before the others lose theirs, so the group is at no point without a picture that Tab can
    // reach. A hidden stop is not given the focus.
    const bool hadFocus =
        std::any_of(std::begin(pictures), std::end(pictures), [](const PictureBox* p) { return p->hasFocus(); });
    stop->setFocusPolicy(Qt::TabFocus);
    if (hadFocus && !stop->hasFocus() && stop->isVisible())
        stop->setFocus(Qt::OtherFocusReason);
    for (PictureBox* p : pictures)
        if (p != stop)
            p->setFocusPolicy(Qt::NoFocus);
}

// The keys of the Available Items, the rack's pictures and the rack-size options.
class KeyCommands : public QObject
{
public:
    // The main window owns the filter through QObject's parent, while the browser and the rack are
    // held by reference and must outlive it.
    KeyCommands(ItemBrowser& browser, RackArea& rack) : QObject(rack.mainWindow), b(browser), r(rack) {}

    // True ends the key here; false lets the widget handle it as usual. A pool key needs the
    // number of the picture it came to, whereas a rack key works on the selected slot, whichever
    // picture has the focus.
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
        // Keys on the number pad carry a modifier of their own and count as plain ones; any other
        // modifier leaves the key to the rest of the program.
        if (key.modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key.key())
        {
        case Qt::Key_Up:
        case Qt::Key_Down:
        {
            // With no single type chosen, the first arrow chooses the picture that has the focus;
            // after that it steps from the chosen one. At either end the clamp gives the same type
            // again (Up on 0 gives 0), so no click follows, but the key is still used up.
            const int chosen = chosenType(b);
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
            // Adds from the picture with the focus, t, which need not be the chosen type.
            ItemPool_DblClick(b, r, t);
            return true;
        default:
            return false;
        }
    }

    bool rackKey(const QKeyEvent& key)
    {
        // A reference, not a copy: after the click on Delete below, slotCount is read again and
        // must give the new count.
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
        // In an empty rack the arrows are used up without effect; the clamps below also need n to
        // be at least 1.
        if (n == 0)
            return true;
        const int s = rack.selectedSlot;
        // Until a picture shows the selection, the first key selects the one with the focus.
        const bool shown = s >= 0 && s < n && r.RackItemPics[s]->hasBorder();
        // With three items and slot 2 shown as selected, Down gives clamp(3, 0, 2) = 2 and stays.
        // With no slot shown and s at -1, either arrow gives slot 0.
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
        // The filter is installed on just these three options, so find always meets one of them
        // and at starts within 0 to 2.
        int at = int(std::find(std::begin(options), std::end(options), option) - std::begin(options));
        // Steps over disabled options and stops at the ends without wrapping: from No rack, with
        // 24U disabled, Right passes 1 and lands on 2, the 44U option.
        for (at += step; at >= 0 && at < 3; at += step)
            if (options[at]->isEnabled())
            {
                options[at]->setFocus(Qt::TabFocusReason);
                break;
            }
        // Used up even when there is nowhere to go, because a radio button's own arrow handling
        // would also choose the option it moves to.
        return true;
    }

    // Knows the Tab stop by its focus policy, as setTabStop takes the policy from the other
    // pictures. A hidden stop is left without the focus.
    void focusRackStop()
    {
        for (PictureBox* pic : r.RackItemPics)
            if (pic->focusPolicy() != Qt::NoFocus && pic->isVisible() && !pic->hasFocus())
                pic->setFocus(Qt::OtherFocusReason);
    }

    ItemBrowser& b;
    RackArea& r;
};

// The toolkit shows the focus of buttons and options only after a Tab in the window; the window
// asks for it each time it opens or comes to the front.
class FocusShown : public QObject
{
public:
    explicit FocusShown(QWidget& window) : QObject(&window) {}

    // Returns false so that the window still gets its show and activate events. The target is the
    // window itself, the one object this filter is put on.
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(target)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// Lets Enter and Escape both press a window's one button. The filter sits on the window, so it
// sees a key typed in a control there once that control has passed it up; a control that takes
// Enter for itself keeps it. The window owns the filter, and the button must live as long.
class DialogKeys : public QObject
{
public:
    DialogKeys(QWidget& window, QPushButton& button) : QObject(&window), defaultButton(button) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        switch (key->key())
        {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // With the button hidden or disabled the key is still used up, so Escape cannot set
            // off the window's own handling instead.
            if (defaultButton.isVisible() && defaultButton.isEnabled())
                defaultButton.click();
            return true;
        default:
            return false;
        }
    }

private:
    QPushButton& defaultButton;
};
} // namespace

void SizeOption::paintEvent(QPaintEvent* event)
{
    // The button paints first, so that the focus mark lies on top of it.
    QRadioButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter p(this);
    drawFocusMark(p, rect());
}

// The static's initialiser runs once in the life of the program, however many windows call this.
// It belongs before the first question about a widget, because Qt keeps the interface it first
// made for an object and would go on using its stock one.
void useAccessibleInterfaces()
{
    static const bool installed = []
    {
        QAccessible::installFactory(programInterfaces);
        return true;
    }();
    (void)installed;
}

// The attribute is set at once for a window already open, and by the filter at later openings.
// Call it once per window, as each call adds another filter.
void showFocusFromStart(QWidget& window)
{
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusShown(window));
}

// Registers the interfaces too, so the window has its role even if it opens before installAccess
// has run. Qt asks the filter installed last first, but FocusShown passes everything on, so
// DialogKeys still gets its keys.
void useDialogKeys(QWidget& window, QPushButton& defaultButton)
{
    useAccessibleInterfaces();
    defaultButton.setDefault(true);
    window.installEventFilter(new DialogKeys(window, defaultButton));
    showFocusFromStart(window);
}

// Tells the reader that the tick of a menu entry has changed, once for each menu that holds the
// entry. Other owners of the action, and menus without an interface, are passed over.
void announceCheck(QAction* entry)
{
    for (QObject* owner : entry->associatedObjects())
    {
        auto* menu = qobject_cast<QMenu*>(owner);
        QAccessibleInterface* list = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        if (!list)
            continue;
        // The event must come from the entry's own interface, which is found among the menu's
        // children by the action behind it.
        for (int i = 0; i < list->childCount(); ++i)
        {
            QAccessibleInterface* child = list->child(i);
            if (child && child->object() == entry)
            {
                QAccessible::State changed;
                // Marks which state changed, not its new value: it is true for a tick taken away
                // as well, and the reader then asks the entry for its state.
                changed.checked = true;
                QAccessibleStateChangeEvent event(child, changed);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

// Brings names, selection and Tab stop of the Available Items in line with the program. A name is
// the type and the model on show, such as "UPS: " and the model's name.
void describePool(ItemBrowser& b)
{
    const Program& p = program();
    const int chosen = chosenType(b);
    for (int t = 0; t < usedItemTypes; ++t)
    {
        const CatalogItem& model = item(p.catalog, t, shownSubItem(p.catalog, t));
        rename(b.Itempool[t],
               QString::fromLatin1(typeNames[t]) + QStringLiteral(": ") + QString::fromStdString(model.name));
        b.Itempool[t]->setSelected(t == chosen);
    }
    // The test for a chosen type comes first, since -1 is no type to look up.
    const bool lit = chosen >= 0 && hasSubItems(p.catalog, chosen);
    rename(b.SubItemPic,
           lit ? QStringLiteral("Sub-items light bulb, lit") : QStringLiteral("Sub-items light bulb, not lit"));
    // The Tab stop follows the stored type, not chosen, which is -1 while no single picture has
    // the border: Tab needs a place to land even then.
    const int stop = std::clamp<int>(p.rack.selectedPoolType, 0, usedItemTypes - 1);
    setTabStop(b.Itempool, b.Itempool[stop]);
}

// Brings the names, selection and Tab stop of the rack's pictures in line with the program, going
// by slotCount for which pictures are in use.
void describeRack(RackArea& r)
{
    const Program& p = program();
    const RackState& rack = p.rack;
    rename(r.RackPic, rack.rackSizeU == 44 ? QStringLiteral("44U rack") : QStringLiteral("24U rack"));
    const int n = rack.slotCount;
    for (int i = 0; i < maxItems; ++i)
    {
        // Pictures from n on keep their old name but lose the selection, even if a border is left
        // on them. The label goes in as the last argument, so a percent sign and digit in it
        // cannot be taken for a place to fill.
        PictureBox* pic = r.RackItemPics[i];
        if (i < n)
            rename(pic, QStringLiteral("Slot %1 of %2: %3")
                            .arg(i + 1)
                            .arg(n)
                            .arg(QString::fromStdString(slotLabel(p.catalog, rack, i))));
        pic->setSelected(i < n && pic->hasBorder());
    }
    // With three items, selected slot 1 is the stop; with no valid selection it is the last item,
    // slot 2. In an empty rack it is picture 0, so the index stays in the array.
    const int stop = rack.selectedSlot >= 0 && rack.selectedSlot < n ? rack.selectedSlot : std::max(0, n - 1);
    setTabStop(r.RackItemPics, r.RackItemPics[stop]);
}

void installAccess(ItemBrowser& b, RackArea& r)
{
    useAccessibleInterfaces();

    // The attribute panel and the totals: each field is named after its caption.
    caption(b.Label10, b.ItemText, "Item");
    caption(b.Label13, b.PNText, "P/N");
    caption(b.Label5, b.WidthText, "Width");
    caption(b.Label6, b.HeightText, "Height");
    caption(b.Label7, b.WeightText, "Weight");
    caption(b.Label3, b.AmpsText, "Current");
    caption(b.Label4, b.BtusText, "Heat");
    b.DescText->setAccessibleName(QStringLiteral("Description"));
    caption(b.Label15, b.ItemNoText, "Item number");
    // A first name: describePool below replaces it with one that says whether the bulb is lit.
    caption(b.Label1, b.SubItemPic, "Sub-items light bulb");
    caption(r.Label12, r.AmpsTextTot, "Total current");
    caption(r.Label11, r.BtusTextTot, "Total heat");
    caption(r.Label9, r.HeightTextTot, "Total height");
    caption(r.Label8, r.WeightTextTot, "Total weight");
    b.MoreScrollLeft->setAccessibleName(QStringLiteral("Previous model"));
    b.MoreScrollRight->setAccessibleName(QStringLiteral("Next model"));
    for (int i = 0; i < 4; ++i)
        r.idinfo[i]->setAccessibleName(QStringLiteral("ID line %1").arg(i + 1));
    caption(r.Label17, r.NoRack, "No rack");
    caption(r.Label19, r.Rack24, "24U rack");
    caption(r.Label18, r.Rack44, "44U rack");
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
    // Every picture takes Tab for now, because setTabOrder ignores a widget that has no focus
    // policy, which would leave gaps in the chain.
    for (PictureBox* pic : b.Itempool)
        pic->setFocusPolicy(Qt::TabFocus);
    for (PictureBox* pic : r.RackItemPics)
        pic->setFocusPolicy(Qt::TabFocus);
    // Links each widget to the one before it, so the chain has to be built from front to back.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // One filter serves all the pictures and options and tells them apart by the event's target.
    auto* keys = new KeyCommands(b, r);
    for (PictureBox* pic : b.Itempool)
        pic->installEventFilter(keys);
    for (PictureBox* pic : r.RackItemPics)
        pic->installEventFilter(keys);
    for (QRadioButton* option : {r.NoRack, r.Rack24, r.Rack44})
        option->installEventFilter(keys);

    // These come after the Tab order is built: they take the focus policy from all but one picture
    // in each group, and the chain keeps the places of the others for when the stop moves.
    describePool(b);
    describeRack(r);
}
