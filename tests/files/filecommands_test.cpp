// The rack file in the desktop program: the file dialog in its two modes, Open and Save through
// it, the boxes of a read, the malformed files, failed saves, and the document commands with
// their unsaved-work questions. Every box is answered by the test and compared in full.
#include "catalog/program.h"
#include "core/checks/messages.h"
#include "core/files/rackfile.h"
#include "editing/rackediting.h"
#include "files/filecommands.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/twips.h"
#include "reports/reportcommands.h"
#include "tests/current_folder.h"
#include "tests/files/filebytes.h"
#include "tests/fresh_program.h"
#include "tests/gui_fixture.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#undef slots

namespace fs = std::filesystem;

namespace
{
// Compares the five fields a test box is built from, including the default button, which decides
// what a bare Enter would answer.
bool sameBox(const Message& a, const Message& b)
{
    return a.text == b.text && a.title == b.title && a.buttons == b.buttons && a.icon == b.icon &&
           a.defaultButton == b.defaultButton;
}

std::string describe(const Message& m)
{
    return "[" + m.title + "] \"" + m.text + "\" buttons=" + std::to_string(int(m.buttons)) +
           " icon=" + std::to_string(int(m.icon)) + " default=" + std::to_string(int(m.defaultButton));
}

// An empty list gets words of its own, so a failure text never shows a blank where the boxes
// should be.
std::string describe(const std::vector<Message>& boxes)
{
    std::string s;
    for (const Message& m : boxes)
        s += describe(m) + "\n";
    return s.empty() ? "(no box)" : s;
}

// Leaves the buttons and the default button as Message itself sets them.
Message box(const char* text, MessageIcon icon, const char* title = productTitle)
{
    Message m;
    m.text = text;
    m.title = title;
    m.icon = icon;
    return m;
}

// Adds the Yes and No buttons to a box. The default button has no default value here, so each
// question must say which answer Enter gives.
Message question(const char* text, MessageIcon icon, MessageAnswer defaultButton, const char* title = productTitle)
{
    Message m = box(text, icon, title);
    m.buttons = MessageButtons::YesNo;
    m.defaultButton = defaultButton;
    return m;
}

// The boxes exactly as the user must see them, written out here rather than taken from the code.
const Message M1 = question("Your rack contains unsaved work.  Are you sure you want to clear it?",
                            MessageIcon::Exclamation, MessageAnswer::No, "Rack has been modified");
// Differs from M1 in text, icon and title, so a test can tell the question before leaving the
// program from the one before clearing the rack.
const Message M2 = question("Your rack contains unsaved work.  Are you sure you want to exit and lose your work?",
                            MessageIcon::Critical, MessageAnswer::No, "Rack Modified");
const Message M3 = box("The Rack is empty; Nothing to save", MessageIcon::Exclamation);
const Message M4 = box("Encountered an error", MessageIcon::Critical);
// Differs from M4 in one capital letter. M4 belongs to File > Save and this one to the dialog's
// Save button, so the pair also shows which path reported the failure.
const Message dialogSaveError = box("Encountered an Error", MessageIcon::Critical);
const Message wrongFormat = box(" Can NOT open file or saved file has wrong format", MessageIcon::Critical);
const Message invalidFormat = box("The file you are trying to open has an invalid format", MessageIcon::Critical);
const Message missingFile = box("The file you're trying to open does not exist; Try again", MessageIcon::Critical);
const Message replaceQuestion =
    question("The file specified already exist do you want to reolace it?", MessageIcon::Question, MessageAnswer::Yes);
const Message invalidName = box("Invalid file name, file name should have 3 letters extension", MessageIcon::Critical);
const Message notAFile = box("The name you chose is not a normal file (it is a folder, a device, a pipe or a socket); "
                             "The rack was not saved. Save it under another name",
                             MessageIcon::Exclamation);
const Message readOnly = box("The file you chose is read-only; The rack was not saved. Save it under another name, or "
                             "make the file writable first",
                             MessageIcon::Exclamation);
const Message rackFull = box(" Can NOT add more items !", MessageIcon::Exclamation);
const Message noRack =
    box("You haven't selected a rack yet. Please select a Rack type (24U or 44U)", MessageIcon::Exclamation);

// Runs the real main window in a temporary folder. The program's message boxes are routed to the
// test: each one shown is recorded in `boxes`, and questions are answered from the front of
// `answers`. A test therefore queues its answers before it triggers a command and compares `boxes`
// afterwards.
class FileCommands : public ::testing::Test
{
protected:
    FreshProgram fresh; // first: it outlives the windows

    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        // Installed before the window is made, so no box of its start-up can escape the test.
        // Plain boxes need no queued answer; tests that expect just those leave the queue empty.
        hooks().answer = answerQuestionsFrom(answers, [this](const Message& m) { boxes.push_back(m); });
        window = std::make_unique<RackMain>();
        window->show();
    }

    void TearDown() override
    {
        // Lets the window close whatever state the test left, so that tearing down a rack with
        // unsaved work raises no question. It has to be set before the window is destroyed.
        hooks().closeGuard = [] { return true; };
        window.reset();
    }

    std::string path(const char* name) const { return (dir / name).string(); }

    // Builds a rack as the user does: size option, click the type, step to the model, double-click.
    void chooseSize(int sizeU)
    {
        QTest::mouseClick(sizeU == 24 ? control<QRadioButton>(*window, "Rack24")
                                      : control<QRadioButton>(*window, "Rack44"),
                          Qt::LeftButton);
        // An ASSERT in a helper leaves the helper but not the test that called it, so the later
        // checks of that test still run.
        ASSERT_EQ(program().rack.rackSizeU, sizeU);
    }
    void addByHand(int type, int sub)
    {
        // The click makes this type the current one; the arrow button below then steps that type's
        // models.
        QTest::mouseClick(pool(*window, type), Qt::LeftButton);
        // The limit of ten steps makes a model that does not exist end in the failed check below
        // and not in an endless loop.
        for (int i = 0; i < 10 && shownSubItem(program().catalog, type) != sub; ++i)
            QTest::mouseClick(control<QPushButton>(*window, "MoreScrollRight"), Qt::LeftButton);
        ASSERT_EQ(shownSubItem(program().catalog, type), sub);
        const int before = program().rack.slotCount;
        QTest::mouseDClick(pool(*window, type), Qt::LeftButton);
        ASSERT_EQ(program().rack.slotCount, before + 1);
    }
    // The four adds give the records 0,4 then 2,2 then 5,1 then 7,3, the lines that the save tests
    // expect in the file. Since `instant` is a switch, a second call in the same test would turn
    // Instant Move off again.
    void buildRack()
    {
        action(*window, "instant")->trigger(); // no travelling pictures in the tests
        chooseSize(44);
        addByHand(0, 4);
        addByHand(2, 2);
        addByHand(5, 1);
        addByHand(7, 3);
        ASSERT_TRUE(program().rack.modified);
    }

    SAVINGFIL* dialog() { return part<SAVINGFIL>(*window, "SAVINGFIL"); }

    // File > Open (answering M1 first when asked), then the dialog's Open on the named file.
    void openThroughDialog(const std::string& name)
    {
        // If the rack holds unsaved work, this raises M1. After a Yes the rack is already empty
        // when the dialog appears, before a file has been picked.
        action(*window, "Open")->trigger();
        ASSERT_NE(dialog(), nullptr);
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < dialog()->FilList->count(); ++i)
            if (dialog()->FilList->item(i)->text() == QString::fromStdString(name))
                item = dialog()->FilList->item(i);
        ASSERT_NE(item, nullptr) << name << " not in the file list";
        // The item rectangle is in viewport coordinates, so the click has to go to the viewport
        // and not to the list widget.
        QTest::mouseClick(dialog()->FilList->viewport(), Qt::LeftButton, {},
                          dialog()->FilList->visualItemRect(item).center());
        // Shows that the click put the full path into the name box, which is what the Open button
        // reads.
        ASSERT_EQ(dialog()->text1->text().toStdString(), path(name.c_str()));
        QTest::mouseClick(dialog()->OKButton, Qt::LeftButton);
    }

    // Takes the whole content of the name box, so callers normally pass a full path. Boxes raised
    // by the Save button are answered from the queue, which must be filled beforehand.
    void saveThroughDialog(const char* boxText)
    {
        action(*window, "SaveAs")->trigger();
        ASSERT_NE(dialog(), nullptr);
        dialog()->text1->clear();
        QTest::keyClicks(dialog()->text1, QString::fromLatin1(boxText));
        QTest::mouseClick(dialog()->SaveButton, Qt::LeftButton);
    }

    bool dialogShown()
    {
        // The dialog may not have been created yet; that counts as not shown.
        const SAVINGFIL* d = findPart<SAVINGFIL>(*window, "SAVINGFIL");
        return d && d->isVisible();
    }

    // Makes a folder of its own the current one, so the dialog starts there. It is declared before
    // `dir`, which is initialised from it, and members are initialised in the order of their
    // declaration.
    CurrentFolder folder{"tierwright-dialog"};
    const fs::path dir = folder.path;
    std::unique_ptr<RackMain> window;
    std::vector<Message> boxes;
    std::deque<MessageAnswer> answers;
};

