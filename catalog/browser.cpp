/*
 * Builds the pool of item pictures with the attribute panel beside it, and keeps both in step with
 * the catalog model on show. The selected type is kept in program().rack and the shown model of
 * each type in program().catalog, while a picture's border marks the chosen type. Clicks and keys
 * trigger actions whose handlers change that state; showItemAttributes then refills the panel and
 * the picture, and describePool renews the names and the Tab stop. The constructor's order
 * matters: the controls must exist before actions are connected to them and before they get names
 * and a Tab order.
 */
#include "catalog/browser.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/texts.h"
#include "kit/access.h"
#include "kit/fonts.h"
#include "kit/formcontrols.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>

namespace
{
// What each Available Items picture shows, before the model on show.
const char* const typeNames[usedItemTypes] = {"Server drawer", "Storage drawer", "UPS",         "Monitor alcove",
                                              "Keyboard tray", "Switch box",     "Tape drawer", "Filler plate"};

// The index of the picture among pictures that has the keyboard focus, else -1.
int focusedPicture(PictureBox* const (&pictures)[usedItemTypes])
{
    // Only a picture itself counts, so the result is also -1 while one of the arrow buttons has
    // the focus.
    for (int i = 0; i < usedItemTypes; ++i)
        if (pictures[i]->hasFocus())
            return i;
    return -1;
}
} // namespace

ItemBrowser::ItemBrowser(QWidget& client)
{
    build(client);
    connectCommands();
    installAccess();
}

