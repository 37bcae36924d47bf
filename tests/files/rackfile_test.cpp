// The rack file codec without any window: the bytes written, what the reader accepts and refuses,
// the header checks and the replay's decisions (the save itself: savefile_test.cpp).
#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"
#include "tests/files/filebytes.h"
#include "tests/scoped_locale.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// These tests carry a rack from memory to text or a file and back. rackFileText gives the bytes,
// parseRackFile turns bytes into a status, a header, a count, a size and records, and
// replayRecords adds the counted records to a rack through a catalog. Parsing judges only the form
// of the text, so a record such as 99,99 parses, and whether the catalog has such an item comes
// out in the replay. The tests that touch the disk run in a scratch directory, made before the
// test body and removed after it.
class TempDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a string literal.
        char name[] = "/tmp/tierwright-files-XXXXXX";
        // A fatal failure here leaves SetUp with dir still empty. Googletest then skips the test
        // body but still calls TearDown.
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override
    {
        std::error_code ec;
        // With the error_code form, a directory that cannot be removed does not throw out of
        // TearDown, and since ec is not looked at it does not fail the test either.
        fs::remove_all(dir, ec);
    }
    // Names in the directory, the temporary files of a save included.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // directory_iterator gives its entries in no specified order, so without the sort a
        // comparison with a fixed list could fail by chance.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Unique to each test, because googletest builds a new fixture object for every one.
    fs::path dir;
};
} // namespace

TEST(RackFileWrite, TheFiveLineExampleByteForByte)
{
    const Catalog catalog = filledCatalog();
    RackState rack;
    chooseRack(rack, 24);
    ASSERT_EQ(addItem(rack, catalog, Server, 1), AddCheck::Ok);
    ASSERT_EQ(addItem(rack, catalog, Ups, 0), AddCheck::Ok);
    // The count comes before the size: 2 items, then 24, then one "type,sub-item" line per item in
    // the order added, where Server is written as 0 and Ups as 2. The last line ends in CR LF too.
    EXPECT_EQ(rackFileText(rack), "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n2\r\n24\r\n0,1\r\n2,0\r\n");
}

TEST(RackFileWrite, VersionIsSplitAtTheFirstPoint)
{
    EXPECT_EQ(splitVersion("Version 1.0"), std::make_pair(std::string("Version 1"), std::string("0")));
    // Later points stay in the second part: "Version 2.1.3" gives "Version 2" and "1.3". The point
    // at the split belongs to neither part.
    EXPECT_EQ(splitVersion("Version 2.1.3"), std::make_pair(std::string("Version 2"), std::string("1.3")));
}

// Racks written and read back keep size, items, order and sub-items, and ask no version question.
struct RoundTripCase
{
    // Becomes part of the googletest name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    int16_t size;
    std::vector<RackSlot> items;
};

class RackFileRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

// Goes through write, parse and replay in one test, so a mistake that the writer and the reader
// share would pass here. The tests with spelled-out bytes cover that side.
TEST_P(RackFileRoundTrip, SameRackComesBack)
{
    Catalog catalog = filledCatalog();
    RackState rack;
    chooseRack(rack, GetParam().size);
    for (RackSlot s : GetParam().items)
        ASSERT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok);

    const RackFileContents read = parseRackFile(rackFileText(rack));
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.problem;
    EXPECT_TRUE(isOwnProduct(read.header));
    EXPECT_TRUE(isOwnVersion(read.header));
    EXPECT_EQ(read.count, rack.slotCount);
    EXPECT_EQ(read.rackSize, rack.rackSizeU);

    // A replay changes which model the catalog shows for a type, so it gets a catalog of its own
    // and borrows nothing from the one the first rack was built with.
    Catalog other = filledCatalog();
    RackState rebuilt;
    const ReplayResult replay = replayRecords(rebuilt, other, read);
    EXPECT_FALSE(replay.failed);
    // Has to be fatal: the loop below indexes the slots of both racks up to rack.slotCount.
    ASSERT_EQ(rebuilt.slotCount, rack.slotCount);
    EXPECT_EQ(rebuilt.rackSizeU, rack.rackSizeU);
    for (int i = 0; i < rack.slotCount; ++i)
    {
        EXPECT_EQ(rebuilt.slots[i].itemType, rack.slots[i].itemType) << "slot " << i;
        EXPECT_EQ(rebuilt.slots[i].subItem, rack.slots[i].subItem) << "slot " << i;
    }
    // Heat is not stored in the file. The replay adds it up again from the catalog, so an equal
    // sum means that the same models were found.
    EXPECT_EQ(rebuilt.totalHeatBtu, rack.totalHeatBtu);
    // An empty text means that no rule is broken; otherwise googletest prints the text in the
    // failure.
    EXPECT_EQ(checkInvariants(rebuilt, other), "");
}

