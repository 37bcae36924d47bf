/*
 * Turns the state of a rack into an item table with totals, a list of findings, and a page of text
 * with picture and caption boxes. Each report starts from an empty ReportText, takes a header
 * block first and then gets its lines in reading order, because the writing position kept in the
 * text decides where the next line lands. Slots are read from index 0 upwards, and index i means
 * the same slot in the rack, the item pictures, the captions and the labels. The graphical page is
 * first laid out at its design positions and shifted as a whole at the end, when its highest box
 * is known.
 */
#include "core/reports/producers.h"

#include "core/catalog/numbers.h"

#include <algorithm>
#include <cmath>

namespace
{
// Column stops of the item report's table.
constexpr int partNumberColumn = 38;
// These are right-hand stops: a figure's last digit falls one column before its stop. Headings,
// units and figures share them, so changing one moves the whole column.
constexpr int heightStop = 60;
constexpr int weightStop = 70;
constexpr int heatStop = 82;
constexpr int amps120Stop = 93;
constexpr int amps240Stop = 101;

const std::string itemSeparator(169, '-');
const std::string otherSeparator(162, '-');

// The weight cell: kilograms as "#.##", or pounds as a number item.
void weightCell(ReportLine& line, const Options& options, long pounds)
{
    // The setting changes only how the figure is shown; weights are kept and summed in pounds.
    if (options.metricUnits)
        line.textBefore(weightStop, twoDecimalsOrPoint(double(pounds) / 2.2));
    else
        line.numberBefore(weightStop, double(pounds));
}

// Item rows and the totals row both go through here, which keeps their figures in line. The cells
// must be added from left to right, since a stop behind the writing position sends the rest of the
// row to the next line.
void figureCells(ReportLine& line, const Options& options, long height, long weight, long heat, long amps)
{
    line.numberBefore(heightStop, double(height));
    weightCell(line, options, weight);
    line.textBefore(heatStop, groupedNumber(heat));
    line.numberBefore(amps120Stop, double(amps));
    // The same load draws half the current at twice the voltage. The division is done on a double,
    // so 3 A gives 1.5 and not 1.
    line.numberBefore(amps240Stop, double(amps) / 2);
}
} // namespace

ReportHeader reportHeader(const ReportInputs& in)
{
    // The values are matched to the members of ReportHeader by position, so a change of order
    // there must be followed here.
    return {in.idTexts, in.date, in.time, in.rack.rackSizeU, in.rack.freeU};
}

ReportText produceItemReport(const ReportInputs& in)
{
    ReportText report;
    writeReportHeader(report, reportHeader(in), "Kelvane Rack Item Report ");

    writeLine(report, ReportLine()
                          .text("Item")
                          .stop(partNumberColumn)
                          .text("P/N")
                          .textBefore(heightStop, "Height")
                          .textBefore(weightStop, "Weight")
                          .textBefore(heatStop, "Heat")
                          .textBefore(amps240Stop, "(Current, A@:)"));
    writeLine(report, ReportLine()
                          .text("    ")
                          .textBefore(heightStop, "(U)")
                          .textBefore(weightStop, in.options.metricUnits ? "(kg)" : "(lbs)")
                          .textBefore(heatStop, "(BTU/hr)")
                          .textBefore(amps120Stop, "120V")
                          .textBefore(amps240Stop, "240V"));
    writeLine(report, ReportLine().text(itemSeparator));

    long sumHeight = 0;
    long sumWeight = 0;
    int32_t sumHeat = 0;
    long sumAmps = 0;
    for (int i = 0; i < in.rack.slotCount; ++i)
    {
        const CatalogItem& it = item(in.catalog, in.rack.slots[i].itemType, in.rack.slots[i].subItem);
        ReportLine row;
        // A name of up to 37 characters leaves the part number on the same line. A longer one has
        // passed column 38 already, so the part number and the figures after it go to the next
        // line, still in their columns.
        row.text(it.name).stop(partNumberColumn).text(it.partNumber);
        figureCells(row, in.options, it.heightU, it.weightLbs, it.heatBtu, it.amps120);
        writeLine(report, row);
        sumHeight += it.heightU;
        sumWeight += it.weightLbs;
        sumHeat += it.heatBtu;
        sumAmps += it.amps120;
    }

    writeLine(report, ReportLine().text(itemSeparator));
    ReportLine totals;
    totals.text("Totals");
    // The totals convert the summed pounds, not the rows as shown: three items of 1 lb show 0.45
    // kg each (1 / 2.2), but their total is 3 / 2.2 = 1.36 kg and not 1.35.
    figureCells(totals, in.options, sumHeight, sumWeight, sumHeat, sumAmps);
    writeLine(report, totals);
    writeLine(report, ReportLine());
    writeLine(report, ReportLine().text("Items appear above in the order they appear in the rack."));
    writeLine(report,
              ReportLine().text(
                  in.messages.warningsFound
                      ? "Warnings and/or suggestions were generated for this configuration (see Message Report)."
                      : "No warnings were generated for this configuration."));
    writeLine(report, ReportLine());
    // A started strip counts as a whole one: 25 A / 12.75 is 1.96 and gives 2 strips, 26 A is 2.04
    // and gives 3. An empty rack gives 0.
    double strips = std::ceil(double(sumAmps) / 12.75);
    writeLine(report, ReportLine()
                          .text("For 120V service, above components require: (")
                          .number(strips)
                          .text(") 15A power strips (P/N 66100011);"));
    writeLine(report, ReportLine().text(
                          "However, Kelvane recommends that your rack be hard-wired to your facility's electrical "
                          "service by a"));
    writeLine(report, ReportLine().text("qualified licensed electrical contractor."));
    writeLine(report, ReportLine());
    writeLine(report, ReportLine().text("The current requirements and heat outputs are stated as maximum values.  "
                                        "Actual outputs may"));
    writeLine(report, ReportLine().text("vary depending on your actual configuration.  Weights for Server and "
                                        "Storage drawers are"));
    writeLine(report, ReportLine().text("without hard drives.  Hard drives weigh approximately 1.32 lbs (0.6 kg) "
                                        "each."));
    writeLine(report, ReportLine());
    writeLine(report, ReportLine());
    return report;
}

