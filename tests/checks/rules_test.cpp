/*
 * Builds small racks from a table of rows, runs the rule checks on them and compares the resulting
 * text lines exactly, in order. Each row passes through a freshly filled catalog, a rack loaded
 * with addItem, and runChecks, which fills a MessageList. Switch box lines come first, then
 * keyboard and monitor lines, the missing server line and finally the UPS lines. Two further tests
 * call the rule groups one by one on a shared list and fill a list past its capacity.
 */
#include "core/checks/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string S1 = "Switchbox warning: 2-4 servers found, but no 4-position switchboxes were found.";
// Expected from five servers on: five with only a 4-port box give this line, while five with an
// 8-port box give neither this one nor S1.
const std::string S2 = "Switchbox warning: 8+ servers found, but no 8-position switchboxes were found.";
// In the rows this needs a recognised switch box, a 44U rack and no keyboard: three servers
// without a box do not produce it.
const std::string K1 = "Keyboard warning: A server and/or switchbox was found, but no keyboard drawer was found.";
// Expected for exactly one server without a keyboard in a 44U rack, so one server plus a switch
// box yields K1 and K2 together.
const std::string K2 = "Keyboard warning: A server was found, but no keyboard drawer was found.";
const std::string K3 = "Keyboard warning: The keyboard can be placed on top of the small rack (drawer not required).";
const std::string K4 = "Monitor warning: No monitor alcove was found in this configuration.";
const std::string K5 = "Keyboard warning: Recommend placing your keyboard drawer below monitor alcove.";
const std::string noServer = "No server found: Consider adding a server to your rack.";
// Expected once for each UPS that sits directly on an item that is not a UPS. A UPS on another UPS
// adds nothing, so server, UPS, UPS gives one line.
const std::string upsBelow =
    "UPS warning: An item was found below a UPS; UPS's should be placed in rack's lowest positions.";
const std::string upsNone = "UPS suggestion: No UPS's found; consider adding one or more.";
const std::string upsShort = "UPS warning:  Total current exceeds current provided by UPS; consider add'l UPS's.";

// Catalog coordinates of the items the rows use.
const RackSlot XP4{Server, 0};           // 12 A
const RackSlot XS{Server, 3};            // 5 A
const RackSlot Drawer{StorageDrawer, 1}; // 2 A
const RackSlot Ups2200{Ups, 0};          // 16 A of capacity
const RackSlot Ups1400{Ups, 2};          // 10 A of capacity
const RackSlot Monitor{MonitorAlcove, 0};
const RackSlot Keyboard{KeyboardTray, 0};
const RackSlot Box4{SwitchBox, 0}; // "4-Port Switch Box", 1 A
const RackSlot Box8{SwitchBox, 1}; // "8-Port Switch Box", 1 A
const RackSlot Dat{DatDrawer, 0};  // 2 A
const RackSlot Filler1{Filler, 3};

struct RuleCase
{
    const char* name;
    int rackSizeU;               // 0: no rack chosen
    std::vector<RackSlot> slots; // bottom first
    std::vector<std::string> expected;
    bool at120V = true;
    // Renames switch box models, to show the position count is read from the name.
    const char* box0Name = nullptr;
    const char* box1Name = nullptr;
};

// GoogleTest finds this overload by argument type and prints the row's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.name;
}

class Rules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(Rules, YieldExactlyTheseLinesInOrder)
{
    const RuleCase& c = GetParam();
    Catalog catalog;
    fill(catalog);
    // Renaming comes before any item is added or checked, and the catalog is local to the test, so
    // a changed name cannot reach another row.
    if (c.box0Name)
        catalog.cells[SwitchBox][0].name = c.box0Name;
    if (c.box1Name)
        catalog.cells[SwitchBox][1].name = c.box1Name;
    RackState rack;
    if (c.rackSizeU)
        chooseRack(rack, int16_t(c.rackSizeU));
    // A row that does not fit its rack stops here, so a wrong table entry is not mistaken for a
    // rule failure.
    for (RackSlot s : c.slots)
        ASSERT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok) << "row's rack must be buildable";
    Options options;
    options.currentAt120V = c.at120V;

    MessageList messages;
    runChecks(catalog, rack, options, messages);

    // Only the first messageCount entries are taken, because the list's storage can be larger than
    // what is in use.
    std::vector<std::string> got(messages.messages.begin(), messages.messages.begin() + messages.messageCount);
    EXPECT_EQ(got, c.expected);
    // The flag is expected for any line at all, even when the only one is the UPS suggestion.
    EXPECT_EQ(messages.warningsFound, !c.expected.empty());
}

