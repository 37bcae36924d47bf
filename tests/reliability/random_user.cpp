/*
 * Drives the real main window through a seeded random session and stops at the first thing that
 * does not match its prediction. In each round run() gets a weighted list from possibleActions(),
 * draws one action, runs it and then lets check() compare the rack model with the pictures, totals
 * and labels. Message boxes reach answer() through a hook, which stores the box and its reply so
 * that the running action can look up what was asked. Some state outlives a round: totals says
 * what the total fields must show next, and filesWritten holds the bytes of saved racks by file
 * name.
 */
#include "random_user.h"

#include "catalog/program.h"
#include "core/catalog/numbers.h"
#include "core/files/rackfile.h"
#include "editing/stackstate.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "reports/reportcommands.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

// Qt's keyword macro of this name would swallow the rack model's field `slots`.
#undef slots

namespace fs = std::filesystem;

namespace
{
// The texts of boxes that only an error shows; the random user's own files never cause one.
const char* const errorTexts[] = {
    "Encountered an error",
    "Encountered an Error",
    "error occurred",
    "Error Occurred",
    " Can NOT open file or saved file has wrong format",
    "The file you are trying to open has an invalid format",
};

// These texts are compared whole with the text of a shown box, so the double spaces and the
// spelling are part of what is expected. Correcting a letter here without changing the program
// makes answerTo() report that the box was not shown.
const char* const unsavedClearText = "Your rack contains unsaved work.  Are you sure you want to clear it?";
const char* const unsavedExitText =
    "Your rack contains unsaved work.  Are you sure you want to exit and lose your work?";
const char* const replaceText = "The file specified already exist do you want to reolace it?";
const char* const invalidNameText = "Invalid file name, file name should have 3 letters extension";
const char* const missingFileText = "The file you're trying to open does not exist; Try again";
const char* const emptySaveText = "The Rack is empty; Nothing to save";

// Rack files of other programs and broken ones, put in the folder for Open to find.
const char* const hostileSeeds[] = {
    "other-version.rmf",
    "foreign-product.rmf",
    "twenty-two-records.rmf",
    "no-room.rmf",
    "rack-size-30.rmf",
    "type-out-of-range.rmf",
    "subitem-missing.rmf",
    "count-above-records.rmf",
    "valid-full-rack-fillers.rmf",
    "twenty-one-records.rmf",
};

// Names the user types into the file-name box: mostly valid, some the dialog must refuse.
const char* const saveNames[] = {"rack1.rmf",    "rack2.rmf",   "rack3.rmf", "BIGRACK.RMF",   "A.RMF",
                                 "ABCDEFGH.xyz", "my_rack.rmf", "rack.rm",   "ninechars.rmf", "two.dots.rmf"};

// A file that cannot be opened gives an empty string instead of an error, so callers that compare
// bytes see a mismatch, not an exception.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares without regard to ASCII case, so that saving BIGRACK.RMF counts as hitting an existing
// bigrack.rmf.
bool sameText(std::string a, std::string b)
{
    auto lower = [](std::string s)
    {
        // The cast keeps bytes above 127 from reaching tolower as negative values, which would be
        // undefined behaviour.
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(std::move(a)) == lower(std::move(b));
}

bool validName(const std::string& name)
{
    // 1 to 8 letters or digits, a point, exactly 3 letters or digits.
    const auto dot = name.find('.');
    // The npos test must come first, since the subtraction means nothing without a point. For
    // rack.rm the point is at 4 and 7 - 4 - 1 = 2, so it is refused; ninechars.rmf has its point
    // at 9 and fails the upper limit; two.dots.rmf is measured from its first point, 12 - 3 - 1 =
    // 8, and is refused too.
    if (dot == std::string::npos || dot < 1 || dot > 8 || name.size() - dot - 1 != 3)
        return false;
    // Catches what the lengths let through: my_rack.rmf has its point at 7 and three characters
    // after it, but the underscore is neither a letter nor a digit.
    for (size_t i = 0; i < name.size(); ++i)
        if (i != dot && !std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// The document and report commands join the session once their subsystems are in the program.
#if __has_include("files/filecommands.h")
constexpr bool haveFileCommands = true;
#else
constexpr bool haveFileCommands = false;
#endif
#if __has_include("reports/reportcommands.h")
constexpr bool haveReportCommands = true;
#else
constexpr bool haveReportCommands = false;
#endif

// The height of an item picture right after an add, by the rack picture's table.
int addedHeight(int t, int s)
{
    switch (t)
    {
    case Server:
    case MonitorAlcove:
        return 700;
    case StorageDrawer:
        return s == 0 ? 590 : 410;
    case Ups:
        return s <= 1 ? 430 : 230;
    case KeyboardTray:
    case SwitchBox:
        return 70;
    case DatDrawer:
        return 250;
    case Filler:
        return s == 0 ? 700 : s == 1 ? 250 : s == 2 ? 160 : 70;
    }
    // No picture has a negative height, so a type outside the table cannot pass the after-add size
    // test in rackPictureProblem().
    return -1;
}

// Gives one line for the history and the failure texts, for example "24U [6,0 3,1] sel 1
// modified": type and sub-item of the slots from the bottom up, then the selection.
std::string describe(const RackState& r)
{
    std::ostringstream out;
    out << r.rackSizeU << "U [";
    for (int i = 0; i < r.slotCount; ++i)
        out << (i ? " " : "") << r.slots[i].itemType << "," << r.slots[i].subItem;
    out << "] sel " << r.selectedSlot << (r.modified ? " modified" : "");
    return out.str();
}

// Compares the rack choice and the filled slots. Selection and the modified flag are left out on
// purpose for the callers, which check them separately, and whatever remains in slots past
// slotCount does not count as a difference.
bool sameSlots(const RackState& a, const RackState& b)
{
    if (a.slotCount != b.slotCount || a.rackSizeU != b.rackSizeU || a.rackChosen != b.rackChosen)
        return false;
    for (int i = 0; i < a.slotCount; ++i)
        if (a.slots[i].itemType != b.slots[i].itemType || a.slots[i].subItem != b.slots[i].subItem)
            return false;
    return true;
}

// Posts the press and release instead of sending them, so they wait in the event queue until the
// program next processes events, which can be in the middle of an animated add. The queue takes
// ownership of both events. The release carries NoButton as its button state because that state
// describes the buttons after the event.
void postClick(QWidget* target)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    const QPointF global = target->mapToGlobal(at);
    QCoreApplication::postEvent(
        target, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        target, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}
// Whether the program reads these bytes as a rack file and replays every record of it.
bool readsAsARack(const std::string& bytes)
{
    // A file that parses is not yet enough: one record that cannot be replayed against the current
    // catalog makes the answer false. File > Save uses this to decide whether the program may
    // write over its current file.
    const RackFileContents contents = parseRackFile(bytes);
    if (contents.status != ReadStatus::Ok)
        return false;
    for (int i = 0; i < contents.count; ++i)
        if (checkRecord(program().catalog, contents.fileRecords[size_t(i)]) != RecordCheck::Replayable)
            return false;
    return true;
}

} // namespace

// The set-up order matters: the old directory is remembered before the change, and the hooks are
// in place before the window is built, so a box shown as early as its construction already gets a
// scripted answer.
RandomUser::RandomUser(unsigned long seed, int instantOffPercent) : rng(seed), instantOffPercent(instantOffPercent)
{
    folder = std::make_unique<QTemporaryDir>();
    previousDirectory = QDir::currentPath().toStdString();
    // Makes the session folder the current directory, so that a bare name such as rack1.rmf typed
    // into the dialog still ends up inside it.
    QDir::setCurrent(folder->path());
    for (const char* seedName : hostileSeeds)
    {
        const fs::path from = fs::path(TIERWRIGHT_FUZZ_CORPUS) / seedName;
        std::error_code ec;
        // A seed that cannot be copied is passed over without a failure. openInDialog() looks on
        // the disk before it clicks, so it then expects the missing-file box for that name.
        fs::copy_file(from, fs::path(folder->path().toStdString()) / seedName, ec);
    }

    hooks().answer = [this](const Message& m) { return answer(m); };
    // No printer on this machine: Print Me offers a PDF, which the user saves or declines.
    hooks().defaultPrinter = [] { return QString(); };
    hooks().pdfFile = [this](QWidget*)
    {
        // The null name stands for the user declining the PDF, about three times in ten. Otherwise
        // the name is one of report0.pdf to report2.pdf, so later prints meet files that earlier
        // ones left.
        if (chance(30))
            return QString();
        return QString::fromStdString(pathOf("report" + std::to_string(pick(3)) + ".pdf"));
    };
    w = std::make_unique<RackMain>();
    w->show();
    // A failure recorded here makes run() end before its first action, since its loop goes on only
    // while failure is empty.
    if (!QTest::qWaitForWindowExposed(w.get()))
        fail("the main window was never shown");
    // Instant Move is on for most of the session; the animated add gets its share too.
    if (!chance(instantOffPercent))
        action(*w, "instant")->trigger();
}

RandomUser::~RandomUser()
{
    // The main window must go through its unique_ptr first. It is a top-level widget itself, so
    // the loop below would otherwise delete it and the pointer would delete it again.
    w.reset();
    for (QWidget* top : QApplication::topLevelWidgets())
        delete top;
    // The folder member is destroyed after this body has run, so the process has already left the
    // directory when it is removed.
    QDir::setCurrent(QString::fromStdString(previousDirectory));
}

// Runs inside the action that caused the box, before that action gets control back. Only Yes/No
// boxes draw a random number; any other box is answered Ok.
MessageAnswer RandomUser::answer(const Message& m)
{
    ++outcome.boxes;
    MessageAnswer a = MessageAnswer::Ok;
    if (m.buttons == MessageButtons::YesNo)
        a = chance(50) ? MessageAnswer::Yes : MessageAnswer::No;
    // Both lists grow together, so answers[i] belongs to boxesOfAction[i]. answerTo() depends on
    // this, and run() empties both before an action.
    boxesOfAction.push_back(m);
    answers.push_back(a);
    note("  box \"" + m.text.substr(0, 60) + "\" -> " +
         (a == MessageAnswer::Yes  ? "Yes"
          : a == MessageAnswer::No ? "No"
                                   : "OK"));
    return a;
}

// Keeps the first reason, since later mismatches are often just its consequences. An empty text
// changes nothing, which lets run() pass the result of check() straight in.
void RandomUser::fail(const std::string& why)
{
    if (failure.empty())
        failure = why;
}

void RandomUser::note(const std::string& what)
{
    // Holds the last 40 lines, boxes and queued commands included, so a long session still ends
    // with a short trace.
    history.push_back(what);
    while (history.size() > 40)
        history.pop_front();
}

std::string RandomUser::pathOf(const std::string& name) const
{
    return (fs::path(folder->path().toStdString()) / name).string();
}

// Looks the file dialog up afresh at each call, as it may come and go between actions. A dialog
// that exists but is hidden counts as none.
QWidget* RandomUser::dialog() const
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("SAVINGFIL") && top->isVisible())
            return top;
    return nullptr;
}

// Unlike dialog(), this also finds a hidden window, because the labels of the graphical report
// must follow the rack from the moment the window exists.
QWidget* RandomUser::graphReport() const
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("grForm"))
            return top;
    return nullptr;
}

