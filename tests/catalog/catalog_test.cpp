/*
 * Pins the contents of the built-in catalog: how many models each type has, the figures of each
 * model, the flags, some descriptions and what a lookup gives where there is no model. Each test
 * fills a catalog of its own, so a change made by one can't reach another. The table of rows is
 * the reference for names, part numbers and measures; a model added to the catalog needs a row
 * there and a new count in the first test.
 */
#include "core/catalog/catalog.h"

#include <gtest/gtest.h>

// The counts add up to 25, the number of rows in the table further down. The last type has no
// models.
TEST(Catalog, ModelCountsPerType)
{
    Catalog c = filledCatalog();
    // Sized by catalogTypes: a type added without a number here is expected to have no models,
    // since missing entries are zero.
    const int expected[catalogTypes] = {9, 3, 4, 1, 1, 2, 1, 4, 0};
    for (int t = 0; t < catalogTypes; ++t)
        EXPECT_EQ(modelCount(c, t), expected[t]) << "type " << t;
}

// Starts at the first cell past each type's models, so it covers what the table of rows leaves
// out. The last type is empty from cell 0.
TEST(Catalog, CellsAfterTheLastModelAreEmpty)
{
    Catalog c = filledCatalog();
    for (int t = 0; t < catalogTypes; ++t)
        for (int s = modelCount(c, t); s < catalogSubItems; ++s)
        {
            const CatalogItem& it = item(c, t, s);
            EXPECT_TRUE(it.name.empty() && it.partNumber.empty() && it.description.empty());
            EXPECT_EQ(it.heightU + it.weightLbs + it.heatBtu + it.amps120 + it.widthInches, 0);
        }
    // Server has nine models, 0 to 8, so 9 is the first cell without one. Type -1 lies outside the
    // table, and the lookup must still answer with an item whose name is empty.
    EXPECT_TRUE(item(c, Server, 9).name.empty());
    EXPECT_TRUE(item(c, -1, 0).name.empty());
    EXPECT_TRUE(item(c, 0, 10).name.empty());
}

// One model as the catalog must hold it. Only what differs between models is here; values common
// to all rows are written into the test itself.
struct RowCase
{
    int type, sub;
    const char *name, *partNumber;
    int heightU, weightLbs, heatBtu, amps120;
};

class CatalogRow : public ::testing::TestWithParam<RowCase>
{
};

// Compares one model field by field. Each row is a test of its own, so one wrong figure doesn't
// hide those in other rows.
TEST_P(CatalogRow, MatchesTheTable)
{
    Catalog c = filledCatalog();
    const RowCase& r = GetParam();
    const CatalogItem& it = item(c, r.type, r.sub);
    EXPECT_EQ(it.name, r.name);
    EXPECT_EQ(it.partNumber, r.partNumber);
    EXPECT_EQ(it.heightU, r.heightU);
    EXPECT_EQ(it.weightLbs, r.weightLbs);
    EXPECT_EQ(it.heatBtu, r.heatBtu);
    EXPECT_EQ(it.amps120, r.amps120);
    // These three hold for each row of the table: 19 inches wide, no rack included, and no other
    // model chosen for display in a fresh catalog.
    EXPECT_EQ(it.widthInches, 19);
    EXPECT_FALSE(it.includesRack);
    EXPECT_EQ(it.shownSubItem, 0);
}

// The first two numbers are type and sub-item, so {2, 3} is the fourth UPS model. Rack file
// records name an item by this pair; moving a model to another place would make existing files
// replay as something else. The UPS models have 0 amps, so they add heat and weight to a rack but
// no current.
INSTANTIATE_TEST_SUITE_P(AllRows, CatalogRow,
                         ::testing::Values(RowCase{0, 0, "Corsant XP4 166-512", "40317110", 8, 81, 4713, 12},
                                           RowCase{0, 1, "Corsant XP4 200-256", "40317210", 8, 81, 4713, 12},
                                           RowCase{0, 2, "Corsant XP4 200-512", "40317220", 8, 81, 4713, 12},
                                           RowCase{0, 3, "Corsant XS 100-1", "40315110", 8, 81, 2046, 5},
                                           RowCase{0, 4, "Corsant XS 100-2", "40315120", 8, 81, 2046, 5},
                                           RowCase{0, 5, "Corsant XS 133-1", "40315310", 8, 81, 2046, 5},
                                           RowCase{0, 6, "Corsant XS 133-2", "40315320", 8, 81, 2046, 5},
                                           RowCase{0, 7, "Corsant XS 166-1", "40315610", 8, 81, 2046, 5},
                                           RowCase{0, 8, "Corsant XS 166-2", "40315620", 8, 81, 2046, 5},
                                           RowCase{1, 0, "SwiftBay Storage Drawer II", "58204190", 7, 62, 1300, 3},
                                           RowCase{1, 1, "SwiftBay Storage Drawer", "58204110", 5, 57, 820, 2},
                                           RowCase{1, 2, "Tessel Expander", "58204180", 5, 70, 820, 2},
                                           RowCase{2, 0, "Ampvault UPS 2200 (120V)", "66120403", 5, 61, 3608, 0},
                                           RowCase{2, 1, "Ampvault UPS 2200 (240V)", "66120404", 5, 61, 3608, 0},
                                           RowCase{2, 2, "Ampvault UPS 1400 (120V)", "66120401", 3, 61, 3608, 0},
                                           RowCase{2, 3, "Ampvault UPS 1400 (240V)", "66120402", 3, 61, 3608, 0},
                                           RowCase{3, 0, "Monitor Alcove", "29730502", 8, 25, 0, 0},
                                           RowCase{4, 0, "Keyboard Tray Kit", "58204130", 1, 20, 0, 0},
                                           RowCase{5, 0, "4-Port Switch Box", "58771005-04", 1, 12, 410, 1},
                                           RowCase{5, 1, "8-Port Switch Box", "58771005-08", 1, 12, 410, 1},
                                           RowCase{6, 0, "DAT Storage Drawer", "58204120", 3, 42, 820, 2},
                                           RowCase{7, 0, "8U Filler", "29730205", 8, 10, 0, 0},
                                           RowCase{7, 1, "3U Filler", "29730204", 3, 10, 0, 0},
                                           RowCase{7, 2, "2U Filler", "29730203", 2, 10, 0, 0},
                                           RowCase{7, 3, "1U Filler", "29730202", 1, 10, 0, 0}));