// Compares the recorded boxes in number, order and content; with no arguments it demands that none
// was shown. As a macro it reports the line of the test that used it. It does not clear `boxes`,
// so a test with several stages has to do that between them.
#define EXPECT_BOXES(...)                                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        const std::vector<Message> expected{__VA_ARGS__};                                                              \
        bool same = expected.size() == boxes.size();                                                                   \
        for (size_t i = 0; same && i < expected.size(); ++i)                                                           \
            same = sameBox(expected[i], boxes[i]);                                                                     \
        EXPECT_TRUE(same) << "expected:\n" << describe(expected) << "shown:\n" << describe(boxes);                     \
    } while (false)
} // namespace

TEST_F(FileCommands, DialogControlsAndOpenMode)
{
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Open File"));
    EXPECT_EQ(d->size(), twipSize(4650, 4140));
    EXPECT_EQ(d->DirList->geometry(), twipRect(150, 810, 1515, 2505));
    EXPECT_EQ(d->FilList->geometry(), twipRect(1710, 810, 1605, 2400));
    EXPECT_EQ(d->text1->geometry(), twipRect(150, 450, 3165, 315));
    EXPECT_EQ(d->DrvList->geometry(), twipRect(150, 3360, 1515, 315));
    EXPECT_EQ(d->FileName->geometry(), twipRect(180, 150, 1185, 285));
    EXPECT_EQ(d->FileName->text(), QStringLiteral("File Name"));
    EXPECT_EQ(d->CancelButton->geometry(), twipRect(3570, 900, 945, 345));
    EXPECT_EQ(d->CancelButton->text(), QStringLiteral("Cancel"));
    // Open mode: the Open button stands where Save would, Save is hidden, the file list is usable.
    EXPECT_EQ(d->OKButton->geometry(), twipRect(3570, 420, 945, 315));
    EXPECT_EQ(d->OKButton->text(), QStringLiteral("Open"));
    EXPECT_TRUE(d->OKButton->isVisible());
    EXPECT_FALSE(d->SaveButton->isVisible());
    EXPECT_TRUE(d->FilList->isEnabled());
    EXPECT_EQ(d->FilList->pattern(), QStringLiteral("*.*"));
    // The enabled list has the ordinary text colour. The dialog greys it in save mode, so this has
    // to hold in open mode.
    EXPECT_EQ(d->FilList->palette().color(QPalette::Text), d->palette().color(QPalette::WindowText));
    EXPECT_EQ(d->DirList->path().toStdString(), dir.string());
    // The name box offers a default name in the shown folder, although no such file exists.
    EXPECT_EQ(d->text1->text().toStdString(), dir.string() + "/untitled.rmf");
    EXPECT_EQ(d->DrvList->drive(), DriveList::driveOf(d->DirList->path()));
    EXPECT_BOXES();
}