// Returns the reply to the first box of this action with exactly this text. An empty result means
// the question was not asked, which callers must keep apart from the answer No.
std::optional<MessageAnswer> RandomUser::answerTo(const char* text) const
{
    for (size_t i = 0; i < boxesOfAction.size(); ++i)
        if (boxesOfAction[i].text == text)
            return answers[i];
    return std::nullopt;
}

// ---- Actions with predictions ----------------------------------------------------------------

void RandomUser::addFromPool(int t)
{
    Program& p = program();
    // The prediction needs a copy taken before the double-click, since the program changes its
    // rack in place. The reference named after further down reads that same live rack once the
    // click is done.
    const RackState before = p.rack;
    const int16_t s = shownSubItem(p.catalog, t);
    const AddCheck expected = checkAdd(before, p.catalog, t, s);
    QTest::mouseDClick(pool(*w, t), Qt::LeftButton);
    QCoreApplication::processEvents();
    const RackState& after = p.rack;
    if (expected == AddCheck::Ok)
    {
        ++outcome.adds;
        // A new item belongs at the old slotCount: with three items before, it must be in slots[3]
        // and the count must be 4.
        if (after.slotCount != before.slotCount + 1 || after.slots[before.slotCount].itemType != t ||
            after.slots[before.slotCount].subItem != s)
            fail("the add did not put " + std::to_string(t) + "," + std::to_string(s) + " on top: " + describe(after));
        if (!after.modified)
            fail("an add left modified false");
        if (!boxesOfAction.empty())
            fail("an add that fits asked \"" + boxesOfAction.front().text + "\"");
        totals = Totals::Shown;
        return;
    }
    // A refused add must leave the slots alone and show exactly one box. The expected totals stay
    // as they were, because nothing should have rewritten the fields.
    if (!sameSlots(before, after))
        fail("a refused add changed the rack: " + describe(after));
    // The text depends on which limit checkAdd() met. In the height message the space left is rack
    // size minus used height: a 44U rack with 41U filled has 3U available.
    std::string text;
    if (expected == AddCheck::Full)
        text = " Can NOT add more items !";
    else if (expected == AddCheck::NoRack)
        text = "You haven't selected a rack yet. Please select a Rack type (24U or 44U)";
    else
        text =
            "Your rack does not have enough free space to add this component.  The item you're attempting to add is " +
            signColumn(item(p.catalog, t, s).heightU) + "U's high, but you have only " +
            signColumn(before.rackSizeU - before.totalHeightU) +
            "U's available.  Please delete one or more components before adding this one.";
    if (boxesOfAction.size() != 1 || boxesOfAction[0].text != text)
        fail("the refused add did not ask exactly \"" + text + "\" (" + std::to_string(boxesOfAction.size()) +
             " boxes)");
}

