#pragma once
// Where the next item picture goes in the rack picture: set when a rack is chosen, moved up by
// every add and recomputed by every restack. One instance for the desktop program.

#include <cstdint>

struct StackState
{
    int16_t stackLeft = 0;     // left edge of every item picture, twips
    int16_t stackBaseline = 0; // bottom edge of the next item picture, twips
};

StackState& stackState();
