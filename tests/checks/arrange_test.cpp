/*
 * Tests the automatic arrangement of a rack, first on hand-written racks with a known result, then
 * on random ones. Both go through expectArranged, which judges the result by general rules and by
 * the real configuration checks instead of repeating the arranging algorithm. The hand-written
 * cases add the exact expected order, and the random ones add that totals, selection and modified
 * flag come out right.
 */
#include "core/checks/arrange.h"
#include "core/checks/rules.h"
#include "core/editing/reorder.h"
#include "tests/test_racks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
// The two findings that depend on the order of the items alone.
const std::string upsBelow =
    "UPS warning: An item was found below a UPS; UPS's should be placed in rack's lowest positions.";
// Compared as whole strings with what the checks write, so a change of wording there must be made
// here too, or these findings would no longer be filtered out.
const std::string keyboardAbove = "Keyboard warning: Recommend placing your keyboard drawer below monitor alcove.";

// Many of these share a weight on purpose: the two servers, the UPS units, the switch boxes and
// the fillers show whether items of equal weight keep their order.
const RackSlot XP4{Server, 0};             // 81 lb
const RackSlot XS{Server, 3};              // 81 lb
const RackSlot Drawer2{StorageDrawer, 0};  // 62 lb
const RackSlot Drawer{StorageDrawer, 1};   // 57 lb
const RackSlot Expander{StorageDrawer, 2}; // 70 lb
const RackSlot Ups2200{Ups, 0};            // 61 lb
const RackSlot Ups1400{Ups, 2};            // 61 lb
const RackSlot Monitor{MonitorAlcove, 0};  // 25 lb
const RackSlot Keyboard{KeyboardTray, 0};  // 20 lb
const RackSlot Box4{SwitchBox, 0};         // 12 lb
const RackSlot Box8{SwitchBox, 1};         // 12 lb
const RackSlot Dat{DatDrawer, 0};          // 42 lb
const RackSlot Filler8{Filler, 0};         // 10 lb
const RackSlot Filler1{Filler, 3};         // 10 lb

// Only the first messageCount entries are findings, so the rest of the list is left out.
std::vector<std::string> findings(const Catalog& catalog, const RackState& rack)
{
    MessageList messages;
    runChecks(catalog, rack, Options{}, messages);
    return {messages.messages.begin(), messages.messages.begin() + messages.messageCount};
}

// Gives what must remain after arranging. The list is taken by value, so the caller's stays whole.
std::vector<std::string> withoutOrderFindings(std::vector<std::string> lines)
{
    std::erase_if(lines, [](const std::string& l) { return l == upsBelow || l == keyboardAbove; });
    return lines;
}

int weightOf(const Catalog& catalog, RackSlot slot)
{
    return item(catalog, slot.itemType, slot.subItem).weightLbs;
}