// Tests an add while other input is waiting. Between one and three clicks and up to two menu
// commands are queued first, then the double-click starts the add, whose event processing may
// deliver them. Unlike addFromPool(), it does not compare the slots with a prediction.
void RandomUser::queueClicksThenAdd(int t)
{
    // Clicks that arrive while the picture travels: the add must finish untouched by them.
    std::vector<QWidget*> targets = {control<QPushButton>(*w, "DeleteButton"), control<QPushButton>(*w, "MoveUpButton"),
                                     control<QPushButton>(*w, "MoveDnButton"), pool(*w, pick(8))};
    // Only pictures of filled slots are targets, since the ones above them are hidden and a user
    // could not click them.
    for (int i = 0; i < program().rack.slotCount; ++i)
        targets.push_back(rackPicture(*w, i));
    const int n = 1 + pick(3);
    for (int i = 0; i < n; ++i)
    {
        QWidget* target = targets[pick(int(targets.size()))];
        note("  queued click on " + target->objectName().toStdString());
        postClick(target);
    }
    // Menu commands chosen while the picture travels.
    std::vector<std::pair<std::string, QAction*>> commands = {{"Clear Rack", action(*w, "RackClear")},
                                                              {"Report Rack", action(*w, "ReportRack")},
                                                              {"Save", action(*w, "Save")},
                                                              {"Save As", action(*w, "SaveAs")},
                                                              {"Open", action(*w, "Open")},
                                                              {"Metric Units", action(*w, "metric")},
                                                              {"Current at 120V", action(*w, "curr120")}};
    for (int i = pick(3); i > 0; --i)
    {
        const auto& [name, command] = commands[pick(int(commands.size()))];
        note("  queued " + name);
        // The queued connection makes the command run from the event loop and not at this point.
        // With the main window as context, Qt drops the call if the window is destroyed first.
        QMetaObject::invokeMethod(
            w.get(), [command] { command->trigger(); }, Qt::QueuedConnection);
    }
    // This is still the rack from before the queued input, because posting and queuing only fill
    // the event queue and nothing has processed it yet.
    const RackState before = program().rack;
    const int16_t s = shownSubItem(program().catalog, t);
    const AddCheck expected = checkAdd(before, program().catalog, t, s);
    QTest::mouseDClick(pool(*w, t), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The queued commands ran during the add or after it; which of them changed the rack is left to
    // the checks after the action, which hold either way.
    if (expected == AddCheck::Ok)
        ++outcome.adds;
    // With items in the rack the fields must show its totals. An empty rack may have been reached
    // in several ways, so AnyZero accepts blank fields, zeros or formatted zero totals.
    totals = program().rack.slotCount > 0 ? Totals::Shown : Totals::AnyZero;
}

void RandomUser::deleteSelected()
{
    const RackState before = program().rack;
    QTest::mouseClick(control<QPushButton>(*w, "DeleteButton"), Qt::LeftButton);
    const RackState& after = program().rack;
    // The selection is taken from the copy, as the click moves the live one. The three cases that
    // follow are an empty rack, a selection outside the filled slots and a real delete.
    const int s = before.selectedSlot;
    if (before.slotCount == 0)
    {
        if (boxesOfAction.size() != 1 || boxesOfAction[0].title != "Cannot delete this item")
            fail("Delete on an empty rack did not ask the empty-rack box once");
        return;
    }
    if (!boxesOfAction.empty())
        fail("Delete asked \"" + boxesOfAction[0].text + "\"");
    if (s < 0 || s >= before.slotCount)
    {
        if (!sameSlots(before, after) || after.modified != before.modified)
            fail("Delete with the selection past the end changed the rack");
        return;
    }
    // Builds the expected rack by closing the gap: deleting slot 1 of A, B, C moves C down to slot
    // 1 and leaves a count of 2.
    RackState expected = before;
    for (int i = s; i + 1 < before.slotCount; ++i)
        expected.slots[i] = before.slots[i + 1];
    expected.slotCount = int16_t(before.slotCount - 1);
    if (!sameSlots(expected, after))
        fail("Delete of slot " + std::to_string(s) + " gave " + describe(after) + " from " + describe(before));
    // The selection follows to the slot below, from 2 to 1 for example, and stays at 0 when the
    // bottom item was deleted.
    if (after.selectedSlot != (s > 0 ? s - 1 : 0))
        fail("Delete left the selection at " + std::to_string(after.selectedSlot));
    if (!after.modified)
        fail("Delete left modified false");
    totals = Totals::Shown;
}

void RandomUser::moveSelected(bool up)
{
    const RackState before = program().rack;
    QTest::mouseClick(up ? control<QPushButton>(*w, "MoveUpButton") : control<QPushButton>(*w, "MoveDnButton"),
                      Qt::LeftButton);
    const RackState& after = program().rack;
    const int s = before.selectedSlot;
    const int other = up ? s + 1 : s - 1;
    // Slot 0 is the bottom of the stack, so Up means a higher index. With four items, slot 3
    // cannot go up and slot 0 cannot go down, and a selection outside the items moves in neither
    // direction.
    const bool acts = up ? (s >= 0 && s < before.slotCount - 1) : (s > 0 && s < before.slotCount);
    RackState expected = before;
    if (acts)
        std::swap(expected.slots[s], expected.slots[other]);
    if (!sameSlots(expected, after))
        fail(std::string(up ? "Move Up" : "Move Down") + " gave " + describe(after) + " from " + describe(before));
    if (after.selectedSlot != (acts ? other : s))
        fail(std::string(up ? "Move Up" : "Move Down") + " left the selection at " +
             std::to_string(after.selectedSlot));
    // A move that acts must set modified; one that cannot act must leave the flag as it was, set
    // or not. Neither may show a box. The expected totals are untouched, since reordering changes
    // no sum.
    if (after.modified != (acts || before.modified) || !boxesOfAction.empty())
        fail(acts ? "a move left modified false or asked a box"
                  : "a move that could not act changed modified or asked a box");
}

void RandomUser::clearRack()
{
    const RackState before = program().rack;
    action(*w, "RackClear")->trigger();
    QCoreApplication::processEvents();
    const RackState& after = program().rack;
    bool cleared = true;
    if (before.modified)
    {
        const auto a = answerTo(unsavedClearText);
        if (!a)
            fail("Clear Rack with unsaved work did not ask");
        // A missing answer compares unequal to Yes, so after a question that was not asked the
        // code goes on as if the rack had been kept. The failure recorded above is the one that is
        // reported.
        cleared = a == MessageAnswer::Yes;
    }
    else if (!boxesOfAction.empty())
        fail("Clear Rack without unsaved work asked \"" + boxesOfAction[0].text + "\"");
    if (!cleared)
    {
        if (!sameSlots(before, after))
            fail("Clear Rack answered No changed the rack");
        return;
    }
    // Clearing resets more than the slots: the rack choice, the modified flag, the current file
    // name and the panel that shows it must go as well.
    if (after.slotCount != 0 || after.rackChosen || after.modified || !program().currentFileName.empty() ||
        !control<QLabel>(*w, "SSPanel1")->text().isEmpty())
        fail("Clear Rack left " + describe(after) + " file \"" + program().currentFileName + "\"");
    totals = Totals::Cleared;
}

// Needs a visible dialog in its save form, which possibleActions() makes sure of. The checks
// follow the order in which the program is expected to ask: replacing a file, then a bad name,
// then an empty rack.
void RandomUser::saveInDialog(const std::string& name)
{
    QWidget* d = dialog();
    auto* box = d->findChild<QLineEdit*>(QStringLiteral("text1"));
    auto* save = d->findChild<QPushButton*>(QStringLiteral("SaveButton"));
    const std::string path = pathOf(name);
    box->setText(QString::fromStdString(path));

    // The folder is searched before the click, because afterwards a newly saved file would look as
    // if it had been there already. Names are compared without case.
    bool exists = false;
    for (const auto& e : fs::directory_iterator(folder->path().toStdString()))
        exists = exists || (e.is_regular_file() && sameText(e.path().filename().string(), name));
    const RackState before = program().rack;
    // The expected bytes are made before the click as well, so they describe the rack the user
    // asked to save.
    const std::string bytes = rackFileText(before);
    QTest::mouseClick(save, Qt::LeftButton);
    QCoreApplication::processEvents();

    if (exists)
    {
        const auto a = answerTo(replaceText);
        if (!a)
            return fail("Save onto the existing " + name + " did not ask before replacing it");
        // After No there is nothing more to compare here: the name is not checked for validity and
        // no save is counted.
        if (*a == MessageAnswer::No)
            return;
    }
    if (!validName(name))
    {
        if (!answerTo(invalidNameText))
            fail("Save accepted the name " + name);
        return;
    }
    // Checked before the empty-rack case, because an accepted name must become the current file
    // even when there is nothing to write.
    if (program().currentFileName != path)
        fail("Save did not make " + path + " the current file");
    if (before.slotCount == 0)
    {
        if (!answerTo(emptySaveText))
            fail("Save of an empty rack did not say so");
        return;
    }
    ++outcome.saves;
    if (readAll(path) != bytes)
        fail("the saved " + name + " does not hold the rack " + describe(before));
    if (program().rack.modified)
        fail("a successful save left modified true");
    // Later opens of this name compare the loaded rack with these bytes, so they are recorded
    // after the checks on the saved file.
    filesWritten[name] = bytes;
}

void RandomUser::openInDialog(const std::string& name)
{
    QWidget* d = dialog();
    auto* box = d->findChild<QLineEdit*>(QStringLiteral("text1"));
    auto* open = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
    const std::string path = pathOf(name);
    box->setText(QString::fromStdString(path));
    const RackState before = program().rack;
    // A file counts as the user's own while the disk still holds the recorded bytes, since other
    // actions, such as odd names typed into the dialog, can write without recording. The count
    // test comes first because operator[] would add an empty entry for an unknown name.
    const bool ours = filesWritten.count(name) && readAll(path) == filesWritten[name];
    const bool exists = fs::is_regular_file(path);
    QTest::mouseClick(open, Qt::LeftButton);
    QCoreApplication::processEvents();
    ++outcome.opens;
    if (!exists)
    {
        if (!answerTo(missingFileText))
            fail("Open of the missing " + name + " did not say so");
        return;
    }
    // The rack was built on under the dialog: opening replaces it, asking first as Clear Rack does.
    if (before.rackChosen || before.slotCount > 0)
    {
        // A rack without unsaved work may be cleared without a question. The empty result then
        // differs from No, and the code goes on to expect a cleared rack.
        if (answerTo(unsavedClearText) == MessageAnswer::No)
        {
            if (!sameSlots(before, program().rack))
                fail("Open answered No to clearing the rack changed it");
            return;
        }
        totals = Totals::Cleared;
    }
    // Replaces the Cleared set just above when the file brought items in. If the open failed after
    // clearing, the rack is empty and the fields must still read 0.
    if (program().rack.slotCount > 0)
        totals = Totals::Shown;
    if (!ours)
        return; // a foreign or broken file: its own boxes; the checks after the action do the rest
    for (const Message& m : boxesOfAction)
        for (const char* e : errorTexts)
            if (m.text == e)
                fail("opening the program's own " + name + " asked \"" + m.text + "\"");
    {
        // The expected rack is filled directly from the parsed records and not through the
        // program's replay, so a mistake in the replay shows up as a difference. chooseRack() is
        // needed because sameSlots() compares the rack choice too.
        const RackFileContents contents = parseRackFile(filesWritten[name]);
        RackState expected;
        chooseRack(expected, contents.rackSize);
        for (int i = 0; i < contents.count; ++i)
            expected.slots[i] = contents.fileRecords[i];
        expected.slotCount = contents.count;
        if (!sameSlots(expected, program().rack))
            fail("opening " + name + " gave " + describe(program().rack) + ", not the rack saved in it");
    }
    if (program().rack.modified)
        fail("a successful open left modified true");
    // The model and the panel must both name the opened file, so one being updated without the
    // other is caught.
    if (program().currentFileName != path || control<QLabel>(*w, "SSPanel1")->text().toStdString() != path)
        fail("after opening " + name + " the current file is \"" + program().currentFileName + "\", the panel \"" +
             control<QLabel>(*w, "SSPanel1")->text().toStdString() + "\"");
}

// ---- The actions a user can take now ---------------------------------------------------------

std::vector<RandomUser::Action> RandomUser::possibleActions()
{
    // The list is rebuilt for each round because visibility, item count and options decide what is
    // offered. File names and most targets are drawn while it is built, so the action name in the
    // history says what was clicked. Actions that are not chosen use up random numbers too:
    // adding, removing or reordering one changes the session that a given seed produces.
    std::vector<Action> a;
    const RackState& rack = program().rack;

    const int t = pick(usedItemTypes);
    const std::string type = std::to_string(t);
    a.push_back({10, "click pool " + type, [this, t] { QTest::mouseClick(pool(*w, t), Qt::LeftButton); }});
    a.push_back({16, "double-click pool " + type, [this, t] { addFromPool(t); }});
    // Offered only with Instant Move off, since only then does a picture travel while queued input
    // waits.
    if (!program().options.instantMove)
        a.push_back({4, "queue clicks, then double-click pool " + type, [this, t] { queueClicksThenAdd(t); }});
    if (control<QPushButton>(*w, "MoreScrollRight")->isVisible() &&
        control<QPushButton>(*w, "MoreScrollRight")->isEnabled())
        a.push_back({6, "More Items right",
                     [this] { QTest::mouseClick(control<QPushButton>(*w, "MoreScrollRight"), Qt::LeftButton); }});
    if (control<QPushButton>(*w, "MoreScrollLeft")->isVisible() &&
        control<QPushButton>(*w, "MoreScrollLeft")->isEnabled())
        a.push_back({4, "More Items left",
                     [this] { QTest::mouseClick(control<QPushButton>(*w, "MoreScrollLeft"), Qt::LeftButton); }});
    if (rack.slotCount > 0)
    {
        // The index stays valid until it is used, because run() performs the chosen action before
        // anything else can change the rack.
        const int i = pick(rack.slotCount);
        a.push_back({12, "click rack picture " + std::to_string(i),
                     [this, i] { QTest::mouseClick(rackPicture(*w, i), Qt::LeftButton); }});
    }
    a.push_back({5, "Delete", [this] { deleteSelected(); }});
    a.push_back({5, "Move Up", [this] { moveSelected(true); }});
    a.push_back({5, "Move Down", [this] { moveSelected(false); }});
    a.push_back({3, "option No", [this] { QTest::mouseClick(control<QRadioButton>(*w, "NoRack"), Qt::LeftButton); }});
    a.push_back({4, "option 24U", [this] { QTest::mouseClick(control<QRadioButton>(*w, "Rack24"), Qt::LeftButton); }});
    a.push_back({4, "option 44U", [this] { QTest::mouseClick(control<QRadioButton>(*w, "Rack44"), Qt::LeftButton); }});

    a.push_back({1, "Options > Autoplace", [this] { action(*w, "autoplace")->trigger(); }});
    // Instant Move goes off now and then and mostly comes back on soon.
    a.push_back({program().options.instantMove ? std::max(1, instantOffPercent / 10) : 20, "Options > Instant Move",
                 [this] { action(*w, "instant")->trigger(); }});
    a.push_back({2, "Options > Metric Units",
                 [this]
                 {
                     action(*w, "metric")->trigger();
                     // Switching units rewrites the fields from the model, so even blank fields of
                     // a new session must now show formatted totals.
                     totals = Totals::Shown;
                 }});
    a.push_back({2, "Options > Current at 120V",
                 [this]
                 {
                     action(*w, "curr120")->trigger();
                     totals = Totals::Shown;
                 }});
    a.push_back({1, "type into an ID field",
                 [this]
                 {
                     QLineEdit* id = idField(*w, pick(4));
                     id->setFocus();
                     QTest::keyClicks(id, QStringLiteral("Cust %1").arg(pick(1000)));
                 }});

    for (QAction* help : {action(*w, "Basics"), action(*w, "whatU"), action(*w, "whatid"), action(*w, "contactKelvane"),
                          action(*w, "About")})
        if (help->isEnabled())
            a.push_back({1, "Help > " + help->objectName().toStdString(), [help] { help->trigger(); }});

    // The flag is an ordinary constant and not a preprocessor test, so the file actions are
    // compiled either way and are merely not offered when it is false.
    if (haveFileCommands)
        a.push_back({3, "Rack > Clear Rack", [this] { clearRack(); }});
    if (haveReportCommands)
        a.push_back({2, "Rack > Report Rack",
                     [this]
                     {
                         action(*w, "ReportRack")->trigger();
                         // Read once the command has returned, so the report must have emptied the
                         // message list by then.
                         if (program().messages.messageCount != 0)
                             fail("Report Rack left the message list filled");
                     }});
    if (haveFileCommands)
        a.push_back({4, "File > Open",
                     [this]
                     {
                         const RackState before = program().rack;
                         action(*w, "Open")->trigger();
                         // The question about unsaved work belongs to the menu command itself,
                         // before a file is chosen. openInDialog() allows for a second one, in
                         // case the rack was built up again under the dialog.
                         if (before.modified && !answerTo(unsavedClearText))
                             fail("File > Open with unsaved work did not ask");
                         if (program().rack.slotCount == 0 && !program().rack.rackChosen)
                             totals = Totals::Cleared;
                     }});
    if (haveFileCommands)
        a.push_back({3, "File > Save",
                     [this]
                     {
                         const RackState before = program().rack;
                         const std::string file = program().currentFileName;
                         // The bytes are read before the command, because they decide which
                         // behaviour is right: a current file that reads as a rack may be
                         // overwritten, while one that does not must stay as it is and bring up
                         // the Save dialog.
                         const std::string bytesBefore = file.empty() ? std::string() : readAll(file);
                         action(*w, "Save")->trigger();
                         if (!file.empty() && before.slotCount > 0 && !readsAsARack(bytesBefore))
                         {
                             // A file the program failed to read: asked for a name instead.
                             if (readAll(file) != bytesBefore)
                                 fail("File > Save wrote over " + file + ", which it had failed to read");
                             const QWidget* d = dialog();
                             if (d == nullptr || d->windowTitle() != QLatin1String("Save File"))
                                 fail("File > Save after a failed read of " + file + " showed no Save dialog");
                         }
                         else if (!file.empty() && before.slotCount > 0)
                         {
                             if (readAll(file) != rackFileText(before))
                                 fail("File > Save did not write the rack to " + file);
                             // filesWritten is keyed by the bare file name, so a file outside the
                             // session folder must not be entered; it would be taken for one of
                             // the same name inside.
                             if (fs::path(file).parent_path() == fs::path(folder->path().toStdString()))
                                 filesWritten[fs::path(file).filename().string()] = rackFileText(before);
                             ++outcome.saves;
                         }
                         if (before.slotCount == 0 && !answerTo(emptySaveText))
                             fail("File > Save of an empty rack did not say so");
                     }});
    if (haveFileCommands)
        a.push_back({3, "File > Save As",
                     [this]
                     {
                         // Counted before the command, so the expected box depends on the rack the
                         // user saw when choosing it.
                         const int items = program().rack.slotCount;
                         action(*w, "SaveAs")->trigger();
                         if (items == 0 && !answerTo(emptySaveText))
                             fail("File > Save As of an empty rack did not say so");
                     }});
    if (haveFileCommands)
        a.push_back({1, "File > Exit", [this] { exitAndCome(action(*w, "Exit")); }});
    // The null pointer tells exitAndCome() to press the window's own button instead of a menu
    // command, so both ways out get the same checks.
    if (haveFileCommands)
        a.push_back({1, "END", [this] { exitAndCome(nullptr); }});

    // The report windows' buttons.
    for (QWidget* top : QApplication::topLevelWidgets())
    {
        auto* report = qobject_cast<ReportForm*>(top);
        if (!report || !report->isVisible())
            continue;
        const std::string name = report->objectName().toStdString();
        a.push_back({1, "Print Me on " + name,
                     [this, report]
                     {
                         ++outcome.prints;
                         QTest::mouseClick(report->printmebutton, Qt::LeftButton);
                     }});
        a.push_back({1, "OK on " + name, [report] { QTest::mouseClick(report->okbutton, Qt::LeftButton); }});
    }

    if (QWidget* d = dialog())
    {
        auto* save = d->findChild<QPushButton*>(QStringLiteral("SaveButton"));
        auto* open = d->findChild<QPushButton*>(QStringLiteral("OKButton"));
        auto* cancel = d->findChild<QPushButton*>(QStringLiteral("CancelButton"));
        auto* files = d->findChild<QListWidget*>(QStringLiteral("FilList"));
        // One dialog serves saving and opening, and the visible button tells which form it is in.
        if (save && save->isVisible())
        {
            const std::string name = saveNames[pick(int(std::size(saveNames)))];
            a.push_back({14, "dialog: Save as " + name, [this, name] { saveInDialog(name); }});
        }
        if (open && open->isVisible())
        {
            std::vector<std::string> names;
            for (const auto& [name, bytes] : filesWritten)
                names.push_back(name);
            // Repeats raise the odds of a file whose contents can be checked in full. With two
            // saved files the list holds 2 + 3 own names, 10 seeds and the missing one, so an own
            // file comes up 5 times in 16 instead of 2 in 13. With none saved the loop must not
            // run, as there is nothing to pick from.
            for (int i = 0; i < 3 && !names.empty(); ++i)
                names.push_back(names[pick(int(names.size()))]); // the user's own files more often
            for (const char* seedName : hostileSeeds)
                names.push_back(seedName);
            names.push_back("missing.rmf");
            const std::string name = names[pick(int(names.size()))];
            a.push_back({14, "dialog: Open " + name, [this, name] { openInDialog(name); }});
        }
        if (files && files->isEnabled() && files->count() > 0)
        {
            const int row = pick(files->count());
            a.push_back({3, "dialog: click file " + files->item(row)->text().toStdString(),
                         [files, row]
                         {
                             // The row is looked up at click time and clicked at its centre. The
                             // click goes to the viewport because that is the widget that receives
                             // a list's mouse events, and visualItemRect() uses its coordinates.
                             QListWidgetItem* it = files->item(row);
                             QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                                               files->visualItemRect(it).center());
                         }});
        }
        if (cancel)
            a.push_back({3, "dialog: Cancel", [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); }});

        // Whatever a user can type into the file-name box, all of it inside the session's folder.
        auto* box = d->findChild<QLineEdit*>(QStringLiteral("text1"));
        // Takes the button that belongs to the form on show. The local name hides the helper
        // action() for the rest of this block, so menu commands cannot be fetched here.
        QPushButton* action = save && save->isVisible() ? save : open;
        if (box && action && action->isVisible())
        {
            const std::string dir = folder->path().toStdString();
            const std::string odd[] = {"",
                                       dir,
                                       dir + "/",
                                       dir + "/*.rmf",
                                       dir + "/rack?.rmf",
                                       dir + "/sub/../rack1.rmf",
                                       dir + "/missing/rack1.rmf",
                                       dir + "/" + std::string(300, 'r') + ".rmf",
                                       dir + "/r\u00e4ck.rmf",
                                       dir + "/rack1.rmf ",
                                       dir + "//rack1.rmf",
                                       "rack1.rmf",
                                       dir + "/.rmf",
                                       dir + "/rack1."};
            // The text can be long, so the action's name shows at most 80 characters of it, while
            // the box receives the full text. The action makes no prediction of its own and leaves
            // the judgement to the checks that follow it.
            const std::string text = odd[pick(int(std::size(odd)))];
            a.push_back({3,
                         "dialog: type \"" + text.substr(0, 80) + "\" and press " + action->objectName().toStdString(),
                         [box, action, text]
                         {
                             box->setText(QString::fromStdString(text));
                             QTest::mouseClick(action, Qt::LeftButton);
                         }});
        }
    }
    return a;
}

