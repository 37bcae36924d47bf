// The rack file against hostile surroundings: saves that fail on a real file system never
// destroy the file that was there, and reads of files that are not what they seem (a pipe with
// no writer, an endless device, a directory, a huge file) end with a status instead of hanging.
#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::set<std::string> listing(const fs::path& dir)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.insert(e.path().filename().string());
    return names;
}

// A rack of several items, different from the one in the previous file, with unsaved changes.
RackState unsavedRack()
{
    RackState rack;
    chooseRack(rack, 44);
    addItem(rack, filledCatalog(), Server, 3);
    addItem(rack, filledCatalog(), Ups, 2);
    addItem(rack, filledCatalog(), Filler, 3);
    return rack;
}

std::string previousFileBytes()
{
    RackState rack;
    chooseRack(rack, 24);
    addItem(rack, filledCatalog(), KeyboardTray, 0);
    return rackFileText(rack);
}

// ---- Saves that fail -----------------------------------------------------------------------

struct SaveTarget
{
    fs::path path;          // where the save goes
    fs::path watchedDir;    // a folder whose listing must not change
    std::string previous;   // the bytes at path before the save, if a file is there
    fs::path previousAt;    // where those bytes must still be (path, or inside a directory)
    std::string skipReason; // set when the machine cannot provide this target
};

struct SaveFailureCase
{
    const char* name;
    SaveTarget (*prepare)(ScratchDir& scratch);
};

SaveTarget targetIsDirectory(ScratchDir& scratch)
{
    // A folder named like a rack file, holding a file: neither may be touched.
    SaveTarget t;
    t.path = scratch.path / "rack.rmf";
    fs::create_directory(t.path);
    t.previousAt = t.path / "inside.rmf";
    t.previous = previousFileBytes();
    writeAll(t.previousAt, t.previous);
    t.watchedDir = scratch.path;
    return t;
}

// A rack file holding the previous bytes on a small file system of its own, mounted at name.
SaveTarget onSmallDisk(ScratchDir& scratch, const char* name, const char* size)
{
    SaveTarget t;
    const fs::path disk = scratch.path / name;
    t.skipReason = scratch.mountTmpfs(disk, size);
    if (!t.skipReason.empty())
        return t;
    t.path = disk / "rack.rmf";
    t.previous = previousFileBytes();
    t.previousAt = t.path;
    writeAll(t.path, t.previous);
    t.watchedDir = disk;
    return t;
}

SaveTarget fullFileSystem(ScratchDir& scratch)
{
    SaveTarget t = onSmallDisk(scratch, "disk", "64k");
    if (t.skipReason.empty())
        ScratchDir::fill(t.watchedDir);
    return t;
}

SaveTarget readOnlyFileSystem(ScratchDir& scratch)
{
    // Read-only at the mount, which stops root too (unlike file permissions).
    SaveTarget t = onSmallDisk(scratch, "rodisk", "1m");
    if (t.skipReason.empty())
        t.skipReason = ScratchDir::makeReadOnly(t.watchedDir);
    return t;
}

SaveTarget underProc(ScratchDir&)
{
    // The kernel refuses new files in /proc whoever asks.
    SaveTarget t;
    t.path = "/proc/tierwright-rack.rmf";
    if (!fs::is_directory("/proc/self"))
        t.skipReason = "no /proc on this machine";
    return t;
}

SaveTarget nameTooLong(ScratchDir& scratch)
{
    SaveTarget t;
    t.path = scratch.path / (std::string(300, 'r') + ".rmf");
    t.watchedDir = scratch.path;
    return t;
}

