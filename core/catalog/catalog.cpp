/*
 * Holds the rows of the item table and answers lookups in it by type and sub-item. fill writes the
 * rows; the readers go through item, which turns coordinates outside the table into an empty
 * record, so they need no range checks of their own. A cell counts as an item when its name is not
 * empty. After fill, the browsing position is the one value changed here, through setShownSubItem.
 * Code that only reads rows can use filledCatalog instead of filling a table itself.
 */
#include "core/catalog/catalog.h"

namespace
{
const char* const serverRest = ", 64-MB EDC RAM, 1 EISA/2 PCI (Five shared), 1.44MB floppy drive, SCSI CD-ROM drive, "
                               "1-MB PCI video, 2x3.5\" drive bays, 3x5.25\" drive bays, 6 SwiftBay bays.";
const char* const xsRest = ", 64-MB EDC RAM, 6 EISA/4 PCI (one shared), 1.44MB floppy drive, IDE CD-ROM drive, "
                           "1-MB PCI video, 2x3.5\" drive bays, 3x5.25\" drive bays, 6 SwiftBay bays.";

// Puts processor and cache into the sentence the server rows share, then adds one of two endings:
// serverRest when firstLine is true, else xsRest. Both endings begin with their own comma, so no
// separator is added here.
std::string serverText(const char* cpu, const char* cache, bool firstLine, bool blankBeforeComma)
{
    std::string s = std::string("Includes ") + cpu + " processor, " + cache +
                    " L2 cache, redundant 575W P/S, Redundant Power Supply comes standard";
    // Only row (0, 0) asks for this blank, so its text reads "standard , 64-MB" where the other
    // rows have "standard, 64-MB".
    if (blankBeforeComma)
        s += " ";
    return s + (firstLine ? serverRest : xsRest);
}

// Shared by rows (2, 0) and (2, 1); rows (2, 2) and (2, 3) use ups10.
const char* const ups16 = "The Uninterruptible Power Supply (UPS) supplies backup power for a limited time when the "
                          "main power fails. Supports up to 16A";
const char* const ups10 = "The Uninterruptible Power Supply (UPS) supplies backup power for a limited time when the "
                          "main power fails. Supports up to 10A";
} // namespace

// The result refers into the caller's table: it lives only as long as that table and shows later
// changes to the cell. The empty record is one static object shared by all failed lookups.
const CatalogItem& item(const Catalog& catalog, int itemType, int subItem)
{
    static const CatalogItem empty;
    // Types 0 to 8 and sub-items 0 to 9 pass. Type 8 passes too, but fill writes no row there, so
    // its cells read as empty just like (9, 0), which is refused here.
    if (itemType < 0 || itemType >= catalogTypes || subItem < 0 || subItem >= catalogSubItems)
        return empty;
    return catalog.cells[itemType][subItem];
}

bool isCatalogItem(const Catalog& catalog, int itemType, int subItem)
{
    return !item(catalog, itemType, subItem).name.empty();
}

// Counts up from sub-item 0 and stops at the first empty cell, so the rows of a type must follow
// each other without a gap; rows after a gap would not be counted. Type 2 gives 4; type 8 or a
// type outside the table gives 0.
int modelCount(const Catalog& catalog, int itemType)
{
    int n = 0;
    while (n < catalogSubItems && isCatalogItem(catalog, itemType, n))
        ++n;
    return n;
}

// The flag is written by hand in the rows, not derived from modelCount, so a type that gains a
// second row needs it set on its first.
bool hasSubItems(const Catalog& catalog, int itemType)
{
    return item(catalog, itemType, 0).hasSubItems;
}

int16_t shownSubItem(const Catalog& catalog, int itemType)
{
    return item(catalog, itemType, 0).shownSubItem;
}

// A type outside the table is ignored. The sub-item is stored as given, so keeping it from 0 to
// below modelCount is up to the caller.
void setShownSubItem(Catalog& catalog, int itemType, int16_t subItem)
{
    if (itemType >= 0 && itemType < catalogTypes)
        catalog.cells[itemType][0].shownSubItem = subItem;
}

