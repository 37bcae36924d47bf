/*
 * Builds the boxes for refused commands and the display figures of one model or of the whole rack.
 * addRefusal turns a failed check into its box and works out the free room when height is the
 * reason. attributeTexts and totalsTexts share currentText and take their units from the options.
 * The two stepping functions find a neighbouring model by looking for names in the catalog.
 */
#include "core/editing/texts.h"

#include "core/catalog/numbers.h"

Message rackFullMessage()
{
    return box(" Can NOT add more items !", MessageIcon::Exclamation);
}

Message noRackMessage()
{
    return box("You haven't selected a rack yet. Please select a Rack type (24U or 44U)", MessageIcon::Exclamation);
}

Message notEnoughRoomMessage(int heightU, int availableU)
{
    return box("Your rack does not have enough free space to add this component.  The item you're "
               "attempting to add is " +
                   signColumn(heightU) + "U's high, but you have only " + signColumn(availableU) +
                   "U's available.  Please delete one or more components before adding this one.",
               MessageIcon::Exclamation, "Not Enough Room");
}

Message emptyRackDeleteMessage()
{
    return box("There is no Rack or the Rack is empty.  If you're trying to delete the rack, please use the "
               "CLEAR command from RACK menu.",
               MessageIcon::Exclamation, "Cannot delete this item");
}

Message autoplaceMessage()
{
    Message message;
    message.text = "Sorry, this function is still under construction.";
    return message;
}

Message addRefusal(AddCheck check, const RackState& rack, const CatalogItem& item)
{
    // There is no default label, so a value without a case here also ends in the empty text.
    switch (check)
    {
    case AddCheck::Full:
        return rackFullMessage();
    case AddCheck::NoRack:
        return noRackMessage();
    case AddCheck::NoRoom:
        return notEnoughRoomMessage(item.heightU, rack.rackSizeU - rack.totalHeightU);
    case AddCheck::Ok:
    case AddCheck::InProgress:
        break;
    }
    return Message{""};
}

std::string currentText(int amps120, const Options& options)
{
    // Amps are held for 120 V; at 240 V the same power draws half the current, so 5 becomes 2.5.
    // Dividing by 2.0 keeps the half that integer division would drop.
    if (options.currentAt120V)
        return signColumn(amps120) + " A@120V";
    return signColumn(amps120 / 2.0) + " A@240V";
}

AttributeTexts attributeTexts(const CatalogItem& model, int subItem, const Options& options)
{
    AttributeTexts texts;
    texts.item = model.name;
    texts.description = model.description;
    texts.partNumber = model.partNumber;
    texts.amps = currentText(model.amps120, options);
    texts.heat = groupedNumber(model.heatBtu) + " BTU/hr";
    texts.height = signColumn(model.heightU) + "U";
    // The catalog holds inches and pounds: a width of 19 inches comes to 48.26 cm, and 44 lbs to
    // 20 kg.
    if (options.metricUnits)
    {
        texts.width = fixedTwo(model.widthInches * 2.54) + "cm";
        texts.weight = fixedTwo(model.weightLbs / 2.2) + "kg";
    }
    else
    {
        texts.width = signColumn(model.widthInches) + "\"";
        texts.weight = signColumn(model.weightLbs) + "lbs";
    }
    texts.itemNumber = plainNumber(subItem + 1);
    return texts;
}

TotalsTexts totalsTexts(const RackState& rack, const Options& options)
{
    TotalsTexts texts;
    texts.amps = currentText(rack.totalAmps120, options);
    texts.heat = groupedNumber(rack.totalHeatBtu) + " BTU/hr";
    texts.height = signColumn(rack.totalHeightU) + "U";
    // Here a blank stands before the weight unit, unlike in attributeTexts; spokenTotals reads
    // these strings out as they are.
    if (options.metricUnits)
        texts.weight = fixedOne(rack.totalWeightLbs / 2.2) + " kg";
    else
        texts.weight = signColumn(rack.totalWeightLbs) + " lbs";
    return texts;
}

int16_t nextSubItem(const Catalog& catalog, int itemType, int subItem)
{
    // The first empty name counts as the end, so the models of a type must be named without gaps.
    // From the last model this asks for the index after it, which item has to accept.
    if (!item(catalog, itemType, subItem + 1).name.empty())
        return int16_t(subItem + 1);
    return 0;
}

int16_t previousSubItem(const Catalog& catalog, int itemType, int subItem)
{
    if (subItem != 0)
        return int16_t(subItem - 1);
    // With names at 0 to 2, the search passes over 8 to 3 and returns 2. If no name is found it
    // stops at 0.
    int s = 8;
    while (s > 0 && item(catalog, itemType, s).name.empty())
        --s;
    return int16_t(s);
}
