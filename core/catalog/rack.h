#pragma once
// The rack being planned: size, items bottom-up, running totals and editing state.

#include "core/catalog/catalog.h"

#include <array>
#include <cstdint>
#include <string>

constexpr int maxItems = 20;

struct RackSlot
{
    int16_t itemType = 0;
    int16_t subItem = 0;
};

struct RackState
{
    bool rackChosen = false;
    int16_t rackSizeU = 0;
    int16_t freeU = 0;
    std::array<RackSlot, maxItems + 1> slots{}; // one spare entry
    int16_t slotCount = 0;
    int16_t totalHeightU = 0;
    int16_t totalWeightLbs = 0;
    int32_t totalHeatBtu = 0; // a full rack of UPS units passes 32767
    int16_t totalAmps120 = 0;
    bool modified = false;
    int16_t selectedSlot = 0;
    int16_t selectedPoolType = 0;
    bool addInProgress = false;
};

// Why an add cannot go ahead, in the order the preconditions are tested.
enum class AddCheck
{
    Ok,
    InProgress,
    Full,
    NoRack,
    NoRoom,
};

void chooseRack(RackState& rack, int16_t sizeU);
AddCheck checkAdd(const RackState& rack, const Catalog& catalog, int itemType, int subItem);
// The effect of an add, without the precondition tests (the animated add tests first, places last).
void placeItem(RackState& rack, const Catalog& catalog, RackSlot slot);
// Tests the preconditions and places the item when they hold.
AddCheck addItem(RackState& rack, const Catalog& catalog, int16_t itemType, int16_t subItem);
// Deleting and exchanging items are changes to the rack, as an add is: they set modified.
void deleteItem(RackState& rack, const Catalog& catalog, int index);
void swapItems(RackState& rack, int a, int b);
void clear(RackState& rack);
void markSaved(RackState& rack);

// The graphical report's caption of slot i: name + ", P/N: " + part number.
std::string slotLabel(const Catalog& catalog, RackSlot slot);
std::string slotLabel(const Catalog& catalog, const RackState& rack, int index);

// The rack model's invariants; an empty text when they hold, else what is broken.
std::string checkInvariants(const RackState& rack, const Catalog& catalog);
