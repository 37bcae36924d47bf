#include "catalog/browser.h"

#include "catalog/program.h"
#include "core/editing/geometry.h"
#include "core/editing/texts.h"
#include "kit/access.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace
{
// What each Available Items picture shows, before the model on show.
const char* const typeNames[usedItemTypes] = {"Server drawer", "Storage drawer", "UPS",         "Monitor alcove",
                                              "Keyboard tray", "Switch box",     "Tape drawer", "Filler plate"};

PictureBox* imageSource(ItemBrowser& b, PoolImage image)
{
    switch (image)
    {
    case PoolImage::Cpu2:
        return b.cpu2;
    case PoolImage::Cpu1:
        return b.cpu1;
    case PoolImage::Qhs2:
        return b.qhs2;
    case PoolImage::Qhs1:
        return b.qhs1;
    case PoolImage::Msexp:
        return b.msexp;
    case PoolImage::Ups5u:
        return b.ups5u;
    case PoolImage::Ups3u:
        return b.ups3u;
    case PoolImage::Unchanged:
        break;
    }
    return nullptr;
}

void showModel(ItemBrowser& b, int16_t s)
{
    Program& p = program();
    setShownSubItem(p.catalog, p.rack.selectedPoolType, s);
    b.ItemNoText->setText(QString::number(s + 1));
    showItemAttributes(b);
}
} // namespace

void ItemPool_Click(ItemBrowser& b, int t)
{
    if (t < 0 || t >= usedItemTypes)
        return;
    Program& p = program();
    p.rack.selectedPoolType = int16_t(t);
    for (PictureBox* pool : b.Itempool)
        pool->setBorder(false);
    b.Itempool[t]->setBorder(true);
    showItemAttributes(b);
    const bool several = hasSubItems(p.catalog, t);
    b.previousModel->setEnabled(several);
    b.nextModel->setEnabled(several);
    b.SubItemPic->setShownPicture(several ? b.BulbOnPic->shownPicture() : b.BulbOffPic->shownPicture());
    describePool(b);
}

void MoreScrollRight_Click(ItemBrowser& b)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    showModel(b, nextSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
}

void MoreScrollLeft_Click(ItemBrowser& b)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    showModel(b, previousSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
}

void showItemAttributes(ItemBrowser& b)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    const int16_t s = shownSubItem(p.catalog, t);
    const AttributeTexts texts = attributeTexts(item(p.catalog, t, s), s, p.options);
    b.ItemText->setText(QString::fromStdString(texts.item));
    b.DescText->setPlainText(QString::fromStdString(texts.description));
    b.PNText->setText(QString::fromStdString(texts.partNumber));
    b.AmpsText->setText(QString::fromStdString(texts.amps));
    b.BtusText->setText(QString::fromStdString(texts.heat));
    b.HeightText->setText(QString::fromStdString(texts.height));
    b.WidthText->setText(QString::fromStdString(texts.width));
    b.WeightText->setText(QString::fromStdString(texts.weight));
    b.ItemNoText->setText(QString::fromStdString(texts.itemNumber));

    PictureBox* pool = b.Itempool[t];
    pool->setTwipHeight(poolPictureHeight(p.catalog, t, s));
    if (PictureBox* source = imageSource(b, poolPictureImage(t, s)))
        pool->setShownPicture(source->shownPicture());
    describePool(b);
}

int chosenPoolType(const ItemBrowser& b)
{
    int chosen = -1;
    for (int t = 0; t < usedItemTypes; ++t)
    {
        if (!b.Itempool[t]->hasBorder())
            continue;
        if (chosen >= 0)
            return -1;
        chosen = t;
    }
    return chosen;
}

void describePool(ItemBrowser& b)
{
    const Program& p = program();
    const int chosen = chosenPoolType(b);
    for (int t = 0; t < usedItemTypes; ++t)
    {
        const CatalogItem& model = item(p.catalog, t, shownSubItem(p.catalog, t));
        nameForScreenReader(b.Itempool[t], QString::fromLatin1(typeNames[t]) + QStringLiteral(": ") +
                                               QString::fromStdString(model.name));
        b.Itempool[t]->setSelected(t == chosen);
    }
    const bool lit = chosen >= 0 && hasSubItems(p.catalog, chosen);
    nameForScreenReader(b.SubItemPic, lit ? QStringLiteral("Sub-items light bulb, lit")
                                          : QStringLiteral("Sub-items light bulb, not lit"));
    const int stop = std::clamp<int>(p.rack.selectedPoolType, 0, usedItemTypes - 1);
    setTabStop(b.Itempool, b.Itempool[stop]);
}
