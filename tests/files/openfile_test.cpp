// Opening a named rack file in the window: the file named on the command line and a file dropped
// on the main window. Each must do what File > Open of the same file does through the dialog:
// the same boxes, the same rack, the same file name and status line.
#include "catalog/program.h"
#include "files/filecommands.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "tests/current_folder.h"
#include "tests/files/filebytes.h"
#include "tests/fresh_program.h"
#include "tests/gui_fixture.h"
#include "ui/commandline.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#undef slots

namespace fs = std::filesystem;

namespace
{
// What a user sees after an open.
struct Outcome
{
    std::vector<std::string> boxes; // title and text of each box, in order
    int slotCount = 0;
    std::vector<std::pair<int, int>> slots;
    int rackSizeU = 0;
    bool modified = false;
    std::string currentFileName;
    std::string statusLine;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << "boxes:";
    for (const std::string& b : o.boxes)
        out << " [" << b << "]";
    out << " slots " << o.slotCount << " (";
    for (auto [t, s] : o.slots)
        out << t << "," << s << " ";
    return out << ") size " << o.rackSizeU << " modified " << o.modified << " file \"" << o.currentFileName
               << "\" status \"" << o.statusLine << "\"";
}

class OpenNamedFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        freshWindow();
    }

    void TearDown() override
    {
        hooks().closeGuard = [] { return true; };
        window.reset();
    }

    void freshWindow()
    {
        if (window)
            hooks().closeGuard = [] { return true; };
        window.reset();
        FreshProgram::restart();
        boxes.clear();
        hooks().answer =
            answerQuestionsFrom(answers, [this](const Message& m) { boxes.push_back(m.title + ": " + m.text); });
        window = std::make_unique<RackMain>();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    Outcome outcome() const
    {
        Outcome o;
        const RackState& rack = program().rack;
        o.boxes = boxes;
        o.slotCount = rack.slotCount;
        for (int i = 0; i < rack.slotCount; ++i)
            o.slots.emplace_back(rack.slots[i].itemType, rack.slots[i].subItem);
        o.rackSizeU = rack.rackSizeU;
        o.modified = rack.modified;
        o.currentFileName = program().currentFileName;
        o.statusLine = control<QLabel>(*window, "SSPanel1")->text().toStdString();
        return o;
    }

    // File > Open, then the dialog's Open on the file typed into its name box.
    void openThroughDialog(const fs::path& file)
    {
        action(*window, "Open")->trigger();
        SAVINGFIL* d = part<SAVINGFIL>(*window, "SAVINGFIL");
        ASSERT_NE(d, nullptr);
        d->text1->setText(QString::fromStdString(file.string()));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
    }

    // The file as the desktop hands it over: on the command line, opened once the window shows.
    void openFromCommandLine(const std::string& file)
    {
        const ParsedDesktopArguments parsed = parseDesktopArguments({file});
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.arguments.mode, DesktopMode::Window);
        ASSERT_EQ(parsed.arguments.files.size(), 1u);
        window->openWhenShown(parsed.arguments.files.front());
        EXPECT_EQ(program().currentFileName, "") << "opened before the window got to show";
        QCoreApplication::processEvents();
    }

    void buildModifiedRack()
    {
        action(*window, "instant")->trigger();
        QTest::mouseClick(control<QRadioButton>(*window, "Rack24"), Qt::LeftButton);
        QTest::mouseClick(pool(*window, 7), Qt::LeftButton);
        QTest::mouseDClick(pool(*window, 7), Qt::LeftButton);
        action(*window, "instant")->trigger();
        ASSERT_EQ(program().rack.slotCount, 1);
        ASSERT_TRUE(program().rack.modified);
    }

    // Drags the files' URLs onto the main window (or one of its widgets) and drops them; true when
    // the drag was accepted.
    bool drop(const QList<QUrl>& urls, QWidget* onto = nullptr)
    {
        QMimeData data;
        data.setUrls(urls);
        QWidget* target = onto ? onto : window.get();
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        QCoreApplication::processEvents();
        return enter.isAccepted() && dropped.isAccepted();
    }

    fs::path write(const char* name, const std::string& bytes) const
    {
        writeBytes(dir / name, bytes);
        return dir / name;
    }

    FreshProgram fresh;
    CurrentFolder folder{"tierwright-open"};
    const fs::path dir = folder.path;
    std::unique_ptr<RackMain> window;
    std::vector<std::string> boxes;
    std::deque<MessageAnswer> answers;
};

const std::string header = "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n";

