/*
 * Each click handler first stores the new choice in the program's state, the selected type in the
 * rack or the model on show in the catalog, and then calls showItemAttributes, which reads that
 * state back to fill the window. The state must therefore be written before the redraw, or the
 * panel would show the previous choice. The arrow handlers change the model of the selected type,
 * while ItemPool_Click changes the type itself.
 */
#include "ui/browser.h"

#include "catalog/program.h"
#include "core/editing/geometry.h"
#include "core/editing/texts.h"
#include "ui/access.h"
#include "ui/rackmain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{
// Null means that the pool picture keeps the pixmap it has; the caller tests for it.
PictureBox* imageSource(RackMain& w, PoolImage image)
{
    switch (image)
    {
    case PoolImage::Cpu2:
        return w.cpu2;
    case PoolImage::Cpu1:
        return w.cpu1;
    case PoolImage::Qhs2:
        return w.qhs2;
    case PoolImage::Qhs1:
        return w.qhs1;
    case PoolImage::Msexp:
        return w.msexp;
    case PoolImage::Ups5u:
        return w.ups5u;
    case PoolImage::Ups3u:
        return w.ups3u;
    case PoolImage::Unchanged:
        break;
    }
    return nullptr;
}

// s counts from 0 and the window counts from 1, so model 0 reads as 1.
void showModel(RackMain& w, int16_t s)
{
    Program& p = program();
    setShownSubItem(p.catalog, p.rack.selectedPoolType, s);
    w.ItemNoText->setText(QString::number(s + 1));
    showItemAttributes(w);
}
} // namespace

void ItemPool_Click(RackMain& w, int t)
{
    // t indexes the pool pictures and the catalog, so a type out of range leaves the selection and
    // the window as they were.
    if (t < 0 || t >= usedItemTypes)
        return;
    Program& p = program();
    p.rack.selectedPoolType = int16_t(t);
    for (PictureBox* pool : w.Itempool)
        pool->setBorder(false);
    w.Itempool[t]->setBorder(true);
    showItemAttributes(w);
    const bool several = hasSubItems(p.catalog, t);
    w.MoreScrollLeft->setEnabled(several);
    w.MoreScrollRight->setEnabled(several);
    w.SubItemPic->setPixmap(several ? w.BulbOnPic->pixmap() : w.BulbOffPic->pixmap());
    // showItemAttributes has made this call already, but before the bulb's picture was set; the
    // second call names the bulb after what it shows now.
    describePool(w);
}

void MoreScrollRight_Click(RackMain& w)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    showModel(w, nextSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
}

void MoreScrollLeft_Click(RackMain& w)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    showModel(w, previousSubItem(p.catalog, t, shownSubItem(p.catalog, t)));
}

void showItemAttributes(RackMain& w)
{
    const Program& p = program();
    const int t = p.rack.selectedPoolType;
    const int16_t s = shownSubItem(p.catalog, t);
    const AttributeTexts texts = attributeTexts(item(p.catalog, t, s), s, p.options);
    w.ItemText->setText(QString::fromStdString(texts.item));
    w.DescText->setPlainText(QString::fromStdString(texts.description));
    w.PNText->setText(QString::fromStdString(texts.partNumber));
    w.AmpsText->setText(QString::fromStdString(texts.amps));
    w.BtusText->setText(QString::fromStdString(texts.heat));
    w.HeightText->setText(QString::fromStdString(texts.height));
    w.WidthText->setText(QString::fromStdString(texts.width));
    w.WeightText->setText(QString::fromStdString(texts.weight));
    w.ItemNoText->setText(QString::fromStdString(texts.itemNumber));

    PictureBox* pool = w.Itempool[t];
    pool->setTwipHeight(poolPictureHeight(p.catalog, t, s));
    if (PictureBox* source = imageSource(w, poolPictureImage(t, s)))
        pool->setPixmap(source->pixmap());
    describePool(w);
}