// Positions and sizes are left, top, width and height in twips, relative to the parent: the
// controls of Frame1 and Frame3 move with their frame.
void ItemBrowser::build(QWidget& client)
{
    QWidget* w = &client;
    // The item pool. The outline lies below its title and the pictures.
    Shape1 = outline(w, "Shape1", 60, 150, 1275, 4695);
    Label2 = titleLabel(w, "Label2", 210, 60, 945, 255, "Items");
    // This array and the two after it are indexed by item type in the order of typeNames. Type 6,
    // the tape drawer, has top 3630, the picture DatDrawer and height 270. A new order must be
    // made in all four.
    const int poolTops[8] = {450, 1230, 1920, 2460, 3270, 3450, 3630, 3960};
    const Pic poolPics[8] = {Pic::Cpu2,         Pic::Qhs2,      Pic::Ups5u,     Pic::MonitorAlcove,
                             Pic::KeyboardTray, Pic::SwitchBox, Pic::DatDrawer, Pic::Filler};
    // Starting heights only: showItemAttributes and sizePoolPictures replace them with heights
    // taken from the catalog.
    const int poolHeights[8] = {720, 630, 450, 720, 90, 90, 270, 720};
    for (int i = 0; i < 8; ++i)
    {
        // The object name ends in the type's number, and the window's benchmark finds the pictures
        // by it, so a rename here breaks that search.
        Itempool[i] = pictureBox(w, QStringLiteral("Itempool%1").arg(i), 150, poolTops[i], 1035, poolHeights[i], true);
        Itempool[i]->setProperty("index", i);
        Itempool[i]->setPicture(poolPics[i]);
    }

    // The attribute panel.
    Frame1 = frame(w, "Frame1", 1410, 30, 4575, 3465, "Available Item's Attributes");
    Label10 = fieldLabel(Frame1, "Label10", 240, 210, 615, 255, "Item:");
    ItemText = readOnlyField(Frame1, "ItemText", 960, 180, 3375, 285);
    Label13 = fieldLabel(Frame1, "Label13", 360, 510, 495, 255, "P/N:");
    PNText = readOnlyField(Frame1, "PNText", 960, 450, 1185, 285);
    Label5 = fieldLabel(Frame1, "Label5", 120, 780, 735, 255, "Width:");
    WidthText = readOnlyField(Frame1, "WidthText", 960, 720, 1185, 285);
    Label6 = fieldLabel(Frame1, "Label6", 120, 1020, 735, 255, "Height:");
    HeightText = readOnlyField(Frame1, "HeightText", 960, 990, 1185, 285);
    Label7 = fieldLabel(Frame1, "Label7", 150, 1290, 735, 255, "Weight:");
    WeightText = readOnlyField(Frame1, "WeightText", 960, 1260, 1185, 285);
    Label3 = fieldLabel(Frame1, "Label3", 150, 1560, 735, 255, "Current:");
    AmpsText = readOnlyField(Frame1, "AmpsText", 960, 1530, 1185, 285);
    Label4 = fieldLabel(Frame1, "Label4", 240, 1800, 615, 255, "Heat:");
    BtusText = readOnlyField(Frame1, "BtusText", 960, 1800, 1185, 285);
    DescText = place(new QPlainTextEdit(Frame1), QStringLiteral("DescText"), 120, 2130, 4335, 1275);
    DescText->setReadOnly(true);
    DescText->setFont(formFont(false));
    // A field that is only read would otherwise be one more stop for the Tab key.
    DescText->setFocusPolicy(Qt::NoFocus);
    // A form's text box keeps its text a pixel or two from the border. The toolkit's wider margin
    // would run the last line of a six-line description into the bottom margin, and the field
    // would offer a scroll bar for a text the user can read whole.
    DescText->document()->setDocumentMargin(2);
    DescText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The field wraps its text at its own width, so there is nothing to scroll sideways.
    DescText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Label16 = headingLabel(Frame1, "Label16", 2220, 480, 2085, 315, "Corsant", 12, true, QColor(0xFF, 0x00, 0xFF),
                           Qt::AlignCenter);
    Label20 = headingLabel(Frame1, "Label20", 2250, 750, 2205, 285, "Rack Configuration Items", 9.75, false,
                           QColor(0x80, 0x00, 0x80), Qt::AlignLeft | Qt::AlignVCenter);

    Frame3 = frame(Frame1, "Frame3", 2280, 1050, 2115, 1005, "More Items");
    // Both arrow buttons have an icon and no text, which is why installAccess has to give them
    // names.
    MoreScrollLeft = button(Frame3, "MoreScrollLeft", 150, 240, 525, 345, "");
    MoreScrollLeft->setIcon(QIcon(picture(Pic::ArrowLeft)));
    MoreScrollRight = button(Frame3, "MoreScrollRight", 780, 240, 585, 345, "");
    MoreScrollRight->setIcon(QIcon(picture(Pic::ArrowRight)));
    // Created without a picture; ItemPool_Click puts the lit or the unlit bulb in.
    SubItemPic = pictureBox(Frame3, QStringLiteral("SubItemPic"), 1470, 210, 495, 465, false);
    Label15 = label(Frame3, "Label15", 210, 750, 495, 195, "Item:");
    ItemNoText = readOnlyField(Frame3, "ItemNoText", 780, 660, 375, 285, true);
    Label1 = label(Frame3, "Label1", 1230, 750, 855, 225, "Sub-items");

    // The picture sources.
    cpu1 = source(w, "cpu1", Pic::Cpu1);
    // These boxes hold the pictures that imageSource hands out. showItemAttributes copies from
    // them into the pool when another model is shown.
    cpu2 = source(w, "cpu2", Pic::Cpu2);
    qhs1 = source(w, "qhs1", Pic::Qhs1);
    qhs2 = source(w, "qhs2", Pic::Qhs2);
    msexp = source(w, "msexp", Pic::Msexp);
    ups5u = source(w, "ups5u", Pic::Ups5u);
    ups3u = source(w, "ups3u", Pic::Ups3u);
    BulbOnPic = source(w, "BulbOnPic", Pic::BulbOn);
    BulbOffPic = source(w, "BulbOffPic", Pic::BulbOff);
}