struct FileCase
{
    const char* name;
    std::string bytes;
    std::vector<MessageAnswer> answers; // to the questions of the read, in order
};

class OpenLikeTheDialog : public OpenNamedFile, public ::testing::WithParamInterface<FileCase>
{
};

// The same file through the dialog and from the command line, each in a fresh window.
TEST_P(OpenLikeTheDialog, CommandLineGivesWhatTheDialogGives)
{
    const fs::path file = write("rack.rmf", GetParam().bytes);
    answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    openThroughDialog(file);
    const Outcome dialog = outcome();

    freshWindow();
    answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    openFromCommandLine(file.string());
    EXPECT_EQ(outcome(), dialog);
    EXPECT_TRUE(answers.empty()) << "a question was not asked";
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpenLikeTheDialog,
    ::testing::Values(FileCase{"Mixed44U", header + "4\r\n44\r\n2,0\r\n0,3\r\n5,1\r\n7,2\r\n", {}},
                      FileCase{"NoRackChosen", header + "0\r\n0\r\n", {}},
                      FileCase{"Foreign", "\"Other Program\",\"Version 1\",\"0\"\r\n1\r\n24\r\n0,0\r\n", {}},
                      FileCase{"Truncated", header + "3\r\n24\r\n0,0\r\n", {}},
                      FileCase{"NewerVersionOpened",
                               "\"Kelvane Tierwright\",\"Version 2\",\"0\"\r\n1\r\n24\r\n7,0\r\n",
                               {MessageAnswer::Yes}},
                      FileCase{"NewerVersionDeclined",
                               "\"Kelvane Tierwright\",\"Version 2\",\"0\"\r\n1\r\n24\r\n7,0\r\n",
                               {MessageAnswer::No}},
                      FileCase{"BadModelFailsInTheReplay", header + "2\r\n24\r\n7,0\r\n0,9\r\n", {}},
                      FileCase{"ItemThatDoesNotFitIsRefused", header + "4\r\n24\r\n0,0\r\n0,0\r\n0,0\r\n7,0\r\n", {}}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// A name that is no readable rack file: a box that names it and says why, and an empty rack
// without a file name, so that File > Save does not write where the user never chose to.
TEST_F(OpenNamedFile, MissingFileOrFolderSaysSoAndLeavesAnEmptyRack)
{
    const struct
    {
        std::string path;
        std::string reason;
    } cases[] = {{(dir / "nowhere.rmf").string(), "No such file or directory"}, {dir.string(), "it is a folder"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        freshWindow();
        openFromCommandLine(c.path);
        Outcome expected;
        expected.boxes = {"Kelvane Tierwright: The rack file \"" + c.path + "\" cannot be opened: " + c.reason + "."};
        EXPECT_EQ(outcome(), expected);
        EXPECT_FALSE(program().rack.rackChosen);
        EXPECT_EQ(findPart<SAVINGFIL>(*window, "SAVINGFIL"), nullptr);
    }
}

// The current folder may change under the window (the file dialog changes it): the file keeps the
// name it was found by.
TEST_F(OpenNamedFile, RelativeNameIsKeptAbsolute)
{
    const fs::path file = write("rack.rmf", header + "1\r\n24\r\n7,0\r\n");
    openFromCommandLine("rack.rmf");
    EXPECT_EQ(program().currentFileName, file.string());
    EXPECT_EQ(program().rack.slotCount, 1);
}

TEST_F(OpenNamedFile, DroppedRackFileOpensAsTheDialogWould)
{
    const fs::path file = write("Dropped.RMF", header + "2\r\n24\r\n7,0\r\n5,1\r\n");
    openThroughDialog(file);
    const Outcome dialog = outcome();
    ASSERT_EQ(dialog.slotCount, 2);

    freshWindow();
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(file.string()))}));
    EXPECT_EQ(outcome(), dialog);
}

// A drag that holds other files too opens its first rack file; one without any is not taken.
TEST_F(OpenNamedFile, OnlyRackFilesAreTakenFromADrag)
{
    const fs::path text = write("notes.txt", "not a rack");
    const fs::path rack = write("rack.rmf", header + "1\r\n44\r\n2,0\r\n");
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(text.string())),
                       QUrl(QStringLiteral("https://example.com/rack.rmf"))}));
    EXPECT_EQ(outcome(), Outcome{});

    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(text.string())),
                      QUrl::fromLocalFile(QString::fromStdString(rack.string()))}));
    EXPECT_EQ(program().currentFileName, rack.string());
    EXPECT_EQ(program().rack.slotCount, 1);
}