// What every arranged rack must satisfy, checked on the rack itself: the real checks find nothing
// an order cures and everything else they found before; the order is a valid one and arranging
// again changes nothing; an item stands on a lighter one only where the rules want it (on a UPS,
// or a monitor alcove on a keyboard tray); the keyboard trays stand together directly below the
// lowest monitor alcove; items alike keep their order.
void expectArranged(const Catalog& catalog, const RackState& before)
{
    // order[i] is the old slot of the item that ends up in slot i. For filler, tray, server,
    // alcove it is 2, 1, 3, 0: the server goes to the bottom and the filler to the top.
    const std::vector<int> order = arrangeOrder(catalog, before);
    // Stops this function before an invalid order is applied or used as an index.
    ASSERT_TRUE(isValidOrder(before, order));
    RackState rack = before;
    applyOrder(rack, order);

    // Compares texts and their sequence, so arranging may neither add a finding nor lose one that
    // an order can't cure.
    EXPECT_EQ(findings(catalog, rack), withoutOrderFindings(findings(catalog, before)));
    EXPECT_EQ(checkInvariants(rack, catalog), "");
    EXPECT_TRUE(isIdentityOrder(arrangeOrder(catalog, rack))) << "arranging twice";

    // Slots count from the bottom, so the first alcove met is the lowest; -1 means there is none.
    int lowestMonitor = -1;
    for (int i = 0; i < rack.slotCount && lowestMonitor < 0; ++i)
        if (rack.slots[i].itemType == MonitorAlcove)
            lowestMonitor = i;
    for (int i = 1; i < rack.slotCount; ++i)
    {
        const RackSlot below = rack.slots[i - 1];
        const RackSlot above = rack.slots[i];
        // An 81 lb server may stand on a 61 lb UPS. A UPS on a UPS is not excused and must still
        // obey the weight rule.
        const bool onUps = below.itemType == Ups && above.itemType != Ups;
        // The alcove weighs 25 lb and the tray 20, so this pair breaks the weight rule wherever
        // the two meet.
        const bool monitorOnKeyboard = below.itemType == KeyboardTray && above.itemType == MonitorAlcove;
        if (!onUps && !monitorOnKeyboard)
        {
            EXPECT_LE(weightOf(catalog, above), weightOf(catalog, below)) << "slot " << i;
        }
    }
    if (lowestMonitor >= 0)
        for (int i = 0; i < rack.slotCount; ++i)
            if (rack.slots[i].itemType == KeyboardTray)
            {
                // From a tray up to the alcove only other trays may follow, which also keeps
                // several trays together.
                for (int j = i; j < lowestMonitor; ++j)
                    EXPECT_EQ(rack.slots[j].itemType, KeyboardTray) << "slot " << j << " between tray and alcove";
            }

    // Alike: the same kind for the rules (UPS, keyboard tray, monitor alcove or any other) and
    // the same weight.
    const auto kind = [](RackSlot s)
    { return s.itemType == Ups || s.itemType == KeyboardTray || s.itemType == MonitorAlcove ? s.itemType : -1; };
    for (int a = 0; a < rack.slotCount; ++a)
        for (int b = a + 1; b < rack.slotCount; ++b)
        {
            // Read from the old rack through order, because two items of the same model look alike
            // in the new one and a swap of them would go unseen.
            const RackSlot sa = before.slots[order[a]];
            const RackSlot sb = before.slots[order[b]];
            if (kind(sa) == kind(sb) && weightOf(catalog, sa) == weightOf(catalog, sb))
            {
                EXPECT_LT(order[a], order[b]) << "alike items at " << a << " and " << b << " swapped";
            }
        }
}

// A size of 0 stands for a rack that hasn't been chosen.
struct ArrangeCase
{
    const char* name;
    int sizeU;
    std::vector<RackSlot> slots;    // bottom first
    std::vector<RackSlot> arranged; // bottom first
};

// GoogleTest finds this by its name and parameter type and prints the case name; otherwise it
// would print the bytes of the struct.
void PrintTo(const ArrangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class Arrange : public ::testing::TestWithParam<ArrangeCase>
{
protected:
    void SetUp() override { fill(catalog); }
    Catalog catalog;
};

TEST_P(Arrange, CuresWhatAnOrderCanAndStacksHeaviestLow)
{
    const ArrangeCase& c = GetParam();
    RackState rack = rackOf(catalog, c.sizeU, c.slots);
    expectArranged(catalog, rack);

    // expectArranged worked on a copy, so the order is applied here once more for the comparison
    // with the expected list.
    applyOrder(rack, arrangeOrder(catalog, rack));
    EXPECT_EQ(slotList(rack), slotList(rackOf(catalog, c.sizeU, c.arranged)));
    // The order must be the identity exactly when the list doesn't change, so swapping two equal
    // items is caught too. The starting rack is built anew since rack has been rearranged.
    EXPECT_EQ(isIdentityOrder(arrangeOrder(catalog, rackOf(catalog, c.sizeU, c.slots))),
              slotList(rackOf(catalog, c.sizeU, c.slots)) == slotList(rack));
}

// In EverythingAtOnce both UPS units (61 lb) go under the 81 lb server, then come 42 lb, the tray
// (20) right below the alcove (25), and last 12 and 10 lb. With no alcove, as in
// KeyboardWithoutMonitorByWeight, the tray is placed by weight like other items.
const ArrangeCase cases[] = {
    {"EmptyRack", 44, {}, {}},
    {"OneItem", 24, {Filler1}, {Filler1}},
    {"UpsOnServerGoesDown", 44, {XP4, Ups2200}, {Ups2200, XP4}},
    {"UpsUnitsKeepTheirOrder", 44, {Filler1, Ups1400, XS, Ups2200, Ups1400}, {Ups1400, Ups2200, Ups1400, XS, Filler1}},
    {"KeyboardAboveMonitorGoesBelow", 44, {Monitor, Keyboard}, {Keyboard, Monitor}},
    {"KeyboardDirectlyBelowTheMonitor", 44, {Filler1, Keyboard, XS, Monitor}, {XS, Keyboard, Monitor, Filler1}},
    {"KeyboardsBelowTheLowestOfTwoMonitors",
     44,
     {Keyboard, Monitor, Filler8, Keyboard, Monitor},
     {Keyboard, Keyboard, Monitor, Monitor, Filler8}},
    {"KeyboardBelowMonitorInTheSmallRackToo", 24, {Monitor, Keyboard, Box4}, {Keyboard, Monitor, Box4}},
    {"KeyboardWithoutMonitorByWeight", 44, {Box4, Keyboard, Dat}, {Dat, Keyboard, Box4}},
    {"HeaviestLow",
     44,
     {Filler1, Dat, Box8, Drawer, Expander, Drawer2},
     {Expander, Drawer2, Drawer, Dat, Box8, Filler1}},
    {"EqualWeightsKeepTheirOrder",
     44,
     {Filler1, XS, Box8, XP4, Box4, Filler8},
     {XS, XP4, Box8, Box4, Filler1, Filler8}},
    {"AlreadyInOrder",
     44,
     {Ups2200, Ups1400, XP4, Drawer, Dat, Keyboard, Monitor, Box4, Filler1},
     {Ups2200, Ups1400, XP4, Drawer, Dat, Keyboard, Monitor, Box4, Filler1}},
    {"EverythingAtOnce",
     44,
     {Box4, Keyboard, Ups1400, Monitor, XS, Filler1, Ups1400, Dat},
     {Ups1400, Ups1400, XS, Dat, Keyboard, Monitor, Box4, Filler1}},
    {"NoRackChosen", 0, {}, {}},
};

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Racks, Arrange, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ArrangeCase>& info)
                         { return std::string(info.param.name); });