// The case with twenty items reaches the limit of a rack, as the replay cases below have a
// twenty-first add refused as Full. Its two types alternate, so a reversed or shifted list differs
// from the original in its slots.
INSTANTIATE_TEST_SUITE_P(
    Racks, RackFileRoundTrip,
    ::testing::Values(RoundTripCase{"OneFillerIn24U", 24, {{Filler, 0}}},
                      RoundTripCase{"MixedModelsIn44U",
                                    44,
                                    {{Ups, 1}, {Server, 4}, {KeyboardTray, 0}, {MonitorAlcove, 0}, {SwitchBox, 0}}},
                      RoundTripCase{"TwentyItemsOrderKept",
                                    44,
                                    {{KeyboardTray, 0}, {SwitchBox, 0}, {KeyboardTray, 0}, {SwitchBox, 0},
                                     {KeyboardTray, 0}, {SwitchBox, 0}, {KeyboardTray, 0}, {SwitchBox, 0},
                                     {KeyboardTray, 0}, {SwitchBox, 0}, {KeyboardTray, 0}, {SwitchBox, 0},
                                     {KeyboardTray, 0}, {SwitchBox, 0}, {KeyboardTray, 0}, {SwitchBox, 0},
                                     {KeyboardTray, 0}, {SwitchBox, 0}, {KeyboardTray, 0}, {SwitchBox, 0}}},
                      RoundTripCase{"FourteenUpsBeyond16BitHeat", 44, std::vector<RackSlot>(14, RackSlot{Ups, 2})}),
    [](const auto& info) { return std::string(info.param.name); });

// What the reader makes of a file: the status, and for a file read in full the count, size and records.
struct ParseCase
{
    const char* name;
    // A std::string and not a char pointer, because a case may hold NUL bytes, at which a C string
    // would end.
    std::string bytes;
    ReadStatus status;
    // This and the next two fields keep their zeros in the refused cases, where the test returns
    // before it compares them.
    int16_t count = 0;
    int16_t size = 0;
    // Counts the records read from the file, those after the stated count included, so it may be
    // larger than count: a count of 1 followed by three record lines gives 3.
    int records = 0;
};

class RackFileParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(RackFileParse, StatusAndContents)
{
    const ParseCase& c = GetParam();
    const RackFileContents read = parseRackFile(c.bytes);
    ASSERT_EQ(read.status, c.status) << read.problem;
    // What a refused file leaves in the count, size and records is not pinned down by this test.
    if (c.status != ReadStatus::Ok)
        return;
    EXPECT_EQ(read.count, c.count);
    EXPECT_EQ(read.rackSize, c.size);
    EXPECT_EQ(read.recordsRead, c.records);
    // The replay relies on this when it walks the first count records. A file that states 3 and
    // holds 2 records is refused, while a negative count passes and places nothing.
    EXPECT_LE(read.count, read.recordsRead);
}

// Builds n equal record lines, so records(2) is "7,0\r\n7,0\r\n" and records(0) is empty. The
// default record is a Filler of sub-item 0.
std::string records(int n, const char* record = "7,0")
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(record) + "\r\n";
    return s;
}

