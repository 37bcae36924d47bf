/*
 * Turns the state of the rack after a command into one string to be spoken. The add, move, delete
 * and open texts say what happened and pass through withTotals, which appends the sentence from
 * spokenTotals; the others stand without the full totals. The figures come from totalsTexts, so
 * the spoken units follow the options. The rack is only read, and has to be in its final state
 * when a text is asked for.
 */
#include "core/editing/spoken.h"

#include "core/editing/texts.h"

#include <algorithm>
#include <filesystem>

namespace
{
// The totals frame pads its numbers with a sign column; spoken, the blank goes.
std::string trimmed(const std::string& s)
{
    // Only leading blanks go; a text of nothing but blanks becomes empty.
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::string withTotals(const std::string& what, const RackState& rack, const Options& options)
{
    // The full stop is added here, so what must come without one.
    return what + ". " + spokenTotals(rack, options);
}
} // namespace

std::string slotPlace(const RackState& rack, int index)
{
    return "Slot " + std::to_string(index + 1) + " of " + std::to_string(rack.slotCount);
}

std::string slotName(const Catalog& catalog, const RackState& rack, int index)
{
    return slotPlace(rack, index) + ": " + slotLabel(catalog, rack, index);
}

std::string spokenTotals(const RackState& rack, const Options& options)
{
    const TotalsTexts t = totalsTexts(rack, options);
    // The totals frame shows no number for no heat.
    const std::string heat = rack.totalHeatBtu == 0 ? "0 BTU/hr" : t.heat;
    // The free space is worked out from the totals: a 44U rack holding 6U leaves 38U.
    return "Totals: " + trimmed(t.height) + ", " + std::to_string(rack.rackSizeU - rack.totalHeightU) + "U free, " +
           trimmed(t.weight) + ", " + trimmed(t.amps) + ", " + heat;
}

std::string rackChosenText(int sizeU)
{
    // For 44 the other size is 24U; for any other value it is 44U.
    return std::to_string(sizeU) + "U rack chosen. No rack and " + (sizeU == 44 ? "24U" : "44U") +
           " rack are unavailable until Clear Rack";
}

std::string addedText(const Catalog& catalog, const RackState& rack, const Options& options, int slot)
{
    return withTotals("Added: " + slotName(catalog, rack, slot), rack, options);
}

std::string movedText(const Catalog& catalog, const RackState& rack, const Options& options, bool up)
{
    // The place and name are read from selectedSlot, so the selection must already have followed
    // the item to its new slot.
    return withTotals(std::string(up ? "Moved up: " : "Moved down: ") + slotName(catalog, rack, rack.selectedSlot),
                      rack, options);
}

std::string deletedText(const Catalog& catalog, const RackState& rack, const Options& options,
                        const std::string& deleted, int deletedSlot)
{
    // The caption is passed in because the item has already left the rack; deletedSlot 2 is spoken
    // as slot 3.
    std::string what = "Deleted from slot " + std::to_string(deletedSlot + 1) + ": " + deleted + ". ";
    // The empty rack is handled first, since std::clamp must not get an upper bound of -1.
    // Otherwise a selection past the end is spoken as the top item.
    if (rack.slotCount == 0)
        what += "No items left";
    else
        what += "Selected: " + slotName(catalog, rack, std::clamp<int>(rack.selectedSlot, 0, rack.slotCount - 1));
    return withTotals(what, rack, options);
}

std::string clearedText()
{
    return "Rack cleared: no rack chosen, no items";
}

std::string arrangedText(int moved)
{
    if (moved == 0)
        return "Arrange Items: the rack is in order already, no items moved";
    return "Arranged: " + std::to_string(moved) + (moved == 1 ? " item moved" : " items moved");
}

std::string filledText(int added, const RackState& rack)
{
    return "Filled: " + std::to_string(added) + (added == 1 ? " filler added, " : " fillers added, ") +
           std::to_string(rack.rackSizeU - rack.totalHeightU) + "U free";
}

std::string openedText(const std::string& path, const Catalog& catalog, const RackState& rack, const Options& options)
{
    std::string what = "Opened " + fileName(path) + ": " + std::to_string(rack.rackSizeU) + "U rack, " +
                       std::to_string(rack.slotCount) + (rack.slotCount == 1 ? " item" : " items");
    // A selection outside the slots is left out, not clamped as in deletedText.
    if (rack.selectedSlot >= 0 && rack.selectedSlot < rack.slotCount)
        what += ", selected: " + slotName(catalog, rack, rack.selectedSlot);
    return withTotals(what, rack, options);
}

std::string savedText(const std::string& path)
{
    return "Saved " + fileName(path);
}
