#pragma once
// The fixed catalog of rack items. Items are named everywhere by two coordinates,
// (itemType, subItem); rack files store them, so rows never move.

#include <cstdint>
#include <string>

enum ItemType : int16_t
{
    Server = 0,
    StorageDrawer = 1,
    Ups = 2,
    MonitorAlcove = 3,
    KeyboardTray = 4,
    SwitchBox = 5,
    DatDrawer = 6,
    Filler = 7,
};

constexpr int catalogTypes = 9;     // type 8 exists and is empty
constexpr int usedItemTypes = 8;    // types 0..7 hold items
constexpr int catalogSubItems = 10; // sub-item 9 is always empty

struct CatalogItem
{
    std::string name;
    std::string description;
    std::string partNumber;
    int16_t amps120 = 0;
    int16_t heatBtu = 0;
    int16_t heightU = 0;
    int16_t weightLbs = 0;
    int16_t widthInches = 0;
    bool hasSubItems = false;  // read on sub-item 0 only
    bool includesRack = false; // false everywhere; nothing reads it
    int16_t shownSubItem = 0;  // browsing position, kept on sub-item 0
};

struct Catalog
{
    CatalogItem cells[catalogTypes][catalogSubItems];
};

// The item at (type, sub); an empty record for an empty cell or for coordinates outside the table.
const CatalogItem& item(const Catalog& catalog, int itemType, int subItem);
// True when (type, sub) names a non-empty row.
bool isCatalogItem(const Catalog& catalog, int itemType, int subItem);
int modelCount(const Catalog& catalog, int itemType);
bool hasSubItems(const Catalog& catalog, int itemType);
int16_t shownSubItem(const Catalog& catalog, int itemType);
void setShownSubItem(Catalog& catalog, int itemType, int16_t subItem);
// Writes the rows into the table; called once at start-up.
void fill(Catalog& catalog);
// A catalog filled once, for code that only reads the rows.
const Catalog& filledCatalog();