// Header fields may come without quotes, but a quoted number is refused, as is a plus sign or a
// decimal point. Numbers must fit 16 bits: 32767 and -32768 pass, while 65543 is refused. Cut to
// 16 bits it would become 65543 - 65536 = 7 and pass for a Filler. The list of records ends at 21,
// so a twenty-second makes the body bad even when the count says 21.
INSTANTIATE_TEST_SUITE_P(
    Files, RackFileParse,
    ::testing::Values(
        ParseCase{"Example", std::string(header) + "2\r\n24\r\n0,1\r\n2,0\r\n", ReadStatus::Ok, 2, 24, 2},
        ParseCase{"ProductInCapitals", "\"KELVANE TIERWRIGHT\",\"Version 1\",\"0\"\r\n1\r\n44\r\n7,0\r\n",
                  ReadStatus::Ok, 1, 44, 1},
        ParseCase{"LfLineEndsAndNoFinalLineEnd", "\"Kelvane Tierwright\",\"Version 1\",\"0\"\n1\n24\n7,0",
                  ReadStatus::Ok, 1, 24, 1},
        ParseCase{"BlanksAroundFieldsAndBlankLines",
                  "\r\n  \"Kelvane Tierwright\" , \"Version 1\",\"0\"  \r\n\r\n 1 \r\n\t24\r\n \r\n 7 , 0 \r\n\r\n",
                  ReadStatus::Ok, 1, 24, 1},
        ParseCase{"UnquotedHeaderFields", "Kelvane Tierwright,Version 1,0\r\n1\r\n24\r\n7,0\r\n", ReadStatus::Ok, 1, 24,
                  1},
        ParseCase{"RecordsAfterTheCountAreRead", std::string(header) + "1\r\n24\r\n7,0\r\n0,0\r\n99,99\r\n",
                  ReadStatus::Ok, 1, 24, 3},
        ParseCase{"TwentyOneRecordsFit", std::string(header) + "21\r\n44\r\n" + records(21), ReadStatus::Ok, 21, 44,
                  21},
        ParseCase{"NegativeNumbersAndSixteenBitLimits", std::string(header) + "-1\r\n-32768\r\n32767,-32768\r\n",
                  ReadStatus::Ok, -1, -32768, 1},
        ParseCase{"EmptyFile", "", ReadStatus::BadHeader},
        ParseCase{"OnlyBlankLines", "\r\n  \r\n", ReadStatus::BadHeader},
        ParseCase{"TruncatedInLine1", "\"Kelvane Tierwright\",\"Vers", ReadStatus::BadHeader},
        ParseCase{"Line1TwoFields", "\"Kelvane Tierwright\",\"Version 1\"\r\n1\r\n24\r\n7,0\r\n",
                  ReadStatus::BadHeader},
        ParseCase{"Line1FourFields", "\"Kelvane Tierwright\",\"Version 1\",\"0\",\"x\"\r\n1\r\n24\r\n",
                  ReadStatus::BadHeader},
        ParseCase{"TextAfterClosingQuote", "\"Kelvane Tierwright\"x,\"Version 1\",\"0\"\r\n1\r\n24\r\n",
                  ReadStatus::BadHeader},
        ParseCase{"ForeignProduct", "\"Other Planner\",\"Version 1\",\"0\"\r\n1\r\n24\r\n7,0\r\n",
                  ReadStatus::ForeignFile},
        ParseCase{"TruncatedBeforeLine2", std::string(header), ReadStatus::BadBody},
        ParseCase{"TruncatedBeforeLine3", std::string(header) + "1\r\n", ReadStatus::BadBody},
        ParseCase{"TruncatedRecord", std::string(header) + "1\r\n24\r\n7", ReadStatus::BadBody},
        ParseCase{"TruncatedRecordAfterComma", std::string(header) + "1\r\n24\r\n7,", ReadStatus::BadBody},
        ParseCase{"TwentyTwoRecords", std::string(header) + "21\r\n44\r\n" + records(22), ReadStatus::BadBody},
        ParseCase{"CountLargerThanRecords", std::string(header) + "3\r\n24\r\n7,0\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"CountBeyondTheList", std::string(header) + "30000\r\n24\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"LettersForCount", std::string(header) + "two\r\n24\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"DecimalRackSize", std::string(header) + "1\r\n24.0\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"QuotedNumber", std::string(header) + "1\r\n\"24\"\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"PlusSign", std::string(header) + "1\r\n+24\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"TypeBeyond16Bits", std::string(header) + "1\r\n24\r\n65543,0\r\n", ReadStatus::BadBody},
        ParseCase{"CountBelow16Bits", std::string(header) + "-32769\r\n24\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"HugeNumber", std::string(header) + "1\r\n24\r\n7,99999999999999999999\r\n", ReadStatus::BadBody},
        ParseCase{"RecordThreeFields", std::string(header) + "1\r\n24\r\n7,0,0\r\n", ReadStatus::BadBody},
        ParseCase{"TwoNumbersOnLine2", std::string(header) + "1,24\r\n7,0\r\n", ReadStatus::BadBody},
        ParseCase{"BinaryFile", bytesOf("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"), ReadStatus::BadHeader},
        ParseCase{"NulBytesInARecord", std::string(header) + "1\r\n24\r\n7" + std::string(1, '\0') + ",0\r\n",
                  ReadStatus::BadBody}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RackFileHeader, VersionComparedAsJoinedTextIgnoringCase)
{
    EXPECT_TRUE(isOwnVersion({"", "Version 1", "0"}));
    EXPECT_TRUE(isOwnVersion({"", "VERSION 1", "0"}));
    EXPECT_FALSE(isOwnVersion({"", "Version 1", "1"}));
    EXPECT_FALSE(isOwnVersion({"", "Version 0", "9"}));
    // The two parts are joined with a point, so an empty second part gives "Version 1.0." with a
    // point at its end, which differs from "Version 1.0".
    EXPECT_FALSE(isOwnVersion({"", "Version 1.0", ""}));
    EXPECT_TRUE(isOwnProduct({"kelvane tierwright", "", ""}));
    // Only case is ignored. The two blanks inside the name count, unlike blanks around a field,
    // which the parser drops.
    EXPECT_FALSE(isOwnProduct({"Kelvane  Tierwright", "", ""}));
}

TEST(RackFileHeader, VersionQuestionNamesTheFileVersion)
{
    // The file's two parts are joined again, "Version 1" and "1" to "Version 1.1". The whole text
    // is compared character by character, so a change of wording has to be made here as well.
    EXPECT_EQ(versionQuestionText("Version 1", "1"),
              "The file you are trying to open was created with Version 1.1 of Kelvane Tierwright; Your running "
              "Version 1.0;  The file might not open properly. Do you wnat to continue openning the file");
}

// The replay's decision for each record: placed, refused by the add (and the next tried), or a
// failure that stops the replay with the records before it placed.
struct ReplayCase
{
    const char* name;
    std::string body; // lines 2 onward
    // True when a record names a type or sub-item that the catalog does not have. An add refused
    // for lack of room, of a rack or of a free slot leaves it false.
    bool failed;
    int placed;
    // The refused adds in record order; a record that fails the replay is not among them.
    std::vector<AddCheck> refusals;
};

class RackFileReplay : public ::testing::TestWithParam<ReplayCase>
{
};

TEST_P(RackFileReplay, Decisions)
{
    const ReplayCase& c = GetParam();
    Catalog catalog = filledCatalog();
    const RackFileContents read = parseRackFile(std::string(header) + c.body);
    // Every case must get through the parser, bad types and sub-items included, or the replay
    // would not be reached at all.
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.problem;
    RackState rack;
    std::vector<AddCheck> refusals;
    const ReplayResult result =
        replayRecords(rack, catalog, read,
                      [&](const ReplayEvent& e)
                      {
                          // addCheck has a meaning only for a record that passed recordCheck. A
                          // record that did not pass shows up in result.failed instead.
                          if (e.recordCheck == RecordCheck::Replayable && e.addCheck != AddCheck::Ok)
                              refusals.push_back(e.addCheck);
                      });
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(result.placed, c.placed);
    // The rack starts empty, so its slots must match the number placed. This holds after a failure
    // too: the records already placed are not taken out again.
    EXPECT_EQ(rack.slotCount, c.placed);
    EXPECT_EQ(refusals, c.refusals);
    EXPECT_EQ(checkInvariants(rack, catalog), "");
}

// The reader takes 21 records and a rack holds 20 items, so a file can bring one item too many,
// and it ends as a Full refusal and not as a failure. A size of 30 parses, but no such rack
// exists, so both adds give NoRack and nothing is placed. The limit for sub-items depends on the
// type: 4,1 fails, while 0,4 is a valid Server.
INSTANTIATE_TEST_SUITE_P(
    Records, RackFileReplay,
    ::testing::Values(
        ReplayCase{"RecordsAfterTheCountNotPlaced", "1\r\n24\r\n7,0\r\n7,0\r\n", false, 1, {}},
        ReplayCase{"ItemBeyondAFullRackHeightRefused",
                   "4\r\n24\r\n0,0\r\n0,0\r\n0,0\r\n4,0\r\n",
                   false,
                   3,
                   {AddCheck::NoRoom}},
        ReplayCase{"NoRoomThenASmallerItemFits",
                   "5\r\n24\r\n0,0\r\n0,0\r\n1,0\r\n0,0\r\n4,0\r\n",
                   false,
                   4,
                   {AddCheck::NoRoom}},
        ReplayCase{"RackSize30EveryRecordRefused",
                   "2\r\n30\r\n7,0\r\n4,0\r\n",
                   false,
                   0,
                   {AddCheck::NoRack, AddCheck::NoRack}},
        ReplayCase{
            "Count21With21RecordsLastRefusedAsFull", "21\r\n44\r\n" + records(21, "4,0"), false, 20, {AddCheck::Full}},
        ReplayCase{"Type8FailsAfterEarlierRecordsPlaced", "3\r\n44\r\n7,0\r\n8,0\r\n7,0\r\n", true, 1, {}},
        ReplayCase{"NegativeTypeFails", "1\r\n44\r\n-1,0\r\n", true, 0, {}},
        ReplayCase{"SubItem9FailsInsteadOfEndlessStepping", "2\r\n44\r\n4,0\r\n0,9\r\n", true, 1, {}},
        ReplayCase{"NegativeSubItemFails", "1\r\n44\r\n0,-1\r\n", true, 0, {}},
        ReplayCase{"SubItemPastLastModelFails", "1\r\n44\r\n4,1\r\n", true, 0, {}},
        ReplayCase{"BadRecordAfterTheCountIsNeverReached", "1\r\n44\r\n4,0\r\n8,9\r\n", false, 1, {}},
        ReplayCase{"NegativeCountPlacesNothing", "-1\r\n24\r\n4,0\r\n", false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RackFileReplayState, LeavesSelectionAndShownModelsOfTheLastRecords)
{
    Catalog catalog = filledCatalog();
    // Two types with different models: Server with sub-item 4, then Ups with sub-item 1. Each type
    // keeps its own shown model, while the selection follows the last record, here Ups.
    const RackFileContents read = parseRackFile(std::string(header) + "2\r\n44\r\n0,4\r\n2,1\r\n");
    RackState rack;
    replayRecords(rack, catalog, read);
    EXPECT_EQ(rack.selectedPoolType, Ups);
    EXPECT_EQ(shownSubItem(catalog, Server), 4);
    EXPECT_EQ(shownSubItem(catalog, Ups), 1);
    EXPECT_TRUE(rack.modified); // the caller clears it when the whole read succeeded
}

TEST_F(TempDir, WriteRackFileWritesTheBytesAndClearsModified)
{
    const Catalog catalog = filledCatalog();
    RackState rack;
    chooseRack(rack, 44);
    addItem(rack, catalog, Filler, 0);
    const fs::path path = dir / "rack1.rmf";
    std::string error;
    ASSERT_EQ(writeRackFile(rack, path.string(), &error), SaveOutcome::Saved) << error;
    EXPECT_FALSE(rack.modified);
    EXPECT_EQ(readBytes(path), std::string(header) + "1\r\n44\r\n7,0\r\n");
    // The file is the only name left, so a temporary file used during the save must be gone when
    // writeRackFile returns.
    EXPECT_EQ(entries(), std::vector<std::string>{"rack1.rmf"});

    const RackFileContents read = readRackFileContents(path.string());
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.recordsRead, 1);
}

// The file is the same on every machine: the user's number separators never reach it.
TEST_F(TempDir, TheFileIsTheSameInAGermanLocale)
{
    // Comes before the save and the read, so that both run under this locale. German uses the
    // comma as its decimal sign and the point to group thousands, and in a rack file the comma
    // separates fields.
    ENTER_LOCALE(locale, "de_DE.UTF-8");
    const Catalog catalog = filledCatalog();
    RackState rack;
    chooseRack(rack, 44);
    for (RackSlot s : {RackSlot{Ups, 1}, RackSlot{Server, 8}, RackSlot{SwitchBox, 1}, RackSlot{Filler, 3}})
        ASSERT_EQ(addItem(rack, catalog, s.itemType, s.subItem), AddCheck::Ok);
    // Spelled out as bytes and not taken from rackFileText, which would run under the same locale
    // and could be wrong in the same way. Ups 1 becomes 2,1, Server 8 becomes 0,8, SwitchBox 1
    // becomes 5,1 and Filler 3 becomes 7,3.
    const std::string expected =
        "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n4\r\n44\r\n2,1\r\n0,8\r\n5,1\r\n7,3\r\n";
    const fs::path file = dir / "de.rmf";
    ASSERT_EQ(writeRackFile(rack, file.string()), SaveOutcome::Saved);
    EXPECT_EQ(readBytes(file), expected);

    const RackFileContents read = readRackFileContents(file.string());
    // Fatal, because the checks below index the records up to the fourth.
    ASSERT_EQ(read.status, ReadStatus::Ok) << read.problem;
    EXPECT_EQ(read.count, 4);
    EXPECT_EQ(read.rackSize, 44);
    EXPECT_EQ(read.fileRecords[1].itemType, Server);
    EXPECT_EQ(read.fileRecords[1].subItem, 8);
    EXPECT_EQ(read.fileRecords[3].subItem, 3);
}

TEST_F(TempDir, ReadingAFileThatCannotBeOpened)
{
    EXPECT_EQ(readRackFileContents((dir / "none.rmf").string()).status, ReadStatus::CannotOpen);
    // Linux lets a directory be opened for reading and fails only the read itself, yet the caller
    // must get the same status as for a missing file.
    EXPECT_EQ(readRackFileContents(dir.string()).status, ReadStatus::CannotOpen);
}

// A file is read up to the largest size a rack file may have; past it, a foreign file is still
// named as such.
TEST_F(TempDir, AFileIsReadWholeUpToTheLargestSize)
{
    const std::string records = std::string(header) + "1\r\n24\r\n7,0\r\n";
    const fs::path small = dir / "small.rmf";
    writeBytes(small, records);
    const RackFileContents read = readRackFileContents(small.string());
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.recordsRead, 1);

    const fs::path big = dir / "big.rmf";
    // 2 << 20 is 2 MiB of line ends. The parser skips blank lines, so these bytes would read as
    // the same good rack as small.rmf, and BadBody can only come from the size.
    writeBytes(big, records + std::string(2 << 20, '\n'));
    EXPECT_EQ(readRackFileContents(big.string()).status, ReadStatus::BadBody);
    const fs::path foreign = dir / "foreign.rmf";
    // The header is judged before the size and the body, so the user learns that the file belongs
    // to another program and not merely that it is damaged.
    writeBytes(foreign, "\"Other Program\",\"Version 1\",\"0\"\r\n" + std::string(2 << 20, 'x'));
    EXPECT_EQ(readRackFileContents(foreign.string()).status, ReadStatus::ForeignFile);
}
