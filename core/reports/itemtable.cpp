#include "core/reports/itemtable.h"

#include "core/catalog/numbers.h"

namespace
{
std::string weightText(const Options& options, long pounds)
{
    return options.metricUnits ? plainDecimal(double(pounds) / 2.2) : plainNumber(pounds);
}

std::string currentText(const Options& options, long amps120)
{
    return options.currentAt120V ? plainNumber(amps120) : plainDecimal(double(amps120) / 2);
}
} // namespace

TableRow itemTableHeader(const Options& options)
{
    return {"Position",
            "Name",
            "Part number",
            "Height (U)",
            options.metricUnits ? "Weight (kg)" : "Weight (lbs)",
            "Heat (BTU/hr)",
            options.currentAt120V ? "Current at 120V (A)" : "Current at 240V (A)"};
}

std::vector<TableRow> itemTableRows(const Catalog& catalog, const RackState& rack, const Options& options)
{
    std::vector<TableRow> rows;
    long sumHeight = 0;
    long sumWeight = 0;
    long sumHeat = 0;
    long sumAmps = 0;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const CatalogItem& it = item(catalog, rack.slots[i].itemType, rack.slots[i].subItem);
        rows.push_back({plainNumber(i + 1), it.name, it.partNumber, plainNumber(it.heightU),
                        weightText(options, it.weightLbs), plainNumber(it.heatBtu), currentText(options, it.amps120)});
        sumHeight += it.heightU;
        sumWeight += it.weightLbs;
        sumHeat += it.heatBtu;
        sumAmps += it.amps120;
    }
    rows.push_back({"", "Totals", "", plainNumber(sumHeight), weightText(options, sumWeight), plainNumber(sumHeat),
                    currentText(options, sumAmps)});
    return rows;
}

std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvRecord(const TableRow& fields)
{
    std::string record;
    for (size_t i = 0; i < fields.size(); ++i)
    {
        if (i > 0)
            record += ',';
        record += csvField(fields[i]);
    }
    return record + "\r\n";
}