ReportText produceMessageReport(const ReportInputs& in)
{
    ReportText report;
    writeReportHeader(report, reportHeader(in), "Kelvane Rack Message Report ");
    writeLine(report, ReportLine().text(otherSeparator));
    // With no messages the two separator lines stand directly one below the other.
    for (int i = 0; i < in.messages.messageCount; ++i)
        writeLine(report, ReportLine().text(in.messages.messages[i]));
    writeLine(report, ReportLine().text(otherSeparator));
    writeLine(report, ReportLine());
    writeLine(report, ReportLine());
    return report;
}

GraphPictures addedItemPictures(const Catalog& catalog, const RackState& rack)
{
    GraphPictures pictures;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot slot = rack.slots[i];
        const TwipSize pool{poolPictureWidth, poolPictureHeight(catalog, slot.itemType, slot.subItem)};
        // One size is added for each slot, in slot order, because produceGraphReport looks the
        // sizes up by slot index.
        pictures.itemPics.push_back(addedPictureSize(slot.itemType, pool));
    }
    return pictures;
}

GraphLayout produceGraphReport(const ReportInputs& in, const GraphPictures& pictures)
{
    GraphLayout layout;
    const RackState& rack = in.rack;
    layout.rackSizeCaption = rack.rackSizeU == 24 ? "24U" : rack.rackSizeU == 44 ? "44U" : "";

    writeReportHeader(layout.text, reportHeader(in), "Kelvane Graphical Report ");
    writeLine(layout.text, ReportLine().text(otherSeparator));

    // Any size but 44 takes the small rack's picture and offsets, even when the size caption stays
    // empty.
    layout.bigRack = rack.rackSizeU == 44;
    TwipSize source = layout.bigRack ? pictures.rack44 : pictures.rack24;
    layout.rackPic = {grRackPicLeft, grRackPicTop, source.width, source.height};
    int itemLeft = grRackPicLeft + (layout.bigRack ? 70 : 95);
    // Slot 0 stands at this baseline, and each further item is stacked on the one before, towards
    // smaller top values. The small rack's baseline is 1740 + 2250 = 3990.
    int baseline = grRackPicTop + (layout.bigRack ? 4000 : 2250);
    // Captions start right of the rack picture, measured by the small rack's design width (1215
    // twips) for both sizes.
    int captionLeft = itemLeft + smallRackWidth;

    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot slot = rack.slots[i];
        TwipSize pic;
        if (i < int(pictures.itemPics.size()))
            pic = pictures.itemPics[i];
        else
            pic = {1020, item(in.catalog, slot.itemType, slot.subItem).heightU * 90};
        int h = pic.height;

        TwipBox caption{captionLeft, baseline - h / 2 - 100, 4500, 150};
        // A caption that would overlap the one below it is moved up to rest on it. With two items
        // 90 twips high in the small rack, the first caption's top is 3990 - 45 - 100 = 3845; the
        // second would span 3735 to 3885, so its top becomes 3845 - 150 = 3695.
        if (i > 0 && caption.top + caption.height > layout.captions[i - 1].top)
            caption.top = layout.captions[i - 1].top - caption.height;
        layout.captions.push_back(caption);
        layout.captionTexts.push_back(slotLabel(in.catalog, slot));
        layout.itemPics.push_back({itemLeft, baseline - h - 50, pic.width, h});
        // The extra 20 twips are the gap between two pictures: the next one ends 20 above this
        // one's top. Both boxes of this slot must be placed before the baseline moves.
        baseline = baseline - h - 20;
    }

    // A run of thin items pushes the captions up, and identification lines push the text down;
    // neither may reach into the header text or past the window's top.
    layout.fixedCaptions = fixedCaptionBoxes;
    // A line height of 0 makes this 0, and then only a box above the window's top causes a shift.
    const int textBottom = int(layout.text.lines.size()) * pictures.textLineHeight;
    int top = layout.rackPic.top;
    for (const TwipBox& box : layout.fixedCaptions)
        top = std::min(top, box.top);
    for (const TwipBox& box : layout.itemPics)
        top = std::min(top, box.top);
    for (const TwipBox& box : layout.captions)
        top = std::min(top, box.top);
    if (top < textBottom)
    {
        // One distance serves all the boxes, so their places relative to each other stay as laid
        // out. With nine text lines of 195 twips the text ends at 1755; if the highest box is the
        // fixed caption at 1680, everything moves down by 75.
        const int down = textBottom - top;
        layout.rackPic.top += down;
        for (auto* boxes : {&layout.itemPics, &layout.captions})
            for (TwipBox& box : *boxes)
                box.top += down;
        for (TwipBox& box : layout.fixedCaptions)
            box.top += down;
    }
    return layout;
}
