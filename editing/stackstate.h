#pragma once
// What the rack picture keeps besides the rack model: where the next item picture goes (set when
// a rack is chosen, recomputed whenever the item pictures are laid out), how each slot's picture
// was sized, the picture with the selection border and the one still travelling to the rack.
// Cleared with the rack picture. One instance for the desktop program.

#include "core/editing/geometry.h"

#include <cstdint>

struct StackState
{
    int16_t stackLeft = 0;     // left edge of every item picture, twips
    int16_t stackBaseline = 0; // bottom edge of the next item picture, twips
    SlotSizings sizing{};      // by slot, bottom-up
    int16_t highlighted = -1;  // the slot whose picture has the border, or -1
    int16_t arriving = -1;     // the slot whose picture an add's glide still carries, or -1
};

StackState& stackState();