void RandomUser::exitAndCome(QAction* exit)
{
    // Read before leaving, since this decides whether a question is due. Without unsaved work the
    // exit must go through.
    const bool modified = program().rack.modified;
    if (exit)
        exit->trigger();
    else
        QTest::mouseClick(control<QPushButton>(*w, "Command1"), Qt::LeftButton);
    QCoreApplication::processEvents();
    bool allowed = !modified;
    if (modified)
    {
        const auto a = answerTo(unsavedExitText);
        if (!a)
            return fail("Exit with unsaved work did not ask");
        allowed = *a == MessageAnswer::Yes;
    }
    // Equality is the error here: the exit was allowed but the window is still visible, or it was
    // refused and the window is gone.
    if (allowed == w->isVisible())
        return fail(allowed ? "Exit did not close the main window" : "Exit answered No closed the main window");
    if (!allowed)
        return;
    // A window of its own (no parent) would keep the program running without its main window;
    // the others end with it.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->parentWidget())
            return fail("the window \"" + top->objectName().toStdString() + "\" stayed open after the program ended");
    // The user starts the program again: a fresh start, as after a real exit.
    note("  the program ends; the user starts it again");
    // The order is that of a real restart: the old window and the other top-level widgets go
    // first, then the program state is renewed, then a new window is built on it. The session
    // folder and filesWritten stay, so the user can open files from before the exit.
    w.reset();
    for (QWidget* top : QApplication::topLevelWidgets())
        delete top;
    FreshProgram::restart();
    w = std::make_unique<RackMain>();
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return fail("the main window was not shown again");
    if (!chance(instantOffPercent))
        action(*w, "instant")->trigger();
    // A new window has blank total fields, unlike a cleared one, which shows 0 in each.
    totals = Totals::Start;
}