// Mouse, keyboard and arrow buttons are all led to actions, so each command has one handler
// however it is given.
void ItemBrowser::connectCommands()
{
    // The actions live beside the controls, in the window, where its shortcuts and its tests find them.
    QObject* owner = Itempool[0]->parentWidget();
    for (int t = 0; t < usedItemTypes; ++t)
    {
        chooseType_[t] = new QAction(QString::fromLatin1(typeNames[t]), owner);
        chooseType_[t]->setObjectName(QStringLiteral("chooseType%1").arg(t));
        // The type is captured by value, so each action keeps its own number after the loop has
        // moved on.
        connect(chooseType_[t], &QAction::triggered, this, [this, t] { ItemPool_Click(t); });
        connect(Itempool[t], &PictureBox::clicked, chooseType_[t], &QAction::trigger);
        // Enter on the picture adds the model on show, as a double-click on it does.
        PictureBox* const pool[] = {Itempool[t]};
        // The command gets a list of just this one picture, so that each type has its own add
        // action.
        addType_[t] =
            pictureCommand(owner, "addType", QStringLiteral("Add to the rack"), {Qt::Key_Return, Qt::Key_Enter}, pool);
        // pictureCommand was given the same name for all types; the number makes each name unique,
        // so that a search by name finds the right one.
        addType_[t]->setObjectName(QStringLiteral("addType%1").arg(t));
        connect(Itempool[t], &PictureBox::doubleClicked, addType_[t], &QAction::trigger);
    }
    // The pool runs from top to bottom in the order of the types, so Up is a step of -1.
    QAction* previousType =
        pictureCommand(owner, "previousType", QStringLiteral("Previous item type"), {Qt::Key_Up}, Itempool);
    connect(previousType, &QAction::triggered, this, [this] { stepType(-1); });
    QAction* nextType = pictureCommand(owner, "nextType", QStringLiteral("Next item type"), {Qt::Key_Down}, Itempool);
    connect(nextType, &QAction::triggered, this, [this] { stepType(1); });
    // Kept in a member, unlike the two type commands, because ItemPool_Click switches the model
    // commands on and off.
    previousModel_ = pictureCommand(owner, "previousModel", QStringLiteral("Previous model"), {Qt::Key_Left}, Itempool);
    connect(previousModel_, &QAction::triggered, this, [this] { MoreScrollLeft_Click(); });
    reachedByButton(MoreScrollLeft, previousModel_);
    nextModel_ = pictureCommand(owner, "nextModel", QStringLiteral("Next model"), {Qt::Key_Right}, Itempool);
    connect(nextModel_, &QAction::triggered, this, [this] { MoreScrollRight_Click(); });
    reachedByButton(MoreScrollRight, nextModel_);
}

void ItemBrowser::installAccess()
{
    // The Available Items are a list to a screen reader, the outline round them the list.
    showAsList(Shape1, Itempool, QStringLiteral("Available Items"));
    focusOnClick(Itempool);

    // The attribute panel: each field is named after its caption.
    captionField(Label10, ItemText, "Item");
    captionField(Label13, PNText, "P/N");
    captionField(Label5, WidthText, "Width");
    captionField(Label6, HeightText, "Height");
    captionField(Label7, WeightText, "Weight");
    captionField(Label3, AmpsText, "Current");
    captionField(Label4, BtusText, "Heat");
    // The description has no caption label to take a name from, so it is named directly.
    DescText->setAccessibleName(QStringLiteral("Description"));
    captionField(Label15, ItemNoText, "Item number");
    captionField(Label1, SubItemPic, "Sub-items light bulb");
    MoreScrollLeft->setAccessibleName(QStringLiteral("Previous model"));
    MoreScrollRight->setAccessibleName(QStringLiteral("Next model"));
    // Not named by hand, the inner frame would take the name of the frame round it.
    Frame3->setAccessibleName(QStringLiteral("More Items"));

    // The Tab order: the Available Items from top to bottom, then the model arrows. The areas
    // built after the browser come after it.
    for (PictureBox* pic : Itempool)
        pic->setFocusPolicy(Qt::TabFocus);
    // Each call puts the second widget right after the first, so the chain has to be laid from its
    // first link to its last.
    for (int t = 1; t < usedItemTypes; ++t)
        QWidget::setTabOrder(Itempool[t - 1], Itempool[t]);
    QWidget::setTabOrder(Itempool[usedItemTypes - 1], MoreScrollLeft);
    QWidget::setTabOrder(MoreScrollLeft, MoreScrollRight);
}