TEST_F(FileCommands, SaveModeAndTheSameDialogAgainInOpenMode)
{
    // Save As refuses an empty rack with a box and shows no dialog, so a rack has to be built
    // first.
    buildRack();
    action(*window, "SaveAs")->trigger();
    SAVINGFIL* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Save File"));
    EXPECT_TRUE(d->SaveButton->isVisible());
    EXPECT_EQ(d->SaveButton->geometry(), twipRect(3570, 420, 915, 345));
    EXPECT_EQ(d->SaveButton->text(), QStringLiteral("Save"));
    EXPECT_FALSE(d->OKButton->isVisible());
    // In save mode the file list is there to be read but cannot be clicked; the name is typed.
    EXPECT_FALSE(d->FilList->isEnabled());
    EXPECT_EQ(d->FilList->palette().color(QPalette::Disabled, QPalette::Text), QColor(192, 192, 192));
    EXPECT_EQ(d->FilList->pattern(), QStringLiteral("*.*"));

    // The dialog does not block the main window: File > Open now prepares the same dialog.
    answers = {MessageAnswer::Yes};
    action(*window, "Open")->trigger();
    EXPECT_BOXES(M1);
    // The same object is switched over to the other mode, so each property that save mode changed
    // has to be set back.
    EXPECT_EQ(dialog(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Open File"));
    EXPECT_TRUE(d->OKButton->isVisible());
    EXPECT_FALSE(d->SaveButton->isVisible());
    EXPECT_TRUE(d->FilList->isEnabled());
}

TEST_F(FileCommands, FileListShowsEveryNormalFileAndADirectoryChangeOffersUntitled)
{
    // The files must exist before the dialog is opened, as it reads the folder then. The subfolder
    // must not turn up among the files.
    writeBytes(dir / "b.rmf", "x");
    writeBytes(dir / "A.TXT", "x");
    writeBytes(dir / "noext", "x");
    fs::create_directory(dir / "racks");
    writeBytes(dir / "racks" / "inner.rmf", "x");
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    QStringList files;
    for (int i = 0; i < d->FilList->count(); ++i)
        files << d->FilList->item(i)->text();
    EXPECT_EQ(files, (QStringList{"A.TXT", "b.rmf", "noext"}));

    QListWidgetItem* racks = d->DirList->entryFor(QString::fromStdString((dir / "racks").string()));
    ASSERT_NE(racks, nullptr);
    // The change of folder has to replace what was typed, or the name box would still point to the
    // old place.
    d->text1->setText(QStringLiteral("typed before"));
    const QPoint at = d->DirList->visualItemRect(racks).center();
    // A real double-click brings a press right before the double-click event; the view activates
    // only an entry it saw pressed.
    QTest::mousePress(d->DirList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(d->DirList->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(d->DirList->path().toStdString(), (dir / "racks").string());
    EXPECT_EQ(d->FilList->path().toStdString(), (dir / "racks").string());
    ASSERT_EQ(d->FilList->count(), 1);
    EXPECT_EQ(d->FilList->item(0)->text(), QStringLiteral("inner.rmf"));
    EXPECT_EQ(d->text1->text().toStdString(), (dir / "racks" / "untitled.rmf").string());
    // Nothing in the dialog changes the program's current directory.
    EXPECT_EQ(QDir::currentPath().toStdString(), dir.string());
}

TEST_F(FileCommands, RootDirectoryJoinsWithoutADoubledSeparator)
{
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    ASSERT_TRUE(d->DirList->setPath(QStringLiteral("/")));
    // Calls the handler directly with the new path. The root already ends in a separator, so
    // simply adding another would give //untitled.rmf.
    d->Dir_Change(d->DirList->path());
    EXPECT_EQ(d->text1->text(), QStringLiteral("/untitled.rmf"));
    // The entered name is the part after the last separator, without the folder.
    EXPECT_EQ(d->enteredName(), "untitled.rmf");
}

TEST_F(FileCommands, UnreadableDriveFallsBackSilently)
{
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    const QString before = d->DirList->path();
    // A drive that cannot be read leaves the folder, the drive shown and the name box as they
    // were, and raises no box.
    d->Drive_Change(QString::fromStdString((dir / "no such mount").string()));
    EXPECT_EQ(d->DirList->path(), before);
    EXPECT_EQ(d->DrvList->drive(), DriveList::driveOf(before));
    EXPECT_EQ(d->text1->text().toStdString(), dir.string() + "/untitled.rmf");
    EXPECT_BOXES();

    // A readable one points the directory list at its root.
    d->Drive_Change(QStringLiteral("/"));
    EXPECT_EQ(d->DirList->path(), QStringLiteral("/"));
    EXPECT_EQ(d->text1->text(), QStringLiteral("/untitled.rmf"));
}

TEST_F(FileCommands, TabOrderFollowsTheLayout)
{
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    d->SaveButton->show(); // both buttons in the chain
    const std::vector<QWidget*> order{d->DirList,    d->FilList,      d->text1,   d->DrvList,
                                      d->SaveButton, d->CancelButton, d->OKButton};
    // For each pair, walks the focus chain from one control to the next that accepts Tab and
    // expects the neighbour from the list. The chain is a ring, so the walk also stops when it is
    // back at its start; a control that is out of the chain then fails the check and does not hang
    // the test.
    for (size_t i = 0; i + 1 < order.size(); ++i)
    {
        QWidget* next = order[i]->nextInFocusChain();
        while (next != order[i + 1] && next != order[i] && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i + 1]) << order[i]->objectName().toStdString();
    }
}

TEST_F(FileCommands, SaveAndReopenThroughTheDialog)
{
    buildRack();
    // A copy, because the open further down empties and refills the program's own rack.
    const RackState built = program().rack;
    saveThroughDialog((dir.string() + "/rack1.rmf").c_str());
    EXPECT_BOXES();
    EXPECT_FALSE(dialogShown());
    // The file format in full: the header, the number of items, the rack size, then one type and
    // model pair per item from the floor up, with CR LF after each line.
    EXPECT_EQ(readBytes(dir / "rack1.rmf"), std::string(header) + "4\r\n44\r\n0,4\r\n2,2\r\n5,1\r\n7,3\r\n");
    EXPECT_FALSE(program().rack.modified);
    EXPECT_EQ(program().currentFileName, path("rack1.rmf"));
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), QString()); // a save does not change the status panel

    // Opening needs no question (nothing unsaved), empties the rack and rebuilds it.
    openThroughDialog("rack1.rmf");
    EXPECT_BOXES();
    EXPECT_FALSE(dialogShown());
    const RackState& rack = program().rack;
    ASSERT_EQ(rack.slotCount, built.slotCount);
    EXPECT_EQ(rack.rackSizeU, 44);
    for (int i = 0; i < rack.slotCount; ++i)
    {
        EXPECT_EQ(rack.slots[i].itemType, built.slots[i].itemType);
        EXPECT_EQ(rack.slots[i].subItem, built.slots[i].subItem);
        EXPECT_TRUE(rackPicture(*window, i)->isVisible());
    }
    // The file holds no totals, so an equal heat shows that the replay added them up again from
    // the models.
    EXPECT_EQ(rack.totalHeatBtu, built.totalHeatBtu);
    EXPECT_TRUE(control<QRadioButton>(*window, "Rack44")->isChecked());
    // Once a size is chosen the other one is locked until Clear Rack, for an opened rack just as
    // for one built by hand.
    EXPECT_FALSE(control<QRadioButton>(*window, "Rack24")->isEnabled());
    EXPECT_FALSE(rack.modified);
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text().toStdString(), path("rack1.rmf"));
    EXPECT_TRUE(program().options.instantMove); // as before the replay
    EXPECT_TRUE(action(*window, "instant")->isChecked());
    // The replay chooses the type of each record in turn, so the type of the last record, 7,3,
    // stays selected.
    EXPECT_EQ(rack.selectedPoolType, 7);

    // File > Save writes back to the opened file without a dialog; Exit then asks nothing.
    fs::remove(dir / "rack1.rmf");
    action(*window, "Save")->trigger();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(readBytes(dir / "rack1.rmf"), std::string(header) + "4\r\n44\r\n0,4\r\n2,2\r\n5,1\r\n7,3\r\n");
    action(*window, "Exit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_BOXES();
}

TEST_F(FileCommands, OpenFindsTheFileWhateverItsLetterCase)
{
    writeBytes(dir / "RACK1.RMF", std::string(header) + "1\r\n24\r\n7,0\r\n");
    action(*window, "Open")->trigger();
    // Typed into the name box directly, since the list would offer the true spelling of the file.
    dialog()->text1->setText(QString::fromStdString(path("rack1.rmf")));
    QTest::mouseClick(dialog()->OKButton, Qt::LeftButton);
    EXPECT_BOXES();
    EXPECT_EQ(program().rack.slotCount, 1);
    // The program keeps the name as it is on the disk, not as typed, so a later Save meets the
    // same file.
    EXPECT_EQ(program().currentFileName, path("RACK1.RMF"));
}

TEST_F(FileCommands, OpenOfAMissingNameADirectoryOrAWildcardSaysSoAndCloses)
{
    fs::create_directory(dir / "folder.rmf");
    // A file that the pattern *.rmf would match, to show that a wildcard is refused even when it
    // has something to find.
    writeBytes(dir / "x.rmf", std::string(header) + "1\r\n24\r\n7,0\r\n");
    for (const char* name : {"none.rmf", "folder.rmf", "*.rmf"})
    {
        // The list of boxes has to start empty for each name, as EXPECT_BOXES compares the whole
        // of it.
        boxes.clear();
        action(*window, "Open")->trigger();
        dialog()->text1->setText(QString::fromStdString(path(name)));
        QTest::mouseClick(dialog()->OKButton, Qt::LeftButton);
        EXPECT_BOXES(missingFile);
        EXPECT_FALSE(dialogShown()) << name;
        EXPECT_EQ(program().rack.slotCount, 0);
    }
}

TEST_F(FileCommands, ProductInCapitalsOpens)
{
    // The product and version in the header are compared without regard to letter case, and the
    // file opens without a question.
    writeBytes(dir / "caps.rmf", "\"KELVANE TIERWRIGHT\",\"VERSION 1\",\"0\"\r\n1\r\n24\r\n7,0\r\n");
    openThroughDialog("caps.rmf");
    EXPECT_BOXES();
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_FALSE(program().rack.modified);
}

TEST_F(FileCommands, OtherVersionAsksAndYesOpens)
{
    // The second and third header fields are joined with a point: "Version 1" and "1" read as
    // Version 1.1 in the question, against the running Version 1.0.
    writeBytes(dir / "v11.rmf", "\"Kelvane Tierwright\",\"Version 1\",\"1\"\r\n1\r\n24\r\n7,0\r\n");
    answers = {MessageAnswer::Yes};
    openThroughDialog("v11.rmf");
    EXPECT_BOXES(question("The file you are trying to open was created with Version 1.1 of Kelvane Tierwright; Your "
                          "running Version 1.0;  The file might not open properly. Do you wnat to continue openning "
                          "the file",
                          MessageIcon::Information, MessageAnswer::Yes));
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().currentFileName, path("v11.rmf"));
}

TEST_F(FileCommands, OtherVersionDeclinedLeavesTheRackEmptyAndTheDialogOpen)
{
    // Here the second field is a bare 1, so the question says "created with 1.1 of". The 55
    // characters compared below end just after that "of".
    writeBytes(dir / "v11.rmf", "\"Kelvane Tierwright\",\"1\",\"1\"\r\n1\r\n24\r\n7,0\r\n");
    answers = {MessageAnswer::No};
    openThroughDialog("v11.rmf");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.substr(0, 55), "The file you are trying to open was created with 1.1 of");
    EXPECT_EQ(program().rack.slotCount, 0);
    EXPECT_FALSE(program().rack.rackChosen);
    // Declining forgets the name as well, so a later Save cannot write over the file that was not
    // opened.
    EXPECT_EQ(program().currentFileName, "");
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), QString());
    EXPECT_TRUE(dialogShown());
}

// A malformed file: the boxes it gives, and what it leaves. "Opened" rows are files whose records
// are refused one by one by the add; the others fail before the replay (nothing placed, dialog
// open, status panel empty) or during it (the items before stay, dialog hidden, panel shows it).
enum class Leaves
{
    // The read ran to its end: the rack counts as unmodified and the file as the current one, even
    // if the add refused some of the records.
    Opened,
    FailedBeforeReplay,
    FailedInReplay,
    // The header names another product. As in the failure before the replay, nothing is placed and
    // the dialog stays open, but the file name is not kept either.
    Refused,
};

// The bytes of a file, the boxes expected in order, the state left behind, and how many items are
// in the rack at the end.
struct MalformedCase
{
    const char* name;
    std::string bytes;
    std::vector<Message> boxes;
    Leaves leaves;
    int placed;
};

class MalformedFile : public FileCommands, public ::testing::WithParamInterface<MalformedCase>
{
};