// ---- Checks ----------------------------------------------------------------------------------

std::string RandomUser::check()
{
    const Program& p = program();
    const RackState& rack = p.rack;
    if (std::string broken = checkInvariants(rack, p.catalog); !broken.empty())
        return "rack model: " + broken;
    if (rack.addInProgress)
        return "an add is still in progress between actions";
    // isHidden() asks whether the widget itself was hidden, so the result does not depend on its
    // parent windows being on screen.
    if (!control<PictureBox>(*w, "movepic")->isHidden())
        return "the travelling picture is still shown";
    if (action(*w, "instant")->isChecked() != p.options.instantMove ||
        action(*w, "metric")->isChecked() != p.options.metricUnits ||
        action(*w, "curr120")->isChecked() != p.options.currentAt120V ||
        action(*w, "autoplace")->isChecked() != p.options.autoPlace)
        return "an Options check mark disagrees with its flag";

    // The rack size options.
    if (rack.rackChosen)
    {
        // Once a rack is chosen its option must be checked and the other two disabled, so the size
        // can be changed only after clearing.
        QRadioButton* chosen =
            rack.rackSizeU == 44 ? control<QRadioButton>(*w, "Rack44") : control<QRadioButton>(*w, "Rack24");
        QRadioButton* other =
            rack.rackSizeU == 44 ? control<QRadioButton>(*w, "Rack24") : control<QRadioButton>(*w, "Rack44");
        if (!chosen->isChecked() || other->isEnabled() || control<QRadioButton>(*w, "NoRack")->isEnabled())
            return "the rack options do not show the chosen " + std::to_string(rack.rackSizeU) + "U rack";
    }
    else if (!control<QRadioButton>(*w, "NoRack")->isEnabled() || !control<QRadioButton>(*w, "Rack24")->isEnabled() ||
             !control<QRadioButton>(*w, "Rack44")->isEnabled() || control<QRadioButton>(*w, "Rack24")->isChecked() ||
             control<QRadioButton>(*w, "Rack44")->isChecked())
        return "with no rack chosen a rack option is disabled or selected";

    if (std::string e = rackPictureProblem(*w); !e.empty())
        return e;
    if (std::string e = checkTotals(); !e.empty())
        return e;
    if (std::string e = checkLabels(); !e.empty())
        return e;
    return {};
}

