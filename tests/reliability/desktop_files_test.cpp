// The desktop program's File commands against hostile files and failing disks, through the real
// dialog: opening anything ends (no hang), leaves a consistent rack and a program that still
// works; a save that fails on a full or read-only file system keeps the file that was there, says
// so, and keeps the unsaved work flagged.
#include "catalog/program.h"
#include "core/files/rackfile.h"
#include "editing/stackstate.h"
#include "files/filecommands.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "random_user.h"
#include "scratch.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
// A file that cannot be opened reads as an empty text, so comparing it with expected, non-empty
// bytes fails without a check of its own.
std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream closes on return, so the program under test then finds
// the complete bytes.
void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Drives the real main window. Message boxes go to a hook that records their text and answers at
// once, so no test waits for a user. Tests set yesNo before the action that asks, and clear boxes
// when only later messages matter.
class DesktopFiles : public ::testing::Test
{
protected:
    FreshProgram fresh; // first: it outlives the windows

    void SetUp() override
    {
        previous = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(scratch.path.string()));
        // yesNo is read when a question comes up, not when the hook is set, so a test can change
        // its answer midway. Messages with other buttons get Ok.
        hooks().answer = [this](const Message& m)
        {
            boxes.push_back(m.text);
            return m.buttons == MessageButtons::YesNo ? yesNo : MessageAnswer::Ok;
        };
        w = std::make_unique<RackMain>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Instant Move stays off: a replay turns it on for itself, so files open without the glide.
    }

    void TearDown() override
    {
        // The window goes while the fixture's members still exist, because the answer hook uses
        // boxes and yesNo through this.
        w.reset();
        // Leaves the scratch folder before scratch itself is destroyed, which happens after
        // TearDown.
        QDir::setCurrent(previous);
    }

    // Null both when no dialog exists and when it exists but is hidden, so a dialog that was
    // merely hidden counts as closed.
    SAVINGFIL* shownDialog()
    {
        SAVINGFIL* d = findPart<SAVINGFIL>(*w, "SAVINGFIL");
        return d && d->isVisible() ? d : nullptr;
    }

    // File > Open in the file's folder (the dialog starts in the current directory), the full path
    // in the file-name box, the Open button.
    void openThroughDialog(const fs::path& file)
    {
        QDir::setCurrent(QString::fromStdString(file.parent_path().string()));
        action(*w, "Open")->trigger();
        SAVINGFIL* d = shownDialog();
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_NE(d, nullptr) << "File > Open showed no dialog";
        d->text1->setText(QString::fromStdString(file.string()));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The full path goes into the name box. If the file exists, the question about replacing it is
    // answered by yesNo, so set that first.
    void saveAsThroughDialog(const fs::path& file)
    {
        QDir::setCurrent(QString::fromStdString(file.parent_path().string()));
        action(*w, "SaveAs")->trigger();
        SAVINGFIL* d = shownDialog();
        ASSERT_NE(d, nullptr) << "File > Save As showed no dialog";
        d->text1->setText(QString::fromStdString(file.string()));
        QTest::mouseClick(d->SaveButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Adds an item as the user does, by a double click on its picture in the pool. Events are
    // processed before returning so that callers can check the rack at once.
    void add(int t)
    {
        QTest::mouseDClick(pool(*w, t), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    void buildRack()
    {
        QTest::mouseClick(control<QRadioButton>(*w, "Rack44"), Qt::LeftButton);
        add(Server);
        add(Ups);
        add(KeyboardTray);
        ASSERT_EQ(program().rack.slotCount, 3);
    }

    // Everything that must hold after any command, whatever the file was.
    void expectConsistent(bool instantBefore)
    {
        // Both checks return a description of the problem, and an empty text means none; comparing
        // with "" puts that description into the failure message.
        EXPECT_EQ(checkInvariants(program().rack, program().catalog), "");
        EXPECT_EQ(rackPictureProblem(*w), "");
        EXPECT_FALSE(program().rack.addInProgress);
        // A replay switches Instant Move on for itself, so it has to put the earlier setting back,
        // also when the file is refused or breaks off halfway. The menu's check mark must agree
        // with the option.
        EXPECT_EQ(program().options.instantMove, instantBefore) << "the replay left Instant Move inverted";
        EXPECT_EQ(action(*w, "instant")->isChecked(), program().options.instantMove);
    }

    // The program still works: the rack can be cleared and built again by hand.
    void expectUsable()
    {
        // Yes lets the clearing go ahead if the program asks about unsaved work.
        yesNo = MessageAnswer::Yes;
        // A refused file can leave the dialog open; it is cancelled before the main window is used
        // again.
        if (SAVINGFIL* d = shownDialog())
            QTest::mouseClick(d->CancelButton, Qt::LeftButton);
        action(*w, "RackClear")->trigger();
        ASSERT_EQ(program().rack.slotCount, 0);
        QTest::mouseClick(control<QRadioButton>(*w, "Rack24"), Qt::LeftButton);
        add(KeyboardTray);
        EXPECT_EQ(program().rack.slotCount, 1);
        EXPECT_EQ(rackPictureProblem(*w), "");
    }

    ScratchDir scratch;
    QString previous;
    std::unique_ptr<RackMain> w;
    // The texts of the message boxes in the order shown. Tests compare the whole list, so an extra
    // message fails them as well as a missing one.
    std::vector<std::string> boxes;
    MessageAnswer yesNo = MessageAnswer::Yes;
};

// ---- Opening things that are not rack files ------------------------------------------------

struct Oddity
{
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string (*make)(const fs::path& at); // an empty text, or why it cannot be made here
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const Oddity& o, std::ostream* os)
{
    *os << o.name;
}

// Opening a pipe for plain reading blocks until someone opens it for writing, and nobody does
// here.
std::string fifo(const fs::path& at)
{
    return mkfifo(at.c_str(), 0644) == 0 ? std::string() : "mkfifo failed";
}

// The target is stored as text and need not exist. A relative one is resolved from the link's own
// folder, not from the current directory.
std::string linkTo(const fs::path& at, const char* target)
{
    std::error_code ec;
    fs::create_symlink(target, at, ec);
    return ec ? "cannot make a symlink: " + ec.message() : std::string();
}

// The device never reports an end of file, so a reader that reads to the end without a limit would
// not finish.
std::string zeros(const fs::path& at)
{
    return linkTo(at, "/dev/zero");
}

std::string randomBytes(const fs::path& at)
{
    return linkTo(at, "/dev/urandom");
}

std::string directory(const fs::path& at)
{
    fs::create_directory(at);
    return {};
}

// A proper header followed by far more records than it speaks of: it has 20 where the one-record
// files here have 1. A chunk is 4096 records of 5 bytes, 20480 bytes; 8388608 / 20480 gives 409
// chunks, about 1.68 million records.
std::string hugeValidLooking(const fs::path& at)
{
    std::ofstream out(at, std::ios::binary);
    out << "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n20\r\n44\r\n";
    std::string chunk;
    for (int i = 0; i < 4096; ++i)
        chunk += "7,3\r\n";
    for (int i = 0; i < 8 * 1024 * 1024 / int(chunk.size()); ++i)
        out << chunk;
    return {};
}

// Has no place among the oddities below, since those must each bring up a message and this one
// must open silently.
std::string linkToAValidFile(const fs::path& at)
{
    writeBytes(at.parent_path() / "real.rmf", "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n1\r\n24\r\n7,3\r\n");
    return linkTo(at, "real.rmf");
}

class OpenOddity : public DesktopFiles, public ::testing::WithParamInterface<Oddity>
{
};

TEST_P(OpenOddity, EndsConsistentAndTheProgramGoesOn)
{
    const fs::path file = scratch.path / "odd.rmf";
    // What cannot be made on this machine skips the test instead of failing it.
    if (const std::string why = GetParam().make(file); !why.empty())
        GTEST_SKIP() << why;
    // Taken before the open, as the value that expectConsistent wants to find again afterwards.
    const bool instantBefore = program().options.instantMove;
    const auto started = std::chrono::steady_clock::now();
    openThroughDialog(file);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "the open took far too long";
    EXPECT_FALSE(boxes.empty()) << "opening " << GetParam().name << " said nothing";
    expectConsistent(instantBefore);
    expectUsable();
}

INSTANTIATE_TEST_SUITE_P(Things, OpenOddity,
                         ::testing::Values(Oddity{"PipeWithNoWriter", fifo}, Oddity{"LinkToEndlessZeros", zeros},
                                           Oddity{"LinkToEndlessRandomBytes", randomBytes},
                                           Oddity{"Directory", directory},
                                           Oddity{"EightMegabytesOfRecords", hugeValidLooking}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopFiles, ALinkToARackFileOpensTheFileItNames)
{
    linkToAValidFile(scratch.path / "link.rmf");
    openThroughDialog(scratch.path / "link.rmf");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(program().rack.slotCount, 1);
    expectConsistent(false);
}

// Every file of the fuzzer's seed corpus, valid or not, through the dialog, with Yes and with No
// to every question.
std::vector<std::string> corpusNames()
{
    // Runs while GoogleTest registers the tests, before any fixture exists, so it must not rely on
    // the program or the scratch folder.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(TIERWRIGHT_FUZZ_CORPUS))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of the tests the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

class OpenCorpusFile : public DesktopFiles, public ::testing::WithParamInterface<std::tuple<std::string, bool>>
{
};

TEST_P(OpenCorpusFile, EndsConsistentAndTheProgramGoesOn)
{
    const auto& [name, yes] = GetParam();
    yesNo = yes ? MessageAnswer::Yes : MessageAnswer::No;
    // Works on a copy, so that nothing the program does can change the corpus.
    fs::copy_file(fs::path(TIERWRIGHT_FUZZ_CORPUS) / name, scratch.path / "seed.rmf");
    const bool instantBefore = program().options.instantMove;
    openThroughDialog(scratch.path / "seed.rmf");
    expectConsistent(instantBefore);

    // The desktop's replay through the editing commands and the core's replay agree.
    const RackFileContents contents = parseRackFile(readBytes(scratch.path / "seed.rmf"));
    // Stays as constructed when the file should be refused, so the comparison below then demands
    // an untouched rack.
    RackState expected;
    // A file of another version is loaded only if the user agrees: the _Yes test expects its
    // records in the rack, the _No test expects none.
    if (contents.status == ReadStatus::Ok && isOwnProduct(contents.header) && (isOwnVersion(contents.header) || yes))
    {
        // A catalogue of its own keeps this second replay apart from the one the program is using.
        Catalog catalog;
        fill(catalog);
        replayRecords(expected, catalog, contents);
    }
    const RackState& rack = program().rack;
    EXPECT_EQ(rack.rackSizeU, expected.rackSizeU);
    // Must stop the test on a difference, because the loop indexes both racks by the same count.
    ASSERT_EQ(rack.slotCount, expected.slotCount);
    for (int i = 0; i < rack.slotCount; ++i)
    {
        EXPECT_EQ(rack.slots[i].itemType, expected.slots[i].itemType) << "slot " << i;
        EXPECT_EQ(rack.slots[i].subItem, expected.slots[i].subItem) << "slot " << i;
    }
    if (!program().rack.modified && program().rack.slotCount > 0)
    {
        EXPECT_EQ(program().currentFileName, (scratch.path / "seed.rmf").string());
    }
    // Comes last because it clears the rack that the checks above compare.
    expectUsable();
}

INSTANTIATE_TEST_SUITE_P(Seeds, OpenCorpusFile,
                         ::testing::Combine(::testing::ValuesIn(corpusNames()), ::testing::Bool()),
                         [](const auto& info)
                         {
                             // Test names allow only letters, digits and underscores: "a-b.rmf"
                             // with Yes becomes "a_b_rmf_Yes". Two corpus files that differ only
                             // in punctuation would get the same name, which GoogleTest rejects.
                             std::string n = std::get<0>(info.param);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return n + (std::get<1>(info.param) ? "_Yes" : "_No");
                         });

// ---- Saving onto a failing disk --------------------------------------------------------------

class FailingDisk : public DesktopFiles
{
protected:
    // A rack file on its own small file system, opened so that File > Save writes back to it.
    bool prepare(const std::string& size)
    {
        disk = scratch.path / "disk";
        // Without a mount there is nothing to test. The reason is kept for the caller, since
        // GTEST_SKIP has to return from the test body itself.
        if (std::string why = scratch.mountTmpfs(disk, size); !why.empty())
        {
            skipReason = why;
            return false;
        }
        previousBytes = "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n1\r\n24\r\n4,0\r\n";
        writeBytes(disk / "rack.rmf", previousBytes);
        openThroughDialog(disk / "rack.rmf");
        EXPECT_TRUE(boxes.empty());
        // File > Save writes to this name without showing a dialog, which the failing saves depend
        // on.
        EXPECT_EQ(program().currentFileName, (disk / "rack.rmf").string());
        add(Server); // unsaved work
        EXPECT_TRUE(program().rack.modified);
        boxes.clear();
        return true;
    }

    // Call after a failed save. The file had one item and prepare added another, so the rack must
    // still hold 2. It leaves yesNo at No and the exit question in boxes.
    void expectNothingLost()
    {
        EXPECT_EQ(readBytes(disk / "rack.rmf"), previousBytes) << "the failed save damaged the file";
        EXPECT_TRUE(program().rack.modified) << "a failed save cleared the unsaved-work flag";
        EXPECT_EQ(program().rack.slotCount, 2);
        for (const auto& e : fs::directory_iterator(disk))
        {
            // Only the rack file and the file that fills the disk may be there; a temporary file
            // left by the save would show up here.
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "rack.rmf" || n == "filler") << "the failed save left " << n << " behind";
        }
        // Exit still asks about the unsaved work, and No keeps the program.
        boxes.clear();
        yesNo = MessageAnswer::No;
        action(*w, "Exit")->trigger();
        EXPECT_EQ(boxes, std::vector<std::string>{unsavedExitMessage().text});
        EXPECT_TRUE(w->isVisible());
    }

    fs::path disk;
    std::string previousBytes;
    std::string skipReason;
};

TEST_F(FailingDisk, FileSaveOnAFullDiskSaysSoAndKeepsTheFile)
{
    if (!prepare("64k"))
        GTEST_SKIP() << skipReason;
    // Filled only after prepare, which still needs room to write the rack file.
    ScratchDir::fill(disk);
    action(*w, "Save")->trigger();
    EXPECT_EQ(boxes, std::vector<std::string>{saveErrorMessage().text});
    expectNothingLost();

    // Once there is room again the same command saves.
    fs::remove(disk / "filler");
    // Drops the exit question recorded by expectNothingLost, so that the list shows only what the
    // second save says.
    boxes.clear();
    action(*w, "Save")->trigger();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(program().rack.modified);
    EXPECT_EQ(readBytes(disk / "rack.rmf"), rackFileText(program().rack));
}

TEST_F(FailingDisk, DialogSaveOnAFullDiskSaysSoAndStaysOpen)
{
    if (!prepare("64k"))
        GTEST_SKIP() << skipReason;
    ScratchDir::fill(disk);
    yesNo = MessageAnswer::Yes; // replace the existing file
    saveAsThroughDialog(disk / "rack.rmf");
    // The question comes first, then the error. The extra parentheses keep the macro from
    // splitting its arguments at the comma between the braces.
    EXPECT_EQ(boxes, (std::vector<std::string>{replaceFileMessage().text, dialogSaveErrorMessage().text}));
    EXPECT_NE(shownDialog(), nullptr) << "the dialog closed as if the save had worked";
    expectNothingLost();
}

TEST_F(FailingDisk, DialogSaveOfANewFileOnAFullDiskLeavesNothingBehind)
{
    if (!prepare("64k"))
        GTEST_SKIP() << skipReason;
    ScratchDir::fill(disk);
    // The name is new, so no question about replacing comes up and the error is the only message.
    saveAsThroughDialog(disk / "new.rmf");
    EXPECT_EQ(boxes, std::vector<std::string>{dialogSaveErrorMessage().text});
    EXPECT_FALSE(fs::exists(disk / "new.rmf"));
    expectNothingLost();
}

TEST_F(FailingDisk, FileSaveOnAReadOnlyDiskSaysSoAndKeepsTheFile)
{
    if (!prepare("1m"))
        GTEST_SKIP() << skipReason;
    // Made read-only after prepare has written the rack file. The disk is not filled, so the save
    // fails for want of permission to write, not of space.
    if (std::string why = ScratchDir::makeReadOnly(disk); !why.empty())
        GTEST_SKIP() << why;
    action(*w, "Save")->trigger();
    EXPECT_EQ(boxes, std::vector<std::string>{saveErrorMessage().text});
    expectNothingLost();
}

TEST_F(DesktopFiles, SaveAsIntoProcSaysSoAndKeepsTheWork)
{
    if (!fs::is_directory("/proc/self"))
        GTEST_SKIP() << "no /proc on this machine";
    buildRack();
    // The kernel lets no one create ordinary files in /proc, not even root, so this save fails
    // without a mount.
    saveAsThroughDialog("/proc/TIERWR.RMF");
    EXPECT_EQ(boxes, std::vector<std::string>{dialogSaveErrorMessage().text});
    EXPECT_TRUE(program().rack.modified);
    EXPECT_FALSE(fs::exists("/proc/TIERWR.RMF"));
}
} // namespace