TEST_P(MalformedFile, MessageAndState)
{
    const MalformedCase& c = GetParam();
    writeBytes(dir / "bad.rmf", c.bytes);
    openThroughDialog("bad.rmf");
    // This form of std::equal takes both ends of both ranges, so a missing or an extra box fails
    // too.
    EXPECT_TRUE(std::equal(boxes.begin(), boxes.end(), c.boxes.begin(), c.boxes.end(), sameBox))
        << "expected:\n"
        << describe(c.boxes) << "shown:\n"
        << describe(boxes);

    const RackState& rack = program().rack;
    EXPECT_EQ(rack.slotCount, c.placed);
    // The check returns a description of what is wrong; an empty one means that the slots and
    // totals agree. This has to hold even when a replay broke off half-way.
    EXPECT_EQ(checkInvariants(rack, program().catalog), "");
    // The replay turns Instant Move on for itself. It was off before, so it has to be off again on
    // every way out, including the failures, and the menu tick with it.
    EXPECT_FALSE(program().options.instantMove);
    EXPECT_FALSE(action(*window, "instant")->isChecked());
    const QString shownPath = QString::fromStdString(path("bad.rmf"));
    switch (c.leaves)
    {
    case Leaves::Opened:
        EXPECT_FALSE(rack.modified);
        EXPECT_FALSE(dialogShown());
        EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), shownPath);
        EXPECT_EQ(program().currentFileName, path("bad.rmf"));
        break;
    case Leaves::FailedBeforeReplay:
        EXPECT_FALSE(rack.rackChosen);
        EXPECT_TRUE(dialogShown());
        EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), QString());
        // The name is kept although nothing was loaded, in contrast to the Refused rows below.
        EXPECT_EQ(program().currentFileName, path("bad.rmf"));
        break;
    case Leaves::FailedInReplay:
        // The items placed before the bad record stay as unsaved work, since they are less than
        // what the file describes.
        EXPECT_TRUE(rack.modified);
        EXPECT_FALSE(dialogShown());
        EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), shownPath);
        EXPECT_EQ(program().currentFileName, path("bad.rmf"));
        break;
    case Leaves::Refused:
        EXPECT_FALSE(rack.rackChosen);
        EXPECT_TRUE(dialogShown());
        EXPECT_EQ(program().currentFileName, "");
        break;
    }

    // The program stays usable: the rack can be cleared and built again.
    boxes.clear();
    // A row that left modified work raises the unsaved-work question here; in the others the
    // answers stay unused. `boxes` is cleared first but not checked again, so either course is
    // accepted.
    answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    action(*window, "RackClear")->trigger();
    EXPECT_EQ(program().rack.slotCount, 0);
    // Instant Move was just seen to be off, so one trigger turns it on for the add below.
    action(*window, "instant")->trigger();
    chooseSize(24);
    addByHand(4, 0);
}

std::string repeated(int n, const char* record)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(record) + "\r\n";
    return s;
}

// The count, the number of records and the numeric form are checked before anything is placed;
// type and model ranges only as the replay reaches the record, so 8,0 and 0,9 leave the one item
// before them. Of 21 well-formed records the 21st is refused as full and 20 stay. Size 30 chooses
// no rack, so both adds are refused with a box each. The binary literal is split after \x7f
// because the E that follows is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedFile,
    ::testing::Values(
        MalformedCase{"EmptyFile", "", {wrongFormat}, Leaves::FailedBeforeReplay, 0},
        MalformedCase{"BinaryFile",
                      bytesOf("\x7f"
                              "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0"),
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{
            "TruncatedInLine1", "\"Kelvane Tierwright\",\"Version 1\"", {wrongFormat}, Leaves::FailedBeforeReplay, 0},
        MalformedCase{"TruncatedBeforeLine2", header, {wrongFormat}, Leaves::FailedBeforeReplay, 0},
        MalformedCase{"TruncatedInLine3", std::string(header) + "1\r\n", {wrongFormat}, Leaves::FailedBeforeReplay, 0},
        MalformedCase{"TruncatedRecord",
                      std::string(header) + "2\r\n24\r\n7,0\r\n4",
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"TwentyTwoRecords",
                      std::string(header) + "20\r\n44\r\n" + repeated(22, "4,0"),
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"CountLargerThanRecordsPlacesNothing",
                      std::string(header) + "3\r\n44\r\n4,0\r\n4,0\r\n",
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"NonNumericCount",
                      std::string(header) + "two\r\n24\r\n7,0\r\n",
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"NonNumericRecord",
                      std::string(header) + "1\r\n24\r\nserver,0\r\n",
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"NumberBeyond16Bits",
                      std::string(header) + "1\r\n24\r\n7,65536\r\n",
                      {wrongFormat},
                      Leaves::FailedBeforeReplay,
                      0},
        MalformedCase{"ForeignProduct",
                      "\"Other Planner\",\"Version 1\",\"0\"\r\n1\r\n24\r\n7,0\r\n",
                      {invalidFormat},
                      Leaves::Refused,
                      0},
        MalformedCase{"Type8AfterOnePlaced",
                      std::string(header) + "3\r\n44\r\n4,0\r\n8,0\r\n4,0\r\n",
                      {wrongFormat},
                      Leaves::FailedInReplay,
                      1},
        MalformedCase{"SubItem9AfterOnePlaced",
                      std::string(header) + "2\r\n44\r\n4,0\r\n0,9\r\n",
                      {wrongFormat},
                      Leaves::FailedInReplay,
                      1},
        MalformedCase{"Count21With21RecordsLastRefusedAsFull",
                      std::string(header) + "21\r\n44\r\n" + repeated(21, "4,0"),
                      {rackFull},
                      Leaves::Opened,
                      20},
        MalformedCase{"RackSize30RefusesEveryRecord",
                      std::string(header) + "2\r\n30\r\n7,0\r\n4,0\r\n",
                      {noRack, noRack},
                      Leaves::Opened,
                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, DialogHiddenByAFailedReplayShowsAfreshNextTime)
{
    // The second record fails during the replay, which hides the dialog and leaves one item as
    // unsaved work. That item is why the next File > Open asks M1.
    writeBytes(dir / "bad.rmf", std::string(header) + "2\r\n44\r\n4,0\r\n8,0\r\n");
    openThroughDialog("bad.rmf");
    ASSERT_FALSE(dialogShown());
    SAVINGFIL* hidden = dialog();
    ASSERT_NE(hidden, nullptr);
    // Changes the hidden dialog, so that the checks below can tell a dialog prepared anew from one
    // that is merely shown again.
    hidden->DirList->setPath(QStringLiteral("/"));
    hidden->text1->setText(QStringLiteral("/elsewhere.rmf"));
    boxes.clear();

    answers = {MessageAnswer::Yes};
    action(*window, "Open")->trigger();
    EXPECT_BOXES(M1);
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->DirList->path().toStdString(), dir.string());
    EXPECT_EQ(dialog()->text1->text().toStdString(), path("untitled.rmf"));
}

TEST_F(FileCommands, SaveReplaceQuestionComesBeforeTheNameCheck)
{
    buildRack();
    writeBytes(dir / "my_rack.rmf", "old");
    answers = {MessageAnswer::Yes};
    // The file exists, so the replace question comes first. The name is judged only after the Yes
    // and is then refused, with the old bytes still in place.
    saveThroughDialog(path("my_rack.rmf").c_str());
    EXPECT_BOXES(replaceQuestion, invalidName);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(readBytes(dir / "my_rack.rmf"), "old");

    // No to the replace question: nothing else is said and nothing is written.
    boxes.clear();
    answers = {MessageAnswer::No};
    // The dialog stayed open with the name still in its box, so a second click on Save repeats the
    // attempt.
    QTest::mouseClick(dialog()->SaveButton, Qt::LeftButton);
    EXPECT_BOXES(replaceQuestion);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(readBytes(dir / "my_rack.rmf"), "old");
    EXPECT_TRUE(program().rack.modified);
}

TEST_F(FileCommands, SaveOverAnExistingFileOfOtherLetterCaseReplacesIt)
{
    buildRack();
    writeBytes(dir / "RACK2.RMF", "old");
    answers = {MessageAnswer::Yes};
    saveThroughDialog(path("rack2.rmf").c_str());
    EXPECT_BOXES(replaceQuestion);
    // The existing file takes the new content under its own spelling, and no second file appears
    // beside it. Twenty characters are enough to tell the new header from "old".
    EXPECT_EQ(readBytes(dir / "RACK2.RMF").substr(0, 20), std::string(header).substr(0, 20));
    EXPECT_FALSE(fs::exists(dir / "rack2.rmf"));
    EXPECT_EQ(program().currentFileName, path("RACK2.RMF"));
}

TEST_F(FileCommands, ANameTypedOverTheWholeBoxIsRefused)
{
    buildRack();
    // A bare name without a folder is refused, even though rack3.rmf would be a good name after a
    // path.
    saveThroughDialog("rack3.rmf");
    EXPECT_BOXES(invalidName);
    EXPECT_TRUE(dialogShown());
}

TEST_F(FileCommands, SaveFromTheDialogOnAnEmptyRackSaysSoAndCloses)
{
    // The dialog can only be reached with something in the rack, so the rack is emptied after the
    // dialog is up. The Save button therefore has to check for an empty rack again.
    buildRack();
    action(*window, "SaveAs")->trigger();
    // The rack is cleared under the open dialog.
    answers = {MessageAnswer::Yes};
    action(*window, "RackClear")->trigger();
    boxes.clear();
    QTest::mouseClick(dialog()->SaveButton, Qt::LeftButton);
    EXPECT_BOXES(M3);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(fs::exists(dir / "untitled.rmf"));
}

TEST_F(FileCommands, FailedSaveFromTheDialogKeepsTheOldFile)
{
    buildRack();
    const std::string old = std::string(header) + "1\r\n24\r\n7,0\r\n";
    writeBytes(dir / "keep.rmf", old);
    // Makes the write step of each save fail from here on, so both the dialog's Save and File >
    // Save run into it.
    hooks().writeFault = [](WriteStep step) { return step == WriteStep::Write; };
    answers = {MessageAnswer::Yes};
    saveThroughDialog(path("keep.rmf").c_str());
    EXPECT_BOXES(replaceQuestion, dialogSaveError);
    EXPECT_EQ(readBytes(dir / "keep.rmf"), old);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(program().rack.modified);
    // The name became the current one although the save failed. The File > Save below therefore
    // goes to the same file and does not show the dialog.
    EXPECT_EQ(program().currentFileName, path("keep.rmf"));

    // File > Save to the same name fails with its own box; Exit still asks about the unsaved work.
    boxes.clear();
    action(*window, "Save")->trigger();
    // File > Save does not ask about replacing its own file, so the error is the only box, in its
    // own wording.
    EXPECT_BOXES(M4);
    EXPECT_EQ(readBytes(dir / "keep.rmf"), old);
    answers = {MessageAnswer::No};
    action(*window, "Exit")->trigger();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FileCommands, FileSaveOntoADirectoryIsRefusedWithoutDamage)
{
    buildRack();
    fs::create_directory(dir / "taken.rmf");
    // Sets the name directly, because no save or open through the dialog would accept a folder as
    // the current file.
    program().currentFileName = path("taken.rmf");
    action(*window, "Save")->trigger();
    EXPECT_BOXES(notAFile);
    EXPECT_TRUE(fs::is_directory(dir / "taken.rmf"));
    EXPECT_TRUE(program().rack.modified);
}

TEST_F(FileCommands, CancelInOpenModeLeavesAnEmptyRackWithoutAFile)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    openThroughDialog("rack1.rmf");
    ASSERT_EQ(program().rack.slotCount, 4);
    boxes.clear();

    // The rack is unmodified, so no question is asked and it is emptied as soon as the command
    // runs. Cancel does not bring it back.
    action(*window, "Open")->trigger();
    QTest::mouseClick(dialog()->CancelButton, Qt::LeftButton);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 0);
    EXPECT_FALSE(program().rack.rackChosen);
    EXPECT_EQ(program().currentFileName, "");
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), QString());
    // The rack is empty and has no file name; the empty rack is reported and the save dialog does
    // not appear.
    action(*window, "Save")->trigger();
    EXPECT_BOXES(M3);
    EXPECT_FALSE(dialogShown());
}