void fill(Catalog& catalog)
{
    // The fields stand in the order of the values in the rows below. The description is a
    // std::string because serverText builds some of them at run time.
    struct Full
    {
        int16_t type, sub;
        const char *name, *pn;
        int16_t heightU, weightLbs, heatBtu, amps120;
        bool hasSubItems;
        std::string description;
    };
    const Full rows[] = {
        {0, 0, "Corsant XP4 166-512", "40317110", 8, 81, 4713, 12, true,
         serverText("166-MHz Pentium Pro", "512-KB", true, true)},
        {0, 1, "Corsant XP4 200-256", "40317210", 8, 81, 4713, 12, false,
         serverText("200-MHz Pentium Pro", "256-KB", true, false)},
        {0, 2, "Corsant XP4 200-512", "40317220", 8, 81, 4713, 12, false,
         serverText("200-MHz Pentium Pro", "512-KB", true, false)},
        {0, 3, "Corsant XS 100-1", "40315110", 8, 81, 2046, 5, true,
         serverText("100-MHz Pentium", "1-MB", false, false)},
        {0, 4, "Corsant XS 100-2", "40315120", 8, 81, 2046, 5, false,
         serverText("100-MHz Pentium", "2-MB", false, false)},
        {0, 5, "Corsant XS 133-1", "40315310", 8, 81, 2046, 5, false,
         serverText("133-MHz Pentium", "1-MB", false, false)},
        {0, 6, "Corsant XS 133-2", "40315320", 8, 81, 2046, 5, false,
         serverText("133-MHz Pentium", "2-MB", false, false)},
        {0, 7, "Corsant XS 166-1", "40315610", 8, 81, 2046, 5, false,
         serverText("166-MHz Pentium", "1-MB", false, false)},
        {0, 8, "Corsant XS 166-2", "40315620", 8, 81, 2046, 5, false,
         serverText("166-MHz Pentium", "2-MB", false, false)},
        {1, 0, "SwiftBay Storage Drawer II", "58204190", 7, 62, 1300, 3, true,
         "The SwiftBay Storage Drawer supports up to 12 Kelvane 1-,2- & 4-GB SCA drives and comes standard with "
         "Redundant Power Supply.  The drawer only accepts Kelvane SCA SCSI hard drives."},
        {1, 1, "SwiftBay Storage Drawer", "58204110", 5, 57, 820, 2, false,
         "The SwiftBay Storage Drawer supports up to 12 Kelvane 1-,2-GB SCA drives and comes standard with Redundant "
         "Power Supply.  The drawer only accepts Kelvane SCA SCSI hard drives."},
        {1, 2, "Tessel Expander", "58204180", 5, 70, 820, 2, false,
         "The Tessel Expander supports eight 5.25 inch half-height or four 5.25 inch full-height and comes standard "
         "with Redundant Power Supply."},
        {2, 0, "Ampvault UPS 2200 (120V)", "66120403", 5, 61, 3608, 0, true, ups16},
        {2, 1, "Ampvault UPS 2200 (240V)", "66120404", 5, 61, 3608, 0, false, ups16},
        {2, 2, "Ampvault UPS 1400 (120V)", "66120401", 3, 61, 3608, 0, false, ups10},
        {2, 3, "Ampvault UPS 1400 (240V)", "66120402", 3, 61, 3608, 0, false, ups10},
        {3, 0, "Monitor Alcove", "29730502", 8, 25, 0, 0, false,
         "This item holds a 15\" or smaller monitor.  This item does NOT include a monitor."},
        {4, 0, "Keyboard Tray Kit", "58204130", 1, 20, 0, 0, false,
         "This slide-out drawer kit includes a keyboard, mouse, and keyboard/mouse extender cable."},
        {5, 0, "4-Port Switch Box", "58771005-04", 1, 12, 410, 1, true,
         "This item allows up to four server drawers to be controlled from a single monitor/keyboard/mouse set."},
        {5, 1, "8-Port Switch Box", "58771005-08", 1, 12, 410, 1, false,
         "This item allows up to eight server drawers to be controlled from a single monitor/keyboard/mouse set."},
        {6, 0, "DAT Storage Drawer", "58204120", 3, 42, 820, 2, false,
         "Includes one 4/8-GB digital audio tape (DAT) drive."},
        {7, 0, "8U Filler", "29730205", 8, 10, 0, 0, true, "This filler plate is used to fill a 8U high gap"},
        {7, 1, "3U Filler", "29730204", 3, 10, 0, 0, false, "This filler plate is used to fill a 3U high gap."},
        {7, 2, "2U Filler", "29730203", 2, 10, 0, 0, false, "This filler plate is used to fill a 2U high gap."},
        {7, 3, "1U Filler", "29730202", 1, 10, 0, 0, false, "This filler plate is used to fill a 1U high gap."},
    };
    // Starting from an empty table leaves cells without a row nameless, which modelCount needs in
    // order to stop, and sets every browsing position back to 0.
    catalog = Catalog{};
    for (const Full& r : rows)
    {
        // The row's own coordinates choose the cell, not its place in the list, so they must lie
        // inside the table; of two rows with the same pair the later would win.
        CatalogItem& c = catalog.cells[r.type][r.sub];
        c.name = r.name;
        c.description = r.description;
        c.partNumber = r.pn;
        c.amps120 = r.amps120;
        c.heatBtu = r.heatBtu;
        c.heightU = r.heightU;
        c.weightLbs = r.weightLbs;
        // The width is the same for each row, so the rows do not carry it; empty cells keep 0.
        c.widthInches = 19;
        c.hasSubItems = r.hasSubItems;
    }
}

// The table is built at the first call and is separate from the program's own catalog, so browsing
// positions set there do not show here.
const Catalog& filledCatalog()
{
    static const Catalog catalog = []
    {
        Catalog c;
        fill(c);
        return c;
    }();
    return catalog;
}