// A rack file dropped on an ID field reaches the window and opens; it is not typed into the field.
TEST_F(OpenNamedFile, RackFileDroppedOnAnIdFieldOpens)
{
    const fs::path rack = write("rack.rmf", header + "1\r\n44\r\n2,0\r\n");
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(rack.string()))}, idField(*window, 2)));
    EXPECT_EQ(program().currentFileName, rack.string());
    EXPECT_EQ(idField(*window, 2)->text(), QString());
}

// The rack takes drags of its own items; a rack file dropped on it still reaches the window.
TEST_F(OpenNamedFile, RackFileDroppedOnTheRackOpens)
{
    const fs::path first = write("first.rmf", header + "1\r\n44\r\n2,0\r\n");
    const fs::path second = write("second.rmf", header + "2\r\n44\r\n0,0\r\n7,0\r\n");
    ASSERT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(first.string()))}));
    ASSERT_TRUE(rackPicture(*window, 0)->isVisible());
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(second.string()))}, rackPicture(*window, 0)));
    EXPECT_EQ(program().currentFileName, second.string());
    EXPECT_EQ(program().rack.slotCount, 2);
    EXPECT_TRUE(
        drop({QUrl::fromLocalFile(QString::fromStdString(first.string()))}, control<PictureBox>(*window, "RackPic")));
    EXPECT_EQ(program().currentFileName, first.string());
    EXPECT_EQ(program().rack.slotCount, 1);
}

TEST_F(OpenNamedFile, DropOnUnsavedWorkAsksFirst)
{
    const fs::path file = write("rack.rmf", header + "1\r\n44\r\n2,0\r\n");
    const QList<QUrl> urls{QUrl::fromLocalFile(QString::fromStdString(file.string()))};
    const std::string unsaved =
        "Rack has been modified: Your rack contains unsaved work.  Are you sure you want to clear it?";

    buildModifiedRack();
    answers = {MessageAnswer::No};
    drop(urls);
    EXPECT_EQ(boxes, std::vector<std::string>{unsaved});
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_EQ(program().rack.rackSizeU, 24);
    EXPECT_TRUE(program().rack.modified);
    EXPECT_EQ(program().currentFileName, "");

    boxes.clear();
    answers = {MessageAnswer::Yes};
    drop(urls);
    EXPECT_EQ(boxes, std::vector<std::string>{unsaved});
    EXPECT_EQ(program().rack.rackSizeU, 44);
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_EQ(program().rack.slots[0].itemType, 2);
    EXPECT_FALSE(program().rack.modified);
    EXPECT_EQ(program().currentFileName, file.string());
}

// ---- A file that failed to open is not written over unasked -------------------------------

enum class WayIn
{
    Dialog,
    CommandLine,
    Drop,
};

struct RefusedFile
{
    const char* name;
    std::string bytes;
    int placed;        // items the replay placed before it stopped
    bool inStatusLine; // the read got as far as the replay, which shows the name
};

struct RefusedOpenCase
{
    WayIn way;
    RefusedFile file;
};

void PrintTo(const RefusedOpenCase& c, std::ostream* os)
{
    *os << c.file.name;
}

class SaveAfterARefusedOpen : public OpenNamedFile, public ::testing::WithParamInterface<RefusedOpenCase>
{
};