TEST_F(FileCommands, SaveWithoutAFileNameLeadsToSaveAs)
{
    buildRack();
    action(*window, "Save")->trigger();
    EXPECT_BOXES();
    ASSERT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Save File"));
    EXPECT_TRUE(dialog()->SaveButton->isVisible());
}

TEST_F(FileCommands, EmptyRackIsNeverSaved)
{
    // Three ways to save an empty rack: without a file name, with one, and through Save As. The
    // check for an empty rack comes before the name is looked at, so each gives the same box.
    action(*window, "Save")->trigger();
    program().currentFileName = path("named.rmf");
    action(*window, "Save")->trigger();
    action(*window, "SaveAs")->trigger();
    EXPECT_BOXES(M3, M3, M3);
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(fs::exists(dir / "named.rmf"));
}

TEST_F(FileCommands, ClearRackAsksAboutUnsavedWork)
{
    buildRack();
    answers = {MessageAnswer::No};
    action(*window, "RackClear")->trigger();
    EXPECT_BOXES(M1);
    EXPECT_EQ(program().rack.slotCount, 4);
    // After a No the picture of the rack frame has to be there still, not just the items in the
    // state.
    EXPECT_TRUE(control<PictureBox>(*window, "RackPic")->isVisible());

    boxes.clear();
    answers = {MessageAnswer::Yes};
    action(*window, "RackClear")->trigger();
    EXPECT_BOXES(M1);
    EXPECT_EQ(program().rack.slotCount, 0);
}

TEST_F(FileCommands, ClearRackResetsEverythingItNames)
{
    buildRack();
    // Saving and opening again gives the program a current file, a text in the status panel and no
    // unsaved work, so the clear has these to reset and asks nothing.
    saveThroughDialog(path("rack1.rmf").c_str());
    openThroughDialog("rack1.rmf");
    addMessage(program().messages, "a finding");
    idField(*window, 0)->setText(QStringLiteral("customer"));
    const int16_t shownServer = shownSubItem(program().catalog, 0);
    const int16_t pool = program().rack.selectedPoolType;
    action(*window, "ReportRack")->trigger();
    GrForm* graph = part<GrForm>(*window, "grForm");
    ASSERT_NE(graph, nullptr);
    // Makes sure the report really shows four items; otherwise the checks for hidden entries
    // further down would pass without a clear.
    ASSERT_TRUE(graph->itemdesc[3]->isVisible());
    boxes.clear();

    // Unchanged since the open: no question.
    action(*window, "RackClear")->trigger();
    EXPECT_BOXES();
    const RackState& rack = program().rack;
    EXPECT_EQ(program().currentFileName, "");
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text(), QString());
    for (PictureBox* pic : rackPictures(*window))
        EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(rack.slotCount, 0);
    EXPECT_EQ(rack.rackSizeU, 0);
    EXPECT_EQ(rack.freeU, 0);
    EXPECT_EQ(rack.totalHeatBtu, 0);
    EXPECT_FALSE(rack.rackChosen);
    EXPECT_FALSE(rack.modified);
    // The cleared totals are a bare 0 without a unit, unlike the totals text of an empty rack,
    // which would read " 0 lbs". The last check of this test shows that the next add replaces
    // them.
    for (QLineEdit* total :
         {control<QLineEdit>(*window, "AmpsTextTot"), control<QLineEdit>(*window, "BtusTextTot"),
          control<QLineEdit>(*window, "HeightTextTot"), control<QLineEdit>(*window, "WeightTextTot")})
        EXPECT_EQ(total->text(), QStringLiteral("0"));
    EXPECT_EQ(program().messages.messageCount, 0);
    EXPECT_TRUE(control<QRadioButton>(*window, "NoRack")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*window, "Rack24")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*window, "Rack44")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*window, "NoRack")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*window, "Rack24")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*window, "Rack44")->isEnabled());
    EXPECT_FALSE(control<PictureBox>(*window, "RackPic")->isVisible());
    EXPECT_EQ(control<PictureBox>(*window, "RackPic")->twipLeft(), 6150);
    EXPECT_EQ(control<PictureBox>(*window, "RackPic")->twipTop(), 390);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(graph->grpic[i]->isVisible());
        EXPECT_FALSE(graph->itemdesc[i]->isVisible());
        EXPECT_EQ(graph->itemdesc[i]->text(), QString());
    }
    // Not touched.
    EXPECT_EQ(idField(*window, 0)->text(), QStringLiteral("customer"));
    EXPECT_EQ(shownSubItem(program().catalog, 0), shownServer);
    EXPECT_EQ(program().rack.selectedPoolType, pool);
    EXPECT_TRUE(program().options.instantMove);

    // The next add shows units in the totals again.
    chooseSize(24);
    addByHand(4, 0);
    EXPECT_NE(control<QLineEdit>(*window, "WeightTextTot")->text(), QStringLiteral("0"));
}

TEST_F(FileCommands, OpenWithUnsavedWorkAsksFirst)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    openThroughDialog("rack1.rmf");
    // The fifth item makes the opened rack modified again, so File > Open has to ask.
    addByHand(4, 0);
    boxes.clear();

    answers = {MessageAnswer::No};
    action(*window, "Open")->trigger();
    EXPECT_BOXES(M1);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 5);
    EXPECT_EQ(program().currentFileName, path("rack1.rmf"));
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text().toStdString(), path("rack1.rmf"));

    boxes.clear();
    answers = {MessageAnswer::Yes};
    action(*window, "Open")->trigger();
    EXPECT_BOXES(M1);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 0);
}