TEST(ArrangeRandomRacks, AlwaysEndInOrder)
{
    Catalog catalog;
    fill(catalog);
    std::vector<RackSlot> models;
    for (int t = 0; t < usedItemTypes; ++t)
        for (int s = 0; s < modelCount(catalog, t); ++s)
            models.push_back(RackSlot{int16_t(t), int16_t(s)});

    // A fixed seed, with % in place of the library's distributions, gives the same racks on each
    // platform, so a failing run number can be repeated.
    std::mt19937 random(20261225);
    for (int run = 0; run < 2000; ++run)
    {
        RackState rack;
        chooseRack(rack, random() % 2 ? 44 : 24);
        // From 0 to maxItems. The rack may end up with fewer, as the tries run out after 100.
        const int wanted = int(random() % (maxItems + 1));
        // Small items come more often, so that racks with many items are tried too.
        for (int tries = 0; rack.slotCount < wanted && tries < 100; ++tries)
        {
            const RackSlot m = models[random() % models.size()];
            // Models above 3U are tried only one time in three. A refused add leaves the rack as
            // it is, so its result isn't needed.
            if (random() % 3 == 0 || item(catalog, m.itemType, m.subItem).heightU <= 3)
                addItem(rack, catalog, m.itemType, m.subItem);
        }
        // May equal slotCount, which is the case where no item is selected.
        rack.selectedSlot = int16_t(random() % (rack.slotCount + 1));
        SCOPED_TRACE(::testing::Message() << "run " << run);
        expectArranged(catalog, rack);

        // The totals stay exactly and the selection keeps its item.
        RackState arranged = rack;
        const std::vector<int> order = arrangeOrder(catalog, rack);
        applyOrder(arranged, order);
        RackState expected = rack;
        expected.slots = arranged.slots;
        // The selected item's new slot is where its old slot number stands in order: with 2, 0, 1
        // and slot 0 selected, it is 1.
        if (rack.selectedSlot < rack.slotCount)
            expected.selectedSlot = int16_t(std::find(order.begin(), order.end(), rack.selectedSlot) - order.begin());
        // An order that moves nothing must not mark the rack as changed.
        expected.modified = rack.modified || !isIdentityOrder(order);
        expectSameRack(arranged, expected);
        // An ASSERT in expectArranged leaves only that function, so the loop has to be ended here
        // to keep one fault from filling the log.
        if (::testing::Test::HasFailure())
            break;
    }
}
} // namespace