// Uses only the window passed in and the program state, with nothing from RandomUser. Positions
// are in twips. It walks the stack from the bottom slot upwards and describes the first picture
// that is out of place, or returns an empty text.
std::string rackPictureProblem(RackMain& window)
{
    RackMain* w = &window;
    const Program& p = program();
    const RackState& rack = p.rack;
    if (!rack.rackChosen)
    {
        if (!control<PictureBox>(*w, "RackPic")->isHidden())
            return "the rack picture is shown with no rack chosen";
        for (int i = 0; i < maxItems; ++i)
            if (!rackPicture(*w, i)->isHidden())
                return "item picture " + std::to_string(i) + " is shown with no rack chosen";
        return {};
    }
    const bool big = rack.rackSizeU == 44;
    // The rack picture's place in the layout; a 24U rack stands lower by the difference of the images.
    const int drop =
        control<PictureBox>(*w, "Pic44URack")->twipHeight() - control<PictureBox>(*w, "Pic24URack")->twipHeight();
    const int rackLeft = 6150;
    const int rackTop = big ? 390 : 390 + drop;
    if (control<PictureBox>(*w, "RackPic")->isHidden() || control<PictureBox>(*w, "RackPic")->twipLeft() != rackLeft ||
        control<PictureBox>(*w, "RackPic")->twipTop() != rackTop ||
        control<PictureBox>(*w, "RackPic")->twipHeight() != (big ? 4215 : 2505))
        return "the rack picture is not the " + std::to_string(rack.rackSizeU) + "U rack in its place";
    const int stackLeft = rackLeft + (big ? 100 : 125);
    // The line on which the next picture must stand. In a 44U rack it starts at 390 + 3980 = 4370;
    // a first item 700 high has its top at 3670, and the gap of 20 puts the next bottom at 3650.
    int bottom = rackTop + (big ? 3980 : 2230);
    for (int i = 0; i < maxItems; ++i)
    {
        const PictureBox* pic = rackPicture(*w, i);
        const std::string which = "item picture " + std::to_string(i);
        if (i >= rack.slotCount)
        {
            if (!pic->isHidden())
                return which + " is shown above the " + std::to_string(rack.slotCount) + " items";
            continue;
        }
        if (pic->isHidden())
            return which + " is hidden";
        const RackSlot slot = rack.slots[i];
        const int added = addedHeight(slot.itemType, slot.subItem);
        // A picture may have the size it got when added or the one it gets from a move. For a 3U
        // item the second is 3 x 90 - 30 = 240. Height and width must fit the same case, 1015 wide
        // after an add and 1035 after a move, so a mixture is reported.
        const int moved = item(p.catalog, slot.itemType, slot.subItem).heightU * 90 - 30;
        // The rack picture's table gives a 3U UPS a 250-twip pool picture, the browser's rule (3U x 90
        // plus nothing) 270; either makes a consistent stack.
        const bool upsFromBrowserRule = slot.itemType == Ups && slot.subItem >= 2 && pic->twipHeight() == 250;
        const bool sizeAfterAdd = (pic->twipHeight() == added || upsFromBrowserRule) && pic->twipWidth() == 1015;
        const bool sizeAfterMove = pic->twipHeight() == moved && pic->twipWidth() == 1035;
        if (!sizeAfterAdd && !sizeAfterMove)
            return which + " is " + std::to_string(pic->twipWidth()) + " x " + std::to_string(pic->twipHeight()) +
                   ", which fits no size of item " + std::to_string(slot.itemType) + "," + std::to_string(slot.subItem);
        if (pic->twipLeft() != stackLeft || pic->twipTop() + pic->twipHeight() != bottom)
            return which + " is at " + std::to_string(pic->twipLeft()) + "," + std::to_string(pic->twipTop()) +
                   ", not with its bottom at " + std::to_string(bottom) + " and left at " + std::to_string(stackLeft);
        bottom = pic->twipTop() - 20;
        // A border on any other slot is an error, but a selected picture without one is accepted.
        if (pic->hasBorder() && i != rack.selectedSlot)
            return which + " has the highlight but the selection is " + std::to_string(rack.selectedSlot);
    }
    // After the loop bottom is where the next item would stand, or the floor of the rack if it is
    // empty. The program's own record must agree, or the next add would leave a gap or overlap.
    if (stackState().stackLeft != stackLeft || stackState().stackBaseline != bottom)
        return "the next item would go to " + std::to_string(stackState().stackLeft) + "," +
               std::to_string(stackState().stackBaseline) + ", not " + std::to_string(stackLeft) + "," +
               std::to_string(bottom);
    return {};
}

