#pragma once
// Arrange Items: the order of the rack's items that the placement rules ask for. Two findings of
// Report Rack depend on the order alone, and any rack can be ordered so that neither fires:
// a UPS standing on another kind of item (so the UPS units go to the bottom), and the keyboard
// tray above the monitor alcove (so the keyboard trays go directly below it). Apart from that the
// heaviest items stand lowest.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"

#include <vector>

// The new bottom-up order of the slots, as applyOrder takes it (slot k gets what slot order[k]
// held): first the UPS units, heaviest first; then the other items, heaviest first, with every
// keyboard tray directly below the lowest monitor alcove when the rack holds one (in either rack
// size, though only the 44U rack reports it). Items of equal weight that the rules treat alike
// keep their order, so a rack already in this order gives the identity.
std::vector<int> arrangeOrder(const Catalog& catalog, const RackState& rack);