void PrintTo(const SaveFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SaveFailure : public ::testing::TestWithParam<SaveFailureCase>
{
};

TEST_P(SaveFailure, ReportsTheFailureAndKeepsThePreviousFile)
{
    ScratchDir scratch;
    const SaveTarget target = GetParam().prepare(scratch);
    if (!target.skipReason.empty())
        GTEST_SKIP() << target.skipReason;
    const std::set<std::string> before =
        target.watchedDir.empty() ? std::set<std::string>{} : listing(target.watchedDir);

    RackState rack = unsavedRack();
    std::string error;
    EXPECT_NE(writeRackFile(rack, target.path.string(), &error), SaveOutcome::Saved)
        << "a failed save was reported as success";
    EXPECT_FALSE(error.empty()) << "the failure says nothing about what failed";
    EXPECT_TRUE(rack.modified) << "a failed save cleared the unsaved-changes flag";
    EXPECT_EQ(rack.slotCount, 3);

    if (!target.previousAt.empty())
    {
        EXPECT_EQ(readAll(target.previousAt), target.previous) << "the previous file was damaged";
    }
    if (!target.watchedDir.empty())
    {
        EXPECT_EQ(listing(target.watchedDir), before) << "the failed save left a file behind or removed one";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveFailure,
                         ::testing::Values(SaveFailureCase{"TargetIsADirectory", targetIsDirectory},
                                           SaveFailureCase{"FullFileSystem", fullFileSystem},
                                           SaveFailureCase{"ReadOnlyFileSystem", readOnlyFileSystem},
                                           SaveFailureCase{"NewFileUnderProc", underProc},
                                           SaveFailureCase{"NameLongerThanTheSystemAllows", nameTooLong}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveAfterFailure, SucceedsOnceTheDiskHasRoomAgain)
{
    // The failed save must not leave anything that stops the next one.
    ScratchDir scratch;
    SaveTarget target = fullFileSystem(scratch);
    if (!target.skipReason.empty())
        GTEST_SKIP() << target.skipReason;
    RackState rack = unsavedRack();
    ASSERT_EQ(writeRackFile(rack, target.path.string()), SaveOutcome::Failed);
    fs::remove(target.watchedDir / "filler");
    ASSERT_EQ(writeRackFile(rack, target.path.string()), SaveOutcome::Saved);
    EXPECT_FALSE(rack.modified);
    EXPECT_EQ(readAll(target.path), rackFileText(rack));
}

// ---- Reads of things that are not rack files -----------------------------------------------

struct NastyFile
{
    const char* name;
    // Creates the thing at path; returns an empty text or why it cannot be made here.
    std::string (*make)(const fs::path& path);
};

std::string makeFifo(const fs::path& path)
{
    if (mkfifo(path.c_str(), 0644) != 0)
        return std::string("mkfifo failed: ") + std::strerror(errno);
    return {};
}

std::string makeEndlessDevice(const fs::path& path)
{
    std::error_code ec;
    fs::create_symlink("/dev/zero", path, ec);
    return ec ? "cannot link to /dev/zero: " + ec.message() : std::string();
}

std::string makeEndlessRandom(const fs::path& path)
{
    std::error_code ec;
    fs::create_symlink("/dev/urandom", path, ec);
    return ec ? "cannot link to /dev/urandom: " + ec.message() : std::string();
}

std::string makeDirectory(const fs::path& path)
{
    fs::create_directory(path);
    return {};
}

std::string makeHugeValidLooking(const fs::path& path)
{
    // A proper header and then records for ever (32 MB).
    std::ofstream out(path, std::ios::binary);
    out << "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n20\r\n44\r\n";
    const std::string chunk = []
    {
        std::string s;
        for (int i = 0; i < 4096; ++i)
            s += "7,3\r\n";
        return s;
    }();
    for (int i = 0; i < 32 * 1024 * 1024 / int(chunk.size()); ++i)
        out << chunk;
    return {};
}

std::string makeDanglingLink(const fs::path& path)
{
    std::error_code ec;
    fs::create_symlink(path.parent_path() / "nowhere" / "gone.rmf", path, ec);
    return ec ? "cannot make a symlink: " + ec.message() : std::string();
}

void PrintTo(const NastyFile& f, std::ostream* os)
{
    *os << f.name;
}

class NastyRead : public ::testing::TestWithParam<NastyFile>
{
};

TEST_P(NastyRead, EndsWithAStatusAndReplaysConsistently)
{
    ScratchDir scratch;
    const fs::path path = scratch.path / "nasty.rmf";
    if (const std::string why = GetParam().make(path); !why.empty())
        GTEST_SKIP() << why;

    auto reading = std::async(std::launch::async, [&] { return readRackFileContents(path.string()); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        // Free a reader stuck on a pipe so the test can end, then fail.
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        reading.wait();
        FAIL() << "reading " << GetParam().name << " hung";
    }
    const RackFileContents contents = reading.get();
    EXPECT_NE(contents.status, ReadStatus::Ok) << "a file that is no rack file was read as one";

    Catalog catalog = filledCatalog();
    RackState rack;
    if (contents.status == ReadStatus::Ok)
        replayRecords(rack, catalog, contents);
    EXPECT_EQ(checkInvariants(rack, catalog), "");
}

INSTANTIATE_TEST_SUITE_P(Files, NastyRead,
                         ::testing::Values(NastyFile{"PipeWithNoWriter", makeFifo},
                                           NastyFile{"LinkToEndlessZeros", makeEndlessDevice},
                                           NastyFile{"LinkToEndlessRandomBytes", makeEndlessRandom},
                                           NastyFile{"Directory", makeDirectory},
                                           NastyFile{"ThirtyTwoMegabytesOfRecords", makeHugeValidLooking},
                                           NastyFile{"DanglingLink", makeDanglingLink}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The fuzzer's seed corpus, as a regression suite --------------------------------------

std::vector<fs::path> corpusFiles()
{
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(TIERWRIGHT_FUZZ_CORPUS))
        if (e.is_regular_file())
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusFile : public ::testing::TestWithParam<fs::path>
{
};

TEST_P(CorpusFile, ReadsAndReplaysKeepingTheInvariants)
{
    const std::string bytes = readAll(GetParam());
    const RackFileContents contents = parseRackFile(bytes);
    const RackFileContents fromDisk = readRackFileContents(GetParam().string());
    EXPECT_EQ(fromDisk.status, contents.status) << "the file and its bytes read differently";
    if (contents.status != ReadStatus::Ok)
        return;
    ASSERT_GE(contents.recordsRead, 0);
    ASSERT_LE(contents.recordsRead, fileRecordCapacity);
    EXPECT_LE(contents.count, contents.recordsRead);

    Catalog catalog = filledCatalog();
    RackState rack;
    const ReplayResult replay = replayRecords(rack, catalog, contents);
    EXPECT_EQ(checkInvariants(rack, catalog), "");
    EXPECT_EQ(replay.placed, rack.slotCount);
    if (rack.slotCount > 0)
    {
        // What the program writes for this rack reads back as the same rack.
        const RackFileContents again = parseRackFile(rackFileText(rack));
        ASSERT_EQ(again.status, ReadStatus::Ok) << again.problem;
        Catalog catalog2 = filledCatalog();
        RackState rebuilt;
        replayRecords(rebuilt, catalog2, again);
        EXPECT_EQ(rebuilt.rackSizeU, rack.rackSizeU);
        ASSERT_EQ(rebuilt.slotCount, rack.slotCount);
        for (int i = 0; i < rack.slotCount; ++i)
        {
            EXPECT_EQ(rebuilt.slots[i].itemType, rack.slots[i].itemType) << "slot " << i;
            EXPECT_EQ(rebuilt.slots[i].subItem, rack.slots[i].subItem) << "slot " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CorpusFile, ::testing::ValuesIn(corpusFiles()),
                         [](const auto& info)
                         {
                             std::string name = info.param.filename().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
} // namespace