TEST_F(FileCommands, RackBuiltUnderTheOpenDialogIsClearedWithTheSameQuestion)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    answers = {MessageAnswer::Yes};
    action(*window, "Open")->trigger();
    // The user builds on in the main window while the dialog is shown.
    chooseSize(24);
    addByHand(4, 0);
    boxes.clear();

    // No at File > Open (the dialog stays as it was), No again at the dialog's Open.
    answers = {MessageAnswer::No, MessageAnswer::No};
    openThroughDialog("rack1.rmf");
    EXPECT_BOXES(M1, M1);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 1);
    EXPECT_EQ(program().rack.rackSizeU, 24);

    boxes.clear();
    answers = {MessageAnswer::Yes};
    // Just the button this time, so one question. After the Yes the 24U rack is cleared and the
    // file's 44U rack with four items takes its place.
    QTest::mouseClick(dialog()->OKButton, Qt::LeftButton);
    EXPECT_BOXES(M1);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 4);
    EXPECT_EQ(program().rack.rackSizeU, 44);
    EXPECT_FALSE(program().rack.modified);
}

// `endButton` chooses between the button in the window and the menu entry; both must ask the same
// question and act alike on the answer.
struct ExitCase
{
    const char* name;
    bool endButton;
    MessageAnswer answer;
};

class ExitQuestion : public FileCommands, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(ExitQuestion, AsksAboutUnsavedWork)
{
    buildRack();
    action(*window, "SaveAs")->trigger(); // the dialog closes with the program
    answers = {GetParam().answer};
    if (GetParam().endButton)
        QTest::mouseClick(control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    else
        action(*window, "Exit")->trigger();
    EXPECT_BOXES(M2);
    const bool closed = GetParam().answer == MessageAnswer::Yes;
    EXPECT_EQ(window->isVisible(), !closed);
    // On a No the open dialog has to survive along with the window; on a Yes both go.
    EXPECT_EQ(dialogShown(), !closed);
    EXPECT_EQ(program().rack.slotCount, 4);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestion,
                         ::testing::Values(ExitCase{"ExitYesCloses", false, MessageAnswer::Yes},
                                           ExitCase{"ExitNoKeepsRunning", false, MessageAnswer::No},
                                           ExitCase{"EndButtonYesCloses", true, MessageAnswer::Yes},
                                           ExitCase{"EndButtonNoKeepsRunning", true, MessageAnswer::No}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, ExitAfterAMoveAsksButAfterASaveDoesNot)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    action(*window, "Exit")->trigger();
    EXPECT_BOXES();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(FileCommands, DocumentCommandsWaitForARunningAdd)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    addByHand(4, 0);
    // The flag alone stands in for a running add. While it is set, the five commands below must do
    // nothing and say nothing, even with unsaved work in the rack.
    program().rack.addInProgress = true; // as while a picture travels
    boxes.clear();
    action(*window, "RackClear")->trigger();
    action(*window, "Open")->trigger();
    action(*window, "Save")->trigger();
    action(*window, "SaveAs")->trigger();
    action(*window, "Exit")->trigger();
    EXPECT_BOXES();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().rack.slotCount, 5);
    EXPECT_TRUE(program().rack.modified);
    EXPECT_EQ(readBytes(dir / "rack1.rmf"), std::string(header) + "4\r\n44\r\n0,4\r\n2,2\r\n5,1\r\n7,3\r\n");
    // Reset by hand, as no real add is running that would clear it before the window is torn down.
    program().rack.addInProgress = false;
}

// ---- Saving keeps the file the user means --------------------------------------------------

namespace
{
// What can be seen of a name without opening it, and the bytes of a regular file.
struct Seen
{
    mode_t mode = 0;
    // Shows whether the name still leads to the same file: a replacement with equal bytes would
    // have another inode while both exist.
    ino_t inode = 0;
    std::string bytes;
    bool operator==(const Seen&) const = default;
};

Seen seen(const fs::path& path)
{
    // The empty braces set the structure to zero, so it has defined content even if the call below
    // fails. lstat does not follow links, so a link is seen as the link itself.
    struct stat st
    {
    };
    ::lstat(path.c_str(), &st);
    // The content is read for regular files only. Opening a pipe that nobody writes to would
    // block.
    return Seen{st.st_mode, st.st_ino, S_ISREG(st.st_mode) ? readBytes(path) : std::string()};
}

// Puts something at path; false when this machine cannot.
struct RefusedName
{
    const char* name;
    bool (*make)(const fs::path& path);
    // Points to one of the constants above; the test compares the shown box with it.
    const Message* refusal;
};

bool makeReadOnly(const fs::path& path)
{
    writeBytes(path, "someone else's rack");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return true;
}

class SaveRefusedName : public FileCommands, public ::testing::WithParamInterface<RefusedName>
{
};
} // namespace

