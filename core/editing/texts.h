#pragma once
// The texts the editing commands, the attribute panel and the totals display write: the boxes of
// the add and delete refusals and of Autoplace, and the figures in the units the options select.

#include "core/catalog/catalog.h"
#include "core/catalog/message.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"

#include <string>

Message rackFullMessage();
Message noRackMessage();
// The numbers are written in sign-column form after pieces that end in a blank, so two blanks
// stand before each of them.
Message notEnoughRoomMessage(int heightU, int availableU);
Message emptyRackDeleteMessage();
Message autoplaceMessage();
// The refusal of an add for a failed check; an empty text for Ok and InProgress, which show none.
Message addRefusal(AddCheck check, const RackState& rack, const CatalogItem& item);

// Current in the supply voltage of the options: " 12 A@120V", " 2.5 A@240V".
std::string currentText(int amps120, const Options& options);

// The attribute panel of one model.
struct AttributeTexts
{
    std::string item;
    std::string description;
    std::string partNumber;
    std::string amps;
    std::string heat;
    std::string height;
    std::string width;
    std::string weight;
    std::string itemNumber;
};
AttributeTexts attributeTexts(const CatalogItem& model, int subItem, const Options& options);

// The four fields of the rack totals frame.
struct TotalsTexts
{
    std::string amps;
    std::string heat;
    std::string height;
    std::string weight;
};
TotalsTexts totalsTexts(const RackState& rack, const Options& options);

// The model that the arrow buttons step to: after the last model the first, before the first the
// last (the highest sub-item with a name, searched down from 8).
int16_t nextSubItem(const Catalog& catalog, int itemType, int subItem);
int16_t previousSubItem(const Catalog& catalog, int itemType, int subItem);