// The current rows sit on the limit. Two Ups2200 give 32 A against three XP4 at 36 A, which is
// short at 120 V but not at 240 V, where the load is 18 A. A load of 12 + 2 + 2 = 16 A on 16 A
// passes. Halving 21 A must give 10.5 A, since rounding down to 10 would hide the shortage against
// 10 A.
const RuleCase cases[] = {
    {"NoRackNoItems_OnlyServerAndUpsLines", 0, {}, {noServer, upsNone}},
    {"EmptySmallRack_NoKeyboardRules", 24, {}, {noServer, upsNone}},
    {"EmptyBigRack_MonitorMissing", 44, {}, {K4, noServer, upsNone}},
    {"BigRackOneServer_K2K4Suggestion", 44, {XP4}, {K2, K4, upsNone}},
    {"ThreeServersEightPortBox_S1StillFires", 44, {XP4, XP4, XP4, Box8}, {S1, K1, K4, upsNone}},
    {"TwoServersFourPortBox_NoS1", 44, {XS, XS, Box4, Keyboard, Monitor}, {upsNone}},
    {"OneServerNoBox_NoS1", 24, {XS}, {upsNone}},
    {"FourServersNoFourPort_S1", 44, {XS, XS, XS, XS, Box8}, {S1, K1, K4, upsNone}},
    {"FiveServersFourPortBox_S2FromFive", 44, {XS, XS, XS, XS, XS, Box4}, {S2, K1, K4, upsNone}},
    {"FiveServersEightPortBox_NoS2", 44, {XS, XS, XS, XS, XS, Box8}, {K1, K4, upsNone}},
    {"FiveServersNoBox_S2Only", 44, {XS, XS, XS, XS, XS, Keyboard}, {S2, K4, upsNone}},
    {"SwitchBoxWithoutServer_K1", 44, {Box4}, {K1, K4, noServer, upsNone}},
    {"OneServerAndSwitchBox_K1AndK2", 44, {XP4, Box8}, {K1, K2, K4, upsNone}},
    {"BoxNamedFourCountsAsFourPort",
     44,
     {XS, XS, Box8, Keyboard, Monitor},
     {upsNone},
     true,
     nullptr,
     "4-Port Switch Box"},
    {"BoxNamedOtherwiseCountsAsNeither", 44, {XS, XS, Box4}, {S1, K4, upsNone}, true, "Four-Port Switch Box"},
    {"KeyboardInSmallRack_K3Only", 24, {Keyboard, Box4}, {K3, noServer, upsNone}},
    {"KeyboardAboveMonitor_K5", 44, {Filler1, Filler1, Monitor, Keyboard}, {K5, noServer, upsNone}},
    {"KeyboardBelowMonitor_NoK5", 44, {Filler1, Keyboard, Monitor}, {noServer, upsNone}},
    {"TopmostKeyboardAboveTopmostMonitor_K5", 44, {Keyboard, Monitor, Keyboard}, {K5, noServer, upsNone}},
    {"TopmostMonitorAboveTopmostKeyboard_NoK5", 44, {Monitor, Keyboard, Monitor}, {noServer, upsNone}},
    {"UpsStackUnderServer_NoBelowLine", 44, {Ups2200, Ups2200, XP4, Keyboard, Monitor}, {}},
    {"UpsOnServer_OneBelowLine", 44, {XP4, Ups2200, Keyboard, Monitor}, {upsBelow}},
    {"TwoUpsOnServer_OneBelowLine", 44, {XP4, Ups2200, Ups1400, Keyboard, Monitor}, {upsBelow}},
    {"ThreeUpsOnOtherItems_ThreeBelowLines",
     44,
     {XP4, Ups1400, Filler1, Ups1400, Keyboard, Ups1400, Monitor},
     {upsBelow, upsBelow, upsBelow}},
    {"BelowLinesAfterServerLine", 44, {Filler1, Ups1400, Monitor, Keyboard}, {K5, noServer, upsBelow}},
    {"LoadOverCapacityAt120V", 44, {Ups2200, Ups2200, XP4, XP4, XP4}, {S1, K4, upsShort}},
    {"SameLoadHalvedAt240V", 44, {Ups2200, Ups2200, XP4, XP4, XP4}, {S1, K4}, false},
    {"LoadEqualToCapacity_NoWarning", 24, {Ups2200, XP4, Drawer, Dat}, {}},
    {"SwitchBoxCurrentNotCounted", 24, {Ups1400, XS, XS, Box4}, {}},
    {"HalvedLoadKeepsItsHalf", 44, {Ups1400, XP4, XS, Dat, Drawer}, {S1, K4, upsShort}, false},
    {"FullSmallRackAtCapacity", 24, {Ups1400, XS, XS, Box4, Keyboard, Filler1, Filler1, Filler1}, {K3}},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rack, Rules, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(RuleGroups, EachGroupAddsOnlyItsOwnLines)
{
    Catalog catalog;
    fill(catalog);
    RackState rack;
    chooseRack(rack, 44);
    for (RackSlot s : {XP4, Ups1400})
        addItem(rack, catalog, s.itemType, s.subItem);
    Options options;

    // One list goes through all four groups, so the counts accumulate: 0 for a single server, 2
    // after K2 and K4, still 2 because a server exists, then 4. The last line needs the default
    // options to mean 120 V: 12 A exceeds 10 A, whereas 6 A would not.
    MessageList m;
    checkSwitchBoxes(catalog, rack, m);
    EXPECT_EQ(m.messageCount, 0);
    checkKeyboardAndMonitor(catalog, rack, m);
    ASSERT_EQ(m.messageCount, 2);
    EXPECT_EQ(m.messages[1], K4);
    checkForServer(catalog, rack, m);
    EXPECT_EQ(m.messageCount, 2);
    checkUps(catalog, rack, options, m);
    ASSERT_EQ(m.messageCount, 4);
    EXPECT_EQ(m.messages[2], upsBelow);
    EXPECT_EQ(m.messages[3], upsShort);
}

TEST(MessageListCapacity, ThirtyThirdLineIsDroppedAndClearEmpties)
{
    MessageList m;
    for (int i = 0; i < 40; ++i)
        addMessage(m, "line " + std::to_string(i));
    EXPECT_EQ(m.messageCount, 32);
    EXPECT_EQ(m.messages[31], "line 31");
    EXPECT_TRUE(m.warningsFound);
    clearMessages(m);
    EXPECT_EQ(m.messageCount, 0);
    EXPECT_FALSE(m.warningsFound);
    // After clearing, the next line must land at index 0 again.
    addMessage(m, "again");
    EXPECT_EQ(m.messageCount, 1);
    EXPECT_EQ(m.messages[0], "again");
}
} // namespace