// Up and Down in the Available Items select the type before and after the one with the focus, as
// a click on it does.
void ItemBrowser::stepType(int step)
{
    // Without a focused picture there is no type to step from, so the key does nothing.
    const int t = focusedPicture(Itempool);
    if (t < 0)
        return;
    // The ends don't wrap round: Down on type 7 gives 7 again.
    const int next = std::clamp(t + step, 0, usedItemTypes - 1);
    // At an end, next equals t, yet the key still selects the focused picture if it is not the
    // chosen one. If it is chosen already, nothing is triggered.
    if (next != t || chosenPoolType() != t)
        chooseType_[next]->trigger();
}

// Returns null for Unchanged, which showItemAttributes takes as a sign to leave the pool's picture
// as it is.
PictureBox* ItemBrowser::imageSource(PoolImage image) const
{
    switch (image)
    {
    case PoolImage::Cpu2:
        return cpu2;
    case PoolImage::Cpu1:
        return cpu1;
    case PoolImage::Qhs2:
        return qhs2;
    case PoolImage::Qhs1:
        return qhs1;
    case PoolImage::Msexp:
        return msexp;
    case PoolImage::Ups5u:
        return ups5u;
    case PoolImage::Ups3u:
        return ups3u;
    case PoolImage::Unchanged:
        break;
    }
    return nullptr;
}

// s counts from 0 while the user sees numbers from 1, so model 0 is shown as item 1. The model is
// stored in the catalog first, because showItemAttributes takes no argument and reads it back from
// there.
void ItemBrowser::showModel(int16_t s)
{
    Program& p = program();
    setShownSubItem(p.catalog, p.rack.selectedPoolType, s);
    ItemNoText->setText(QString::number(s + 1));
    showItemAttributes();
}

void ItemBrowser::ItemPool_Click(int t)
{
    // Guards the index into Itempool; a number outside the pool changes nothing.
    if (t < 0 || t >= usedItemTypes)
        return;
    Program& p = program();
    p.rack.selectedPoolType = int16_t(t);
    for (PictureBox* pool : Itempool)
        pool->setBorder(false);
    // All borders were just cleared, so exactly one picture has one now. chosenPoolType relies on
    // that, and showItemAttributes reaches it through describePool, so the border has to be set
    // before that call.
    Itempool[t]->setBorder(true);
    showItemAttributes();
    // With a single model there is nothing to step to, so both model commands are disabled and the
    // bulb is shown unlit.
    const bool several = hasSubItems(p.catalog, t);
    previousModel_->setEnabled(several);
    nextModel_->setEnabled(several);
    SubItemPic->setShownPicture(several ? BulbOnPic->shownPicture() : BulbOffPic->shownPicture());
    describePool();
}

void ItemBrowser::MoreScrollRight_Click()
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    showModel(nextSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
    // Spoken last, because showModel has by then renewed the picture's name through describePool;
    // earlier, the previous model would be announced.
    say(Itempool[t]->accessibleName().toStdString());
}

void ItemBrowser::MoreScrollLeft_Click()
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    // The counterpart of MoreScrollRight_Click: the shown model is read from the catalog, so each
    // press goes on from where the last one ended, separately for each type.
    showModel(previousSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
    say(Itempool[t]->accessibleName().toStdString());
}