// The flag is set on the types with more than one model: counts of 9, 3, 4, 2 and 4 give true, and
// the three types with a single model give false.
TEST(Catalog, SubItemFlags)
{
    Catalog c = filledCatalog();
    const bool expected[usedItemTypes] = {true, true, true, false, false, true, false, true};
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_EQ(hasSubItems(c, t), expected[t]) << "type " << t;
    // Server holds two families: sub-items 0 to 2 are XP4 and 3 to 8 are XS. Row 3 opens the
    // second one.
    EXPECT_TRUE(item(c, Server, 3).hasSubItems); // the first XS row carries the flag too
    EXPECT_FALSE(item(c, Server, 1).hasSubItems);
}

// The texts are compared character for character, so a tidy-up in the catalog fails here: the
// space before a comma, two spaces between sentences and the inch marks all belong to the expected
// text.
TEST(Catalog, DescriptionsKeepTheirOwnSpacingAndQuotes)
{
    Catalog c = filledCatalog();
    EXPECT_EQ(item(c, Server, 0).description,
              "Includes 166-MHz Pentium Pro processor, 512-KB L2 cache, redundant 575W P/S, Redundant Power Supply "
              "comes standard , 64-MB EDC RAM, 1 EISA/2 PCI (Five shared), 1.44MB floppy drive, SCSI CD-ROM drive, "
              "1-MB PCI video, 2x3.5\" drive bays, 3x5.25\" drive bays, 6 SwiftBay bays.");
    EXPECT_EQ(item(c, Server, 8).description,
              "Includes 166-MHz Pentium processor, 2-MB L2 cache, redundant 575W P/S, Redundant Power Supply comes "
              "standard, 64-MB EDC RAM, 6 EISA/4 PCI (one shared), 1.44MB floppy drive, IDE CD-ROM drive, 1-MB PCI "
              "video, 2x3.5\" drive bays, 3x5.25\" drive bays, 6 SwiftBay bays.");
    EXPECT_EQ(item(c, MonitorAlcove, 0).description,
              "This item holds a 15\" or smaller monitor.  This item does NOT include a monitor.");
    EXPECT_EQ(item(c, StorageDrawer, 0).description,
              "The SwiftBay Storage Drawer supports up to 12 Kelvane 1-,2- & 4-GB SCA drives and comes standard with "
              "Redundant Power Supply.  The drawer only accepts Kelvane SCA SCSI hard drives.");
    EXPECT_EQ(item(c, Ups, 3).description,
              "The Uninterruptible Power Supply (UPS) supplies backup power for a limited time when the main power "
              "fails. Supports up to 10A");
    // The 8U text ends without a full stop and the 1U text with one; both are expected as they
    // stand.
    EXPECT_EQ(item(c, Filler, 0).description, "This filler plate is used to fill a 8U high gap");
    EXPECT_EQ(item(c, Filler, 3).description, "This filler plate is used to fill a 1U high gap.");
}

// The model shown for a type is kept in the type's sub-item 0 row, whichever model was chosen, so
// there is one choice per type.
TEST(Catalog, ShownSubItemLivesOnSubItemZero)
{
    Catalog c = filledCatalog();
    setShownSubItem(c, Ups, 3);
    EXPECT_EQ(shownSubItem(c, Ups), 3);
    EXPECT_EQ(item(c, Ups, 0).shownSubItem, 3);
    // A choice made for one type leaves the others at their first model.
    EXPECT_EQ(shownSubItem(c, Server), 0);
}
