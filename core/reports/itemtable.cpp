/*
 * Turns a rack into rows of text cells, and cells into CSV text. The row builder looks up each
 * slot's catalog item, formats its figures and sums the unformatted ones for the closing totals
 * row. Header and rows each choose units from the Options they are given, so both need the same
 * options for titles and figures to agree. csvTextField returns a finished field: passing its
 * result on through csvRecord would quote it a second time.
 */
#include "core/reports/itemtable.h"

#include "core/catalog/numbers.h"

#include <string_view>

namespace
{
std::string weightText(const Options& options, long pounds)
{
    return options.metricUnits ? plainDecimal(double(pounds) / 2.2) : plainNumber(pounds);
}

// The length of the valid UTF-8 sequence that bytes begin with (shortest form, no surrogate, at
// most U+10FFFF); 0 when they begin with none.
size_t utf8SequenceLength(std::string_view bytes)
{
    // Reading past the end gives 0, which is below every allowed range for a following byte, so a
    // sequence cut off by the end of the text fails the checks below.
    const auto at = [&](size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const unsigned lead = at(0);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned low = 0x80; // the second byte's range, narrower after some leads
    unsigned high = 0xbf;
    // Leads 0x80 to 0xc1 reach the final return 0: they are continuation bytes, or could only
    // start an overlong two-byte form.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : low;   // no overlong form
        high = lead == 0xed ? 0x9f : high; // no surrogate
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        low = lead == 0xf0 ? 0x90 : low;   // no overlong form
        high = lead == 0xf4 ? 0x8f : high; // nothing past U+10FFFF
    }
    else
        return 0;
    if (at(1) < low || at(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xbf)
            return 0;
    return length;
}

std::string validUtf8(const std::string& text)
{
    std::string valid;
    for (size_t i = 0; i < text.size();)
    {
        const size_t length = utf8SequenceLength(std::string_view(text).substr(i));
        valid += length == 0 ? std::string("\xef\xbf\xbd") : text.substr(i, length);
        // After a bad byte the scan moves on by one, so valid text behind it survives: E2 82 41
        // becomes two U+FFFD and then "A".
        i += length == 0 ? 1 : length;
    }
    return valid;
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
    // Converting the sums avoids adding up rounded cells: three 1 lb items show 0.45 kg each, but
    // the total is 3 / 2.2, shown as 1.36. An empty rack still gets this row, with zeros.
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

std::string csvTextField(const std::string& text)
{
    const std::string valid = validUtf8(text);
    // The empty test must come first, since front() needs at least one character.
    if (valid.empty() || std::string_view("=+-@\t\r").find(valid.front()) == std::string_view::npos)
        return csvField(valid);
    const std::string field = csvField("'" + valid);
    // The field's text starts with ', so a leading quote can only mean that csvField has already
    // quoted it; =1+2 has nothing to quote and gets its quotes here.
    return field.front() == '"' ? field : '"' + field + '"';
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