TEST_P(SaveRefusedName, ByFileSaveAndByTheDialogWithoutChangingAnything)
{
    const fs::path thing = dir / "thing.rmf";
    buildRack();
    // Saves normally first, so that thing.rmf becomes the current file. File > Save will then go
    // to that name without a dialog.
    saveThroughDialog(path("thing.rmf").c_str());
    ASSERT_EQ(program().currentFileName, path("thing.rmf"));

    // The name now stands for something else; File > Save meets it.
    fs::remove(thing);
    // Making a device node, for example, usually needs privileges that a test run lacks; the case
    // is then skipped and not failed.
    if (!GetParam().make(thing))
        GTEST_SKIP() << "this machine cannot make it";
    // Takes two looks: at the name itself, which may be a link, and at what it finally leads to.
    // Both must be unchanged at the end.
    const Seen before = seen(thing);
    const Seen beforeEnd = seen(fs::canonical(thing));
    addByHand(4, 0);
    boxes.clear();
    ::alarm(20); // opening a pipe would wait for ever: end the test instead
    action(*window, "Save")->trigger();
    EXPECT_BOXES(*GetParam().refusal);
    EXPECT_TRUE(program().rack.modified);
    EXPECT_EQ(program().currentFileName, path("thing.rmf"));

    // Save As onto it from another file: asked about (it exists), refused, nothing changes.
    saveThroughDialog(path("rack1.rmf").c_str());
    openThroughDialog("rack1.rmf");
    addByHand(4, 0);
    boxes.clear();
    answers = {MessageAnswer::Yes};
    saveThroughDialog(path("thing.rmf").c_str());
    ::alarm(0);
    // The name exists, so the replace question comes first. The Yes does not override the refusal.
    EXPECT_BOXES(replaceQuestion, *GetParam().refusal);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(program().rack.modified);
    // A refused target does not become the current file, unlike a target whose write failed.
    EXPECT_EQ(program().currentFileName, path("rack1.rmf"));
    EXPECT_EQ(control<QLabel>(*window, "SSPanel1")->text().toStdString(), path("rack1.rmf"));
    EXPECT_TRUE(seen(thing) == before);
    EXPECT_TRUE(seen(fs::canonical(thing)) == beforeEnd);

    // The work is still unsaved.
    boxes.clear();
    answers = {MessageAnswer::No};
    action(*window, "Exit")->trigger();
    EXPECT_BOXES(M2);
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveRefusedName,
    ::testing::Values(RefusedName{"Fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, &notAFile},
                      RefusedName{"LinkToAFifo",
                                  [](const fs::path& p)
                                  {
                                      // The link text is relative and is resolved from the folder
                                      // of the link, so the pipe has to be made in that same
                                      // folder. The link may be created before its target exists.
                                      fs::create_symlink("pipe", p);
                                      return ::mkfifo((p.parent_path() / "pipe").c_str(), 0644) == 0;
                                  },
                                  &notAFile},
                      RefusedName{"CharacterDevice",
                                  // a node of our own, with the number of /dev/null
                                  [](const fs::path& p)
                                  { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
                                  &notAFile},
                      RefusedName{"Directory",
                                  [](const fs::path& p)
                                  {
                                      fs::create_directory(p);
                                      return true;
                                  },
                                  &notAFile},
                      RefusedName{"ReadOnlyFile", makeReadOnly, &readOnly},
                      RefusedName{"LinkToAReadOnlyFile",
                                  [](const fs::path& p)
                                  {
                                      // The read-only file is reached through the link, so the
                                      // test shows that the target's permissions count and not
                                      // those of the link.
                                      fs::create_symlink("locked", p);
                                      return makeReadOnly(p.parent_path() / "locked");
                                  },
                                  &readOnly}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, SaveAsOntoALinkAsksAndWritesTheFileItNames)
{
    buildRack();
    fs::create_directory(dir / "racks");
    fs::create_symlink("racks/real.rmf", dir / "link.rmf"); // to nothing yet
    const std::string bytes = std::string(header) + "4\r\n44\r\n0,4\r\n2,2\r\n5,1\r\n7,3\r\n";

    answers = {MessageAnswer::Yes};
    saveThroughDialog(path("link.rmf").c_str());
    // The link leads to nothing yet, but the name itself is taken, and that is enough for the
    // question.
    EXPECT_BOXES(replaceQuestion);
    EXPECT_FALSE(dialogShown());
    // The save has to go through the link and create the file in `racks`. Replacing the name
    // itself would turn the link into a plain file and leave real.rmf missing.
    EXPECT_TRUE(fs::is_symlink(dir / "link.rmf"));
    EXPECT_EQ(readBytes(dir / "racks" / "real.rmf"), bytes);
    EXPECT_FALSE(program().rack.modified);
    EXPECT_EQ(program().currentFileName, path("link.rmf"));

    // Now that it names a file, File > Save writes that file again, and the link stays.
    fs::remove(dir / "racks" / "real.rmf");
    boxes.clear();
    action(*window, "Save")->trigger();
    EXPECT_BOXES();
    EXPECT_TRUE(fs::is_symlink(dir / "link.rmf"));
    EXPECT_EQ(readBytes(dir / "racks" / "real.rmf"), bytes);
}

TEST_F(FileCommands, FailedSaveOfAHardLinkedFilePutsTheOldBytesBack)
{
    buildRack();
    const std::string old = std::string(header) + "1\r\n24\r\n7,0\r\n";
    writeBytes(dir / "keep.rmf", old);
    // Both names now lead to one file, so whatever a save does to the content of keep.rmf shows
    // under twin.rmf as well.
    fs::create_hard_link(dir / "keep.rmf", dir / "twin.rmf");
    hooks().writeFault = [](WriteStep step) { return step == WriteStep::Write; };
    answers = {MessageAnswer::Yes};
    saveThroughDialog(path("keep.rmf").c_str());
    EXPECT_BOXES(replaceQuestion, dialogSaveError);
    EXPECT_EQ(readBytes(dir / "keep.rmf"), old);
    // The second name has no copy of its own, so the old bytes must be back in the shared file
    // itself after the failure.
    EXPECT_EQ(readBytes(dir / "twin.rmf"), old);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(program().rack.modified);

    boxes.clear();
    action(*window, "Save")->trigger();
    EXPECT_BOXES(M4);
    EXPECT_EQ(readBytes(dir / "twin.rmf"), old);
    EXPECT_TRUE(program().rack.modified);

    // Once the disk works, the save reaches both names: the links were kept.
    hooks().writeFault = {};
    boxes.clear();
    action(*window, "Save")->trigger();
    EXPECT_BOXES();
    EXPECT_EQ(readBytes(dir / "twin.rmf"), std::string(header) + "4\r\n44\r\n0,4\r\n2,2\r\n5,1\r\n7,3\r\n");
    // Had the save put a new file in place of keep.rmf, the count would have dropped to 1 and
    // twin.rmf would hold the old rack.
    EXPECT_EQ(fs::hard_link_count(dir / "keep.rmf"), 2u);
    EXPECT_FALSE(program().rack.modified);
}

// ---- Unsaved work after deleting and moving ------------------------------------------------

namespace
{
// An edit of one item by a button. `changes` tells whether the rack differs afterwards, and so
// whether leaving the program must ask.
struct EditCase
{
    const char* name;
    int selected;       // of the four items built
    const char* button; // its name
    bool changes;
};

class ExitAfterAnEdit : public FileCommands, public ::testing::WithParamInterface<EditCase>
{
};
} // namespace

TEST_P(ExitAfterAnEdit, AsksWhenTheEditChangedTheRack)
{
    buildRack();
    saveThroughDialog(path("rack1.rmf").c_str());
    // The save has to leave a clean state, or the check after the edit would prove nothing.
    ASSERT_FALSE(program().rack.modified);
    QTest::mouseClick(rackPicture(*window, GetParam().selected), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(*window, GetParam().button), Qt::LeftButton);
    EXPECT_EQ(program().rack.modified, GetParam().changes);

    if (GetParam().changes)
    {
        answers = {MessageAnswer::No};
        action(*window, "Exit")->trigger();
        EXPECT_BOXES(M2);
        EXPECT_TRUE(window->isVisible());
        // Saved, it ends without a question, and the file holds the rack as edited.
        action(*window, "Save")->trigger();
        // Compares with the text made from the current rack, so one check serves each kind of
        // edit. It relies on other tests that spell out the format.
        EXPECT_EQ(readBytes(dir / "rack1.rmf"), rackFileText(program().rack));
        boxes.clear();
    }
    // Reached with nothing unsaved in both cases: either the edit changed nothing or the rack has
    // just been saved.
    action(*window, "Exit")->trigger();
    EXPECT_BOXES();
    EXPECT_FALSE(window->isVisible());
}

// Of the four items slot 0 is the lowest and slot 3 the top. Moving the top one up or the lowest
// one down has no effect and must not mark the rack as modified.
INSTANTIATE_TEST_SUITE_P(Edits, ExitAfterAnEdit,
                         ::testing::Values(EditCase{"DeleteTheBottomItem", 0, "DeleteButton", true},
                                           EditCase{"DeleteTheTopItem", 3, "DeleteButton", true},
                                           EditCase{"MoveUp", 1, "MoveUpButton", true},
                                           EditCase{"MoveDown", 2, "MoveDnButton", true},
                                           EditCase{"MoveUpOfTheTopItem", 3, "MoveUpButton", false},
                                           EditCase{"MoveDownOfTheBottomItem", 0, "MoveDnButton", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The dialog's keys ---------------------------------------------------------------------

TEST_F(FileCommands, KeysInTheFileListSetTheNameAsAClickDoes)
{
    // The three files differ in item count or rack size. At the end, two items in a 24U rack can
    // only come from b.rmf.
    writeBytes(dir / "a.rmf", std::string(header) + "1\r\n24\r\n7,0\r\n");
    writeBytes(dir / "b.rmf", std::string(header) + "2\r\n24\r\n7,1\r\n4,0\r\n");
    writeBytes(dir / "c.rmf", std::string(header) + "1\r\n44\r\n0,0\r\n");
    action(*window, "Open")->trigger();
    FileList* list = dialog()->FilList;
    list->setFocus();
    // Reads the name box anew at each call, so the checks after each key see the current text.
    const auto name = [this] { return dialog()->text1->text().toStdString(); };

    QTest::keyClick(list, Qt::Key_Down); // from no highlight to the first file
    EXPECT_EQ(name(), path("a.rmf"));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(name(), path("c.rmf"));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(name(), path("b.rmf"));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("b.rmf"));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(name(), path("a.rmf"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(name(), path("b.rmf"));

    // Open opens the highlighted file; Enter in the name box is the Open button.
    QTest::keyClick(dialog()->text1, Qt::Key_Return);
    EXPECT_BOXES();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().currentFileName, path("b.rmf"));
    EXPECT_EQ(program().rack.slotCount, 2);
    EXPECT_EQ(program().rack.rackSizeU, 24);
}

// The file list entered by Tab, as a keyboard user does: no file is highlighted until a key puts
// the highlight on one, so the first Down, Up or Home lands on the first file, the only one too,
// and sets the name box.
namespace
{
struct FirstKeyCase
{
    const char* name;
    std::vector<const char*> files;
    Qt::Key key;
    const char* lands;
};

// The test framework finds this function by the argument's type and prints the case name in place
// of a dump of the structure's bytes.
void PrintTo(const FirstKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class FirstKeyInTheFileList : public FileCommands, public ::testing::WithParamInterface<FirstKeyCase>
{
};
} // namespace

TEST_P(FirstKeyInTheFileList, LandsOnTheFirstFileAndSetsTheName)
{
    for (const char* file : GetParam().files)
        writeBytes(dir / file, std::string(header) + "1\r\n24\r\n7,0\r\n");
    action(*window, "Open")->trigger();
    SAVINGFIL* d = dialog();
    d->activateWindow();
    // The keyboard focus takes effect only in the active window, and activation comes from the
    // window system with a delay, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
    // The directory list stands just before the file list in the tab order, so a single Tab leads
    // into it.
    d->DirList->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d->DirList, Qt::Key_Tab);
    ASSERT_TRUE(d->FilList->hasFocus());
    EXPECT_EQ(d->FilList->currentItem(), nullptr) << "no file is highlighted before a key";

    QTest::keyClick(d->FilList, GetParam().key);
    ASSERT_NE(d->FilList->currentItem(), nullptr);
    EXPECT_EQ(d->FilList->currentItem()->text().toStdString(), GetParam().lands);
    EXPECT_TRUE(d->FilList->currentItem()->isSelected());
    EXPECT_EQ(d->text1->text().toStdString(), path(GetParam().lands));
}

// Up also lands on the first file, as there is no highlight to move up from. End is the one key
// here that goes to the last file. The lists with one file matter because no other entry could be
// visited first to make the highlight change.
INSTANTIATE_TEST_SUITE_P(
    Keys, FirstKeyInTheFileList,
    ::testing::Values(FirstKeyCase{"DownOfThree", {"a.rmf", "b.rmf", "c.rmf"}, Qt::Key_Down, "a.rmf"},
                      FirstKeyCase{"UpOfThree", {"a.rmf", "b.rmf", "c.rmf"}, Qt::Key_Up, "a.rmf"},
                      FirstKeyCase{"EndOfThree", {"a.rmf", "b.rmf", "c.rmf"}, Qt::Key_End, "c.rmf"},
                      FirstKeyCase{"DownOnTheOnlyFile", {"only.rmf"}, Qt::Key_Down, "only.rmf"},
                      FirstKeyCase{"UpOnTheOnlyFile", {"only.rmf"}, Qt::Key_Up, "only.rmf"},
                      FirstKeyCase{"HomeOnTheOnlyFile", {"only.rmf"}, Qt::Key_Home, "only.rmf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, EnterInTheFileListOpensTheHighlightedFile)
{
    writeBytes(dir / "a.rmf", std::string(header) + "1\r\n24\r\n7,0\r\n");
    writeBytes(dir / "b.rmf", std::string(header) + "2\r\n44\r\n7,1\r\n4,0\r\n");
    action(*window, "Open")->trigger();
    FileList* list = dialog()->FilList;
    list->setFocus();

    // Without a highlighted file Enter does nothing.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(dialog()->text1->text().toStdString(), path("untitled.rmf"));

    // Two presses: the first puts the highlight on a.rmf, the second moves it to b.rmf.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    // The name box edited after the highlight moved: Enter takes the highlighted file.
    dialog()->text1->setText(QString::fromStdString(path("a.rmf")));
    QTest::keyClick(list, Qt::Key_Enter); // the keypad's
    EXPECT_BOXES();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(program().currentFileName, path("b.rmf"));
    EXPECT_EQ(program().rack.slotCount, 2);
    EXPECT_EQ(program().rack.rackSizeU, 44);
}

TEST_F(FileCommands, EnterInTheNameBoxIsTheSaveButton)
{
    buildRack();
    action(*window, "SaveAs")->trigger();
    dialog()->text1->clear();
    // The refused name shows that Enter runs the same checks as the Save button and leaves the
    // dialog open for another try.
    QTest::keyClicks(dialog()->text1, QString::fromStdString(path("bad_name.rmf")));
    QTest::keyClick(dialog()->text1, Qt::Key_Enter); // the keypad's
    EXPECT_BOXES(invalidName);
    EXPECT_TRUE(dialogShown());

    boxes.clear();
    dialog()->text1->clear();
    QTest::keyClicks(dialog()->text1, QString::fromStdString(path("rack1.rmf")));
    QTest::keyClick(dialog()->text1, Qt::Key_Return);
    EXPECT_BOXES();
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(readBytes(dir / "rack1.rmf"), rackFileText(program().rack));
    EXPECT_FALSE(program().rack.modified);
}

namespace
{
// The mode of the dialog and the control that gets the key. Lists and buttons handle keys
// themselves, so Escape has to be tried from each of them.
struct EscapeCase
{
    const char* name;
    bool saveMode;
    const char* focus; // objectName of the control that has the keyboard focus
};

class EscapeInTheDialog : public FileCommands, public ::testing::WithParamInterface<EscapeCase>
{
};
} // namespace

TEST_P(EscapeInTheDialog, IsCancel)
{
    if (GetParam().saveMode)
    {
        // Without items Save As would not show the dialog.
        buildRack();
        action(*window, "SaveAs")->trigger();
    }
    else
        action(*window, "Open")->trigger();
    ASSERT_TRUE(dialogShown());
    auto* control = dialog()->findChild<QWidget*>(QString::fromLatin1(GetParam().focus));
    ASSERT_NE(control, nullptr);
    QTest::keyClick(control, Qt::Key_Escape);
    EXPECT_FALSE(dialogShown());
    EXPECT_BOXES();
    EXPECT_FALSE(fs::exists(dir / "untitled.rmf"));
    // Cancel in save mode keeps the four items. In open mode the rack was empty from the start.
    EXPECT_EQ(program().rack.slotCount, GetParam().saveMode ? 4 : 0);
    EXPECT_EQ(program().currentFileName, "");
}

INSTANTIATE_TEST_SUITE_P(Controls, EscapeInTheDialog,
                         ::testing::Values(EscapeCase{"OpenModeNameBox", false, "text1"},
                                           EscapeCase{"OpenModeFileList", false, "FilList"},
                                           EscapeCase{"OpenModeDirectoryList", false, "DirList"},
                                           EscapeCase{"OpenModeDriveList", false, "DrvList"},
                                           EscapeCase{"SaveModeNameBox", true, "text1"},
                                           EscapeCase{"SaveModeDirectoryList", true, "DirList"},
                                           EscapeCase{"SaveModeSaveButton", true, "SaveButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A read replays the stored models through the same action as the model arrow and the Right key,
// and sets Instant Move for the replay through its menu entry's action.
TEST_F(FileCommands, ReplayTriggersTheActionsOfTheArrowAndOfInstantMove)
{
    writeBytes(dir / "models.rmf", "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n2\r\n44\r\n0,3\r\n7,2\r\n");
    QAction* nextModel = action(*window, "nextModel");
    ASSERT_NE(nextModel, nullptr);
    QSignalSpy steps(nextModel, &QAction::triggered);
    QSignalSpy instant(action(*window, "instant"), &QAction::triggered);
    openThroughDialog("models.rmf");
    EXPECT_BOXES();
    ASSERT_EQ(program().rack.slotCount, 2);
    EXPECT_EQ(program().rack.slots[0].subItem, 3);
    EXPECT_EQ(program().rack.slots[1].subItem, 2);
    // A new window starts on model 0 of each type, so the record 0,3 needs three steps and 7,2
    // needs two, five in all.
    EXPECT_EQ(steps.count(), 3 + 2);
    EXPECT_EQ(instant.count(), 2) << "on for the replay, and off again";
    EXPECT_FALSE(program().options.instantMove);
}

// A read chooses the size and, per record, the type and the add through the same actions as a
// click on the size option, a click on the pool picture and a double-click on it.
TEST_F(FileCommands, ReplayTriggersTheActionsOfTheSizeAndOfThePoolPictures)
{
    // The type 2 comes twice with another type between, so it has to be chosen again for the third
    // record. That gives two choices and two adds for it and one each for type 7.
    writeBytes(dir / "types.rmf", "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n3\r\n24\r\n2,0\r\n7,1\r\n2,1\r\n");
    QSignalSpy size(action(*window, "choose24U"), &QAction::triggered);
    QSignalSpy otherSize(action(*window, "choose44U"), &QAction::triggered);
    QSignalSpy chooseUps(chooseTypeAction(*window, Ups), &QAction::triggered);
    QSignalSpy chooseFiller(chooseTypeAction(*window, Filler), &QAction::triggered);
    QSignalSpy addUps(addTypeAction(*window, Ups), &QAction::triggered);
    QSignalSpy addFiller(addTypeAction(*window, Filler), &QAction::triggered);
    openThroughDialog("types.rmf");
    EXPECT_BOXES();
    ASSERT_EQ(program().rack.slotCount, 3);
    EXPECT_EQ(program().rack.rackSizeU, 24);
    EXPECT_TRUE(control<QRadioButton>(*window, "Rack24")->isChecked());
    EXPECT_EQ(size.count(), 1);
    // The other size must not be triggered even in passing, as the first choice locks it until
    // Clear Rack.
    EXPECT_EQ(otherSize.count(), 0);
    EXPECT_EQ(chooseUps.count(), 2);
    EXPECT_EQ(chooseFiller.count(), 1);
    EXPECT_EQ(addUps.count(), 2);
    EXPECT_EQ(addFiller.count(), 1);
}