std::string RandomUser::checkTotals()
{
    // Formats the model's totals as the window should show them and compares the texts. The 240V
    // current is half the 120V figure, so 12 A becomes 6 A, and kilograms are pounds divided by
    // 2.2, so 220 lbs become 100 kg.
    const Program& p = program();
    const RackState& r = p.rack;
    const std::string amps =
        p.options.currentAt120V ? signColumn(r.totalAmps120) + " A@120V" : signColumn(r.totalAmps120 / 2.0) + " A@240V";
    const std::string heat = groupedNumber(r.totalHeatBtu) + " BTU/hr";
    const std::string height = signColumn(r.totalHeightU) + "U";
    const std::string weight =
        p.options.metricUnits ? fixedOne(r.totalWeightLbs / 2.2) + " kg" : signColumn(r.totalWeightLbs) + " lbs";
    // Both arrays list current, heat, height and weight in that order; they are compared position
    // by position, so a change to one needs the same change to the other.
    const std::string shown[4] = {control<QLineEdit>(*w, "AmpsTextTot")->text().toStdString(),
                                  control<QLineEdit>(*w, "BtusTextTot")->text().toStdString(),
                                  control<QLineEdit>(*w, "HeightTextTot")->text().toStdString(),
                                  control<QLineEdit>(*w, "WeightTextTot")->text().toStdString()};
    const std::string wanted[4] = {amps, heat, height, weight};
    const bool asTotals = std::equal(std::begin(shown), std::end(shown), std::begin(wanted));
    const bool allZero = r.totalAmps120 == 0 && r.totalHeatBtu == 0 && r.totalHeightU == 0 && r.totalWeightLbs == 0;
    const bool asCleared = std::all_of(std::begin(shown), std::end(shown), [](auto& s) { return s == "0"; });
    const bool asStart = std::all_of(std::begin(shown), std::end(shown), [](auto& s) { return s.empty(); });
    // An empty rack alone does not settle the display: the fields are blank after a start, 0 after
    // clearing and formatted once written from the model. The actions record which of these
    // applies, and only that one passes.
    switch (totals)
    {
    case Totals::Start:
        if (asStart)
            return {};
        break;
    case Totals::Cleared:
        if (asCleared)
            return {};
        break;
    case Totals::Shown:
        if (asTotals)
            return {};
        break;
    case Totals::AnyZero:
        // The model must be at zero as well, so leftover sums in an empty rack are reported even
        // when the fields look right.
        if (allZero && (asStart || asCleared || asTotals))
            return {};
        break;
    }
    return "the totals read \"" + shown[0] + "\", \"" + shown[1] + "\", \"" + shown[2] + "\", \"" + shown[3] +
           "\" for " + amps + " | " + heat + " | " + height + " | " + weight;
}

