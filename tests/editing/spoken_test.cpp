// What a screen reader says after a command changed the rack: what and where, then the totals.
#include "core/editing/spoken.h"

#include "core/editing/reorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// One command and the exact text expected after it. The command gets the rack and options by
// reference, so it can change them first and then build the text from the result.
struct Spoken
{
    const char* name;
    std::function<std::string(const Catalog&, RackState&, Options&)> command;
    const char* heard;
};

// A 24U rack with two servers: the XP4 166-512 below, the XP4 200-256 on top (8U each).
RackState twoServers(const Catalog& catalog)
{
    RackState rack;
    // The size has to be chosen before the items are added, as an add without a chosen rack is
    // refused.
    chooseRack(rack, 24);
    addItem(rack, catalog, Server, 0);
    addItem(rack, catalog, Server, 1);
    return rack;
}

// Gives each case a filled catalog; the rack and options are made anew in the test body.
class SpokenAfter : public ::testing::TestWithParam<Spoken>
{
protected:
    void SetUp() override { fill(catalog); }
    Catalog catalog;
};
} // namespace

TEST_P(SpokenAfter, ACommand)
{
    RackState rack = twoServers(catalog);
    Options options;
    EXPECT_EQ(GetParam().command(catalog, rack, options), GetParam().heard);
}

// The expected totals follow from the two servers: DeleteTheTop shows one at 81 lbs, 12 A and
// 4,713 BTU/hr, so the pair has 162 lbs, 24 A and 9,426 BTU/hr. The last argument turns the case
// name into the test name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Commands, SpokenAfter,
    ::testing::Values(
        Spoken{"Add", [](const Catalog& c, RackState& r, Options& o) { return addedText(c, r, o, 1); },
               "Added: Slot 2 of 2: Corsant XP4 200-256, P/N: 40317210. "
               "Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 BTU/hr"},
        Spoken{"AddInMetricUnitsAt240V",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   // 162 lbs divided by 2.2 is 73.64, spoken as 73.6 kg; the finer factor 2.2046
                   // would give 73.5. The current is halved from 24 A to 12 A, and the heat keeps
                   // its unit.
                   o.metricUnits = true;
                   o.currentAt120V = false;
                   return addedText(c, r, o, 1);
               },
               "Added: Slot 2 of 2: Corsant XP4 200-256, P/N: 40317210. "
               "Totals: 16U, 8U free, 73.6 kg, 12 A@240V, 9,426 BTU/hr"},
        Spoken{"DropBelow",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   // The third server goes in at index 0, spoken as slot 1, since the spoken
                   // number is the index plus one. Three servers of 8U fill the 24U, hence 0U
                   // free.
                   insertItem(r, c, Server, 2, 0);
                   return addedText(c, r, o, 0);
               },
               "Added: Slot 1 of 3: Corsant XP4 200-512, P/N: 40317220. "
               "Totals: 24U, 0U free, 243 lbs, 36 A@120V, 14,139 BTU/hr"},
        Spoken{"MoveUp",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   swapItems(r, 0, 1);
                   // movedText gets no slot argument, so the selected slot must already be the one
                   // the item moved to. Here it is index 1, which now holds the former bottom
                   // server.
                   r.selectedSlot = 1;
                   return movedText(c, r, o, true);
               },
               "Moved up: Slot 2 of 2: Corsant XP4 166-512, P/N: 40317110. "
               "Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 BTU/hr"},
        Spoken{"MoveDown",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   swapItems(r, 0, 1);
                   // The same swap told from the other side: the former top server is now in index
                   // 0 and is the one announced.
                   r.selectedSlot = 0;
                   return movedText(c, r, o, false);
               },
               "Moved down: Slot 1 of 2: Corsant XP4 200-256, P/N: 40317210. "
               "Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 BTU/hr"},
        Spoken{"DeleteTheTop",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   // The label has to be taken before the delete, because afterwards slot 1 is
                   // gone. The index handed to deletedText is the old one, spoken as slot 2.
                   const std::string top = slotLabel(c, r, 1);
                   deleteItem(r, c, 1);
                   r.selectedSlot = 0;
                   return deletedText(c, r, o, top, 1);
               },
               "Deleted from slot 2: Corsant XP4 200-256, P/N: 40317210. Selected: Slot 1 of 1: Corsant XP4 "
               "166-512, P/N: 40317110. Totals: 8U, 16U free, 81 lbs, 12 A@120V, 4,713 BTU/hr"},
        Spoken{"DeleteTheLast",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   // Two deletes empty the rack. With no item to select, the text says that none
                   // are left where it would otherwise name the selected slot.
                   deleteItem(r, c, 1);
                   const std::string last = slotLabel(c, r, 0);
                   deleteItem(r, c, 0);
                   return deletedText(c, r, o, last, 0);
               },
               "Deleted from slot 1: Corsant XP4 166-512, P/N: 40317110. No items left. "
               "Totals: 0U, 24U free, 0 lbs, 0 A@120V, 0 BTU/hr"},
        Spoken{"Choose44U", [](const Catalog&, RackState&, Options&) { return rackChosenText(44); },
               "44U rack chosen. No rack and 24U rack are unavailable until Clear Rack"},
        Spoken{"Choose24U", [](const Catalog&, RackState&, Options&) { return rackChosenText(24); },
               "24U rack chosen. No rack and 44U rack are unavailable until Clear Rack"},
        Spoken{"ArrangeMovingTwo", [](const Catalog&, RackState&, Options&) { return arrangedText(2); },
               "Arranged: 2 items moved"},
        Spoken{"ArrangeInOrder", [](const Catalog&, RackState&, Options&) { return arrangedText(0); },
               "Arrange Items: the rack is in order already, no items moved"},
        Spoken{"FillTheRest",
               [](const Catalog& c, RackState& r, Options&)
               {
                   addItem(r, c, Filler, 0); // 8U: the rack is full
                   // The number of fillers comes from the argument and the free units from the
                   // rack: 16U of servers plus 8U leave 0U.
                   return filledText(1, r);
               },
               "Filled: 1 filler added, 0U free"},
        Spoken{"Clear", [](const Catalog&, RackState&, Options&) { return clearedText(); },
               "Rack cleared: no rack chosen, no items"},
        Spoken{"Open",
               [](const Catalog& c, RackState& r, Options& o)
               {
                   r.selectedSlot = 1;
                   // Only the last part of the path is spoken, and the blank in the file name does
                   // not cut it short.
                   return openedText("/home/user/racks/two servers.rmf", c, r, o);
               },
               "Opened two servers.rmf: 24U rack, 2 items, selected: Slot 2 of 2: Corsant XP4 200-256, P/N: "
               "40317210. Totals: 16U, 8U free, 162 lbs, 24 A@120V, 9,426 BTU/hr"},
        Spoken{"Save", [](const Catalog&, RackState&, Options&) { return savedText("/home/user/racks/a.rmf"); },
               "Saved a.rmf"}),
    [](const ::testing::TestParamInfo<Spoken>& info) { return std::string(info.param.name); });