void ItemBrowser::showItemAttributes()
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    const int16_t s = shownSubItem(p.catalog, t);
    // The options are read at the moment of the call, so a later change to them reaches the panel
    // only when this method runs again.
    const AttributeTexts texts = attributeTexts(item(p.catalog, t, s), s, p.options);
    ItemText->setText(QString::fromStdString(texts.item));
    DescText->setPlainText(QString::fromStdString(texts.description));
    PNText->setText(QString::fromStdString(texts.partNumber));
    AmpsText->setText(QString::fromStdString(texts.amps));
    BtusText->setText(QString::fromStdString(texts.heat));
    HeightText->setText(QString::fromStdString(texts.height));
    WidthText->setText(QString::fromStdString(texts.width));
    WeightText->setText(QString::fromStdString(texts.weight));
    ItemNoText->setText(QString::fromStdString(texts.itemNumber));

    PictureBox* pool = Itempool[t];
    // The height belongs to the model as well as the type, so it is set again for each model
    // shown.
    pool->setTwipHeight(poolPictureHeight(p.catalog, t, s));
    if (PictureBox* source = imageSource(poolPictureImage(t, s)))
        pool->setShownPicture(source->shownPicture());
    // A picture's name contains its model's name, so it has to be renewed after a change of model.
    describePool();
}

// Reads the choice from the borders, not from selectedPoolType, so it can tell that nothing has
// been chosen yet. The result is -1 without a border and also with two or more: borders on 2 and 5
// give -1, a border on 2 alone gives 2.
int ItemBrowser::chosenPoolType() const
{
    int chosen = -1;
    for (int t = 0; t < usedItemTypes; ++t)
    {
        if (!Itempool[t]->hasBorder())
            continue;
        if (chosen >= 0)
            return -1;
        chosen = t;
    }
    return chosen;
}

// Renews all pictures and not only the chosen one, since a new choice also takes the selected mark
// from the picture that had it.
void ItemBrowser::describePool()
{
    const Program& p = program();
    const int chosen = chosenPoolType();
    for (int t = 0; t < usedItemTypes; ++t)
    {
        const CatalogItem& model = item(p.catalog, t, shownSubItem(p.catalog, t));
        // The name is the type, a colon and the model on show, so a UPS is read as "UPS: " and the
        // model's name.
        nameForScreenReader(Itempool[t], QString::fromLatin1(typeNames[t]) + QStringLiteral(": ") +
                                             QString::fromStdString(model.name));
        Itempool[t]->setSelected(t == chosen);
    }
    // The test for a choice comes first, so hasSubItems is never asked about type -1.
    const bool lit = chosen >= 0 && hasSubItems(p.catalog, chosen);
    nameForScreenReader(SubItemPic, lit ? QStringLiteral("Sub-items light bulb, lit")
                                        : QStringLiteral("Sub-items light bulb, not lit"));
    // Some picture has to be the Tab stop even when the stored type lies outside the pool: -1
    // becomes 0 and 9 becomes 7. The type is given to clamp by hand because the stored int16_t and
    // the int limits differ.
    const int stop = std::clamp<int>(p.rack.selectedPoolType, 0, usedItemTypes - 1);
    setTabStop(Itempool, Itempool[stop]);
}

void ItemBrowser::sizePoolPictures()
{
    // Takes the height of each type's first model, whichever model is on show: a model of 2U gets
    // 2 * twipsPerU. showItemAttributes sets the height for the shown model.
    for (int t = 0; t < usedItemTypes; ++t)
        Itempool[t]->setTwipHeight(item(program().catalog, t, 0).heightU * twipsPerU);
}

PoolPicture ItemBrowser::poolPicture(int t) const
{
    // Position and size are taken in twips as they are at the call, so the result doesn't follow a
    // later change of model.
    const PictureBox* pool = Itempool[t];
    return {{pool->twipLeft(), pool->twipTop()}, {pool->twipWidth(), pool->twipHeight()}, pool->shownPicture()};
}

// To be called once: a second call would connect the signals again, and each drag would then be
// reported twice.
void ItemBrowser::letPicturesBeDragged()
{
    for (int t = 0; t < usedItemTypes; ++t)
    {
        Itempool[t]->setDraggable(true);
        // The picture's signal doesn't say which type it belongs to; the captured t adds that
        // before it is passed on as the browser's own signal.
        connect(Itempool[t], &PictureBox::dragStarted, this, [this, t] { Q_EMIT dragStarted(t); });
    }
}
