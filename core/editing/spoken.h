#pragma once
// What a screen reader says after a command changed the rack: what was done and where, in the
// words the rack's pictures are named with ("Slot 3 of 3: Corsant XS 100-1, P/N: 40315110"), then
// the new totals.

#include "core/catalog/catalog.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"

#include <string>

// The screen-reader name of the item picture of slot i: its place, "Slot 2 of 3", then ": " and
// its caption.
std::string slotName(const Catalog& catalog, const RackState& rack, int index);
std::string slotPlace(const RackState& rack, int index);

// The totals as spoken: "Totals: 6U, 38U free, 40 lbs, 1.5 A@120V, 1,230 BTU/hr".
std::string spokenTotals(const RackState& rack, const Options& options);

// After a rack size was chosen, which makes the other sizes unavailable until Clear Rack.
std::string rackChosenText(int sizeU);

// After an add or a drop of a new item into slot `slot`, a move up or down, by keys or a drop (the
// moved item is the selected slot), a delete of the item with the caption deleted from slot deletedSlot (counted from
// 0), and Clear Rack.
std::string addedText(const Catalog& catalog, const RackState& rack, const Options& options, int slot);
std::string movedText(const Catalog& catalog, const RackState& rack, const Options& options, bool up);
std::string deletedText(const Catalog& catalog, const RackState& rack, const Options& options,
                        const std::string& deleted, int deletedSlot);
std::string clearedText();
// After Arrange Items moved `moved` items (0: the rack was in order already), and after Fill With
// Fillers added `added` plates.
std::string arrangedText(int moved);
std::string filledText(int added, const RackState& rack);
// After a file was opened or saved; path is as the status line shows it, the file's name is said.
std::string openedText(const std::string& path, const Catalog& catalog, const RackState& rack, const Options& options);
std::string savedText(const std::string& path);