std::string RandomUser::checkLabels()
{
    // The graphical report's slot labels follow the slots once the window exists.
    QWidget* gr = graphReport();
    // Until the window has been made there are no labels to compare. Once it exists it is checked
    // even while closed.
    if (!gr)
        return {};
    const Program& p = program();
    for (int i = 0; i < maxItems; ++i)
    {
        auto* label = gr->findChild<QLabel*>(QStringLiteral("itemdesc%1").arg(i));
        if (!label)
            return "the graphical report has no label " + std::to_string(i);
        // Label i belongs to slot i: it must be shown with the right text for a filled slot and
        // hidden above the last item.
        if (i < p.rack.slotCount)
        {
            const std::string wanted = slotLabel(p.catalog, p.rack, i);
            if (label->isHidden() || label->text().toStdString() != wanted)
                return "graphical report label " + std::to_string(i) + " reads \"" + label->text().toStdString() +
                       "\", not \"" + wanted + "\"";
        }
        else if (!label->isHidden())
            return "graphical report label " + std::to_string(i) + " is shown above the items";
    }
    return {};
}

// ---- The run ---------------------------------------------------------------------------------

RandomUser::Outcome RandomUser::run(int actions)
{
    for (int n = 0; n < actions && failure.empty(); ++n)
    {
        std::vector<Action> choices = possibleActions();
        int total = 0;
        for (const Action& c : choices)
            total += c.weight;
        // Picks by weight: with weights 10 and 16 first in the list, a draw of 12 is not below 10,
        // drops to 2, and is below 16, so the second action is taken.
        int r = pick(total);
        const Action* chosen = &choices.front();
        for (const Action& c : choices)
        {
            if (r < c.weight)
            {
                chosen = &c;
                break;
            }
            r -= c.weight;
        }
        // Must happen before the action runs, or answerTo() could find a reply given to an earlier
        // action.
        boxesOfAction.clear();
        answers.clear();
        // Noted before the action runs, with the rack as it was, so the boxes it causes follow it
        // in the history and a failure shows its starting point.
        note(std::to_string(n) + ": " + chosen->name + "   [" + describe(program().rack) + "]");
        chosen->run();
        // Lets events the action left behind finish, so check() does not see a half-done state.
        QCoreApplication::processEvents();
        for (const Message& m : boxesOfAction)
            if (m.text.empty())
                fail("an empty box was shown, titled \"" + m.title + "\"");
        if (failure.empty())
            fail(check());
        // Counts the failing action too, so the number matches the length of the session that
        // leads to the failure.
        outcome.actionsDone = n + 1;
    }
    outcome.failure = failure;
    for (const std::string& line : history)
        outcome.lastActions += line + "\n";
    return outcome;
}