// The read's box, what the replay placed and the status line stay as they are; then an item more,
// and File > Save and Ctrl+S open the dialog in save mode offering "untitled.rmf" instead of
// writing over the file. A name chosen there becomes the file that Save writes to silently.
TEST_P(SaveAfterARefusedOpen, AsksForANameAndLeavesTheFileAlone)
{
    const RefusedFile& f = GetParam().file;
    // A drop takes only .rmf files; the other ways take any name, as the user's "notes.txt".
    const fs::path file = write(GetParam().way == WayIn::Drop ? "notes.rmf" : "notes.txt", f.bytes);
    switch (GetParam().way)
    {
    case WayIn::Dialog:
        openThroughDialog(file);
        break;
    case WayIn::CommandLine:
        openFromCommandLine(file.string());
        break;
    case WayIn::Drop:
        ASSERT_TRUE(drop({QUrl::fromLocalFile(QString::fromStdString(file.string()))}));
        break;
    }
    const std::string wrongFormat = "Kelvane Tierwright:  Can NOT open file or saved file has wrong format";
    EXPECT_EQ(boxes, std::vector<std::string>{wrongFormat});
    EXPECT_EQ(program().rack.slotCount, f.placed);
    EXPECT_EQ(program().currentFileName, file.string());
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text().toStdString(), f.inStatusLine ? file.string() : "");

    action(*window, "instant")->trigger();
    if (!program().rack.rackChosen)
        QTest::mouseClick(control<QRadioButton>(*window, "Rack24"), Qt::LeftButton);
    QTest::mouseClick(pool(*window, 7), Qt::LeftButton);
    QTest::mouseDClick(pool(*window, 7), Qt::LeftButton);
    ASSERT_EQ(program().rack.slotCount, f.placed + 1);

    const std::string untitled = (dir / "untitled.rmf").string();
    for (const char* how : {"File > Save", "Ctrl+S"})
    {
        SCOPED_TRACE(how);
        if (std::string(how) == "Ctrl+S")
        {
            part<SAVINGFIL>(*window, "SAVINGFIL")->CancelButton->click();
            QCoreApplication::processEvents();
            ASSERT_EQ(findPart<SAVINGFIL>(*window, "SAVINGFIL"), nullptr);
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            idField(*window, 0)->setFocus();
            QTest::keyClick(idField(*window, 0), Qt::Key_S, Qt::ControlModifier);
        }
        else
            action(*window, "Save")->trigger();
        EXPECT_EQ(boxes, std::vector<std::string>{wrongFormat}) << "Save asked or refused something";
        EXPECT_EQ(readBytes(file), f.bytes);
        SAVINGFIL* d = part<SAVINGFIL>(*window, "SAVINGFIL");
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Save File"));
        EXPECT_TRUE(d->SaveButton->isVisible());
        EXPECT_FALSE(d->OKButton->isVisible());
        EXPECT_EQ(d->text1->text().toStdString(), untitled);
        EXPECT_EQ(program().currentFileName, file.string());
        EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text().toStdString(), f.inStatusLine ? file.string() : "");
    }

    QTest::mouseClick(part<SAVINGFIL>(*window, "SAVINGFIL")->SaveButton, Qt::LeftButton);
    EXPECT_EQ(boxes, std::vector<std::string>{wrongFormat});
    EXPECT_EQ(program().currentFileName, untitled);
    ASSERT_TRUE(fs::exists(untitled));
    EXPECT_FALSE(program().rack.modified);
    QTest::mouseClick(pool(*window, 7), Qt::LeftButton);
    QTest::mouseDClick(pool(*window, 7), Qt::LeftButton);
    action(*window, "Save")->trigger();
    EXPECT_EQ(findPart<SAVINGFIL>(*window, "SAVINGFIL"), nullptr) << "Save asked again for the name just chosen";
    EXPECT_FALSE(program().rack.modified);
    EXPECT_EQ(readBytes(file), f.bytes);
}

const RefusedFile refusedFiles[] = {
    {"NotARackFile", "Shopping: milk, bread\nCall the office\n", 0, false},
    {"CountLargerThanTheRecords", header + "3\r\n24\r\n0,0\r\n", 0, false},
    {"BadModelStopsTheReplay", header + "2\r\n24\r\n7,0\r\n0,9\r\n", 1, true},
};

std::vector<RefusedOpenCase> refusedOpenCases()
{
    std::vector<RefusedOpenCase> cases;
    for (WayIn way : {WayIn::Dialog, WayIn::CommandLine, WayIn::Drop})
        for (const RefusedFile& file : refusedFiles)
            cases.push_back({way, file});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, SaveAfterARefusedOpen, ::testing::ValuesIn(refusedOpenCases()),
                         [](const ::testing::TestParamInfo<RefusedOpenCase>& info)
                         {
                             const char* way = info.param.way == WayIn::Dialog        ? "Dialog"
                                               : info.param.way == WayIn::CommandLine ? "CommandLine"
                                                                                      : "Drop";
                             return std::string(way) + "_" + info.param.file.name;
                         });

// A file that another program keeps locked for writing, longer than any save takes: after a
// moment's wait the read fails with its box, reading nothing, and Save does not write over it.
TEST_F(OpenNamedFile, FileLockedForWritingFailsAfterAWait)
{
    const std::string bytes = header + "1\r\n24\r\n7,0\r\n";
    const fs::path file = write("busy.rmf", bytes);
    const int held = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    openFromCommandLine(file.string());
    ::close(held);
    Outcome expected;
    expected.boxes = {"Kelvane Tierwright:  Can NOT open file or saved file has wrong format"};
    expected.currentFileName = file.string();
    EXPECT_EQ(outcome(), expected);
    EXPECT_EQ(readBytes(file), bytes);
}
} // namespace
