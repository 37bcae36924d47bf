#include "files/filecommands.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/spoken.h"
#include "core/editing/texts.h"
#include "editing/history.h"
#include "editing/options.h"
#include "editing/rackediting.h"
#include "files/savingfil.h"
#include "kit/formcontrols.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>

#include <exception>
#include <filesystem>

namespace
{
// Set for the duration of a replay, also when it ends early.
struct ReplayScope
{
    ReplayScope() { program().replaying = true; }
    ~ReplayScope() { program().replaying = false; }
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
};

// The dialog's Save under a name it has checked. The dialog stays open when the save fails.
bool saveFromDialog(SAVINGFIL& d, const std::string& path)
{
    Program& p = program();
    const std::string previousFileName = p.currentFileName;
    const bool previousRefused = p.currentFileRefused;
    p.currentFileName = path;
    p.currentFileRefused = false;
    if (p.rack.slotCount == 0)
    {
        ask(emptyRackSaveMessage(), &d);
        return true;
    }
    const SaveOutcome outcome = WriteRackFile(p.currentFileName);
    if (outcome == SaveOutcome::Saved)
        return true;
    // A name refused before anything was written does not become the document's file.
    if (outcome != SaveOutcome::Failed)
    {
        p.currentFileName = previousFileName;
        p.currentFileRefused = previousRefused;
    }
    ask(unsavedMessage(outcome, dialogSaveErrorMessage()), &d);
    return false;
}

void showFileDialog(SAVINGFIL& d)
{
    d.show();
    d.raise();
    d.activateWindow();
}

// Rack files dragged over the main window: it takes the first local .rmf file of a drag and opens
// it once the drop has ended, so that the unsaved-work question is not asked inside the drop.
// Other drags go on as before; the ID fields take dropped text, and pass dropped files on to the
// window.
class RackFileDrop : public QObject
{
public:
    explicit RackFileDrop(FileMenu& file) : QObject(&file), file(file) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(watched, event);
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedRackFile(drop->mimeData());
        if (path.isEmpty())
            return QObject::eventFilter(watched, event);
        if (documentBusy())
        {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            QMetaObject::invokeMethod(
                &file, [this, path = path.toStdString()] { file.openNamedFile(path); }, Qt::QueuedConnection);
        return true;
    }

private:
    FileMenu& file;
};

} // namespace

FileMenu::FileMenu(QMenuBar& bar, ItemBrowser& browser, RackArea& rack, OptionsMenu& options)
    : browser(browser), rack(rack), options(options)
{
    File = barMenu(bar, "File", "&File");
    Open = action(File, "Open", "&Open");
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ignore1 = separator(File, "ignore1");
    Save = action(File, "Save", "&Save");
    Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs = action(File, "SaveAs", "Save &As");
    ignore2 = separator(File, "ignore2");
    Exit = action(File, "Exit", "E&xit");
    connect(Open, &QAction::triggered, this, &FileMenu::Open_Click);
    connect(Save, &QAction::triggered, this, &FileMenu::Save_Click);
    connect(SaveAs, &QAction::triggered, this, &FileMenu::SaveAs_Click);
    connect(Exit, &QAction::triggered, this, [this] { window()->close(); });
    acceptRackFileDrops();
}

QAction* FileMenu::menuAction() const
{
    return File->menuAction();
}

QWidget* FileMenu::window() const
{
    return rack.window();
}

// The dialog's Open on a file that exists. The dialog does not block the main window, so the rack
// may have been built on again since File > Open emptied it; opening replaces it, with the same
// question as Clear Rack. A file refused or failed leaves the dialog open for another choice; a
// replay that fails has hidden it already, and the next command shows it afresh.
bool FileMenu::openFromDialog(SAVINGFIL& d, const std::string& path)
{
    const RackState& r = program().rack;
    if ((r.rackChosen || r.slotCount > 0) && !RackClear_Click(&d))
        return false;
    return ReadRackFile(path) == ReadOutcome::Opened;
}

SAVINGFIL& FileMenu::addressFileDialog()
{
    if (!dialog)
    {
        dialog = new SAVINGFIL(*window(), FileDialogCommands{documentBusy,
                                                             [this](SAVINGFIL& d, const std::string& path)
                                                             { return openFromDialog(d, path); },
                                                             saveFromDialog});
        connect(dialog, &SAVINGFIL::finished, this, [this] { dialog.clear(); });
    }
    else if (!dialog->isVisible())
        dialog->Form_Load(); // hidden by a read that failed in its replay: show it afresh
    return *dialog;
}

void FileMenu::closeFileDialog()
{
    if (dialog)
        dialog->finish();
}

void FileMenu::setDocument(const std::string& fileName, bool refused)
{
    program().currentFileName = fileName;
    program().currentFileRefused = refused;
    rack.setStatusText(QString::fromStdString(fileName));
}

QString droppedRackFile(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() &&
            QFileInfo(url.fileName()).suffix().compare(QLatin1String("rmf"), Qt::CaseInsensitive) == 0)
            return url.toLocalFile();
    return {};
}

Message unsavedClearMessage()
{
    return question("Your rack contains unsaved work.  Are you sure you want to clear it?", MessageIcon::Exclamation,
                    MessageAnswer::No, "Rack has been modified");
}

Message unsavedExitMessage()
{
    return question("Your rack contains unsaved work.  Are you sure you want to exit and lose your work?",
                    MessageIcon::Critical, MessageAnswer::No, "Rack Modified");
}

Message emptyRackSaveMessage()
{
    return box("The Rack is empty; Nothing to save", MessageIcon::Exclamation);
}

Message saveErrorMessage()
{
    return box("Encountered an error", MessageIcon::Critical);
}

Message openErrorMessage()
{
    return box("error occurred", MessageIcon::Critical);
}

Message saveAsErrorMessage()
{
    return box("Error Occurred", MessageIcon::Exclamation);
}

Message dialogSaveErrorMessage()
{
    return box("Encountered an Error", MessageIcon::Critical);
}

Message unopenableFileMessage(const std::string& path, const std::string& reason)
{
    return box("The rack file \"" + path + "\" cannot be opened: " + reason + ".", MessageIcon::Critical);
}

Message notAFileSaveMessage()
{
    return box("The name you chose is not a normal file (it is a folder, a device, a pipe or a socket); The rack "
               "was not saved. Save it under another name",
               MessageIcon::Exclamation);
}

Message readOnlySaveMessage()
{
    return box("The file you chose is read-only; The rack was not saved. Save it under another name, or make the "
               "file writable first",
               MessageIcon::Exclamation);
}

Message unsavedMessage(SaveOutcome outcome, const Message& failure)
{
    switch (outcome)
    {
    case SaveOutcome::NotAFile:
        return notAFileSaveMessage();
    case SaveOutcome::ReadOnly:
        return readOnlySaveMessage();
    case SaveOutcome::Saved:
    case SaveOutcome::Failed:
        break;
    }
    return failure;
}

Message invalidFormatMessage()
{
    return box(invalidFormatText, MessageIcon::Critical);
}

Message wrongFormatMessage()
{
    return box(wrongFormatText, MessageIcon::Critical);
}

Message versionQuestion(const RackFileHeader& header)
{
    Message m = question("", MessageIcon::Information, MessageAnswer::Yes);
    m.text = versionQuestionText(header.majorVersion, header.minorVersion);
    return m;
}

bool documentBusy()
{
    return program().rack.addInProgress || program().replaying;
}

void prepareOpenMode(SAVINGFIL& d)
{
    d.OKButton->move(d.SaveButton->pos());
    d.SaveButton->hide();
    d.OKButton->show();
    d.FilList->setEnabled(true);
    QPalette pal = d.FilList->palette();
    const QColor windowText = d.palette().color(QPalette::WindowText);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Text, windowText);
    d.FilList->setPalette(pal);
    d.FilList->setPattern(QStringLiteral("*.*"));
    d.setWindowTitle(QStringLiteral("Open File"));
}

void prepareSaveMode(SAVINGFIL& d)
{
    d.setWindowTitle(QStringLiteral("Save File"));
    d.SaveButton->show();
    d.OKButton->hide();
    QPalette pal = d.FilList->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Text, QColor(192, 192, 192));
    d.FilList->setPalette(pal);
    d.FilList->setPattern(QStringLiteral("*.*"));
    d.FilList->setEnabled(false);
}

SaveOutcome WriteRackFile(const std::string& path)
{
    const SaveOutcome outcome = writeRackFile(program().rack, path, nullptr, hooks().writeFault);
    if (outcome == SaveOutcome::Saved)
    {
        rackHistory().setClean();
        say(savedText(path));
    }
    return outcome;
}

bool FileMenu::ReplayRack(int16_t rackSize, const std::array<RackSlot, fileRecordCapacity>& fileRecords, int16_t count)
{
    // Reading a file begins a new history; its replay records nothing.
    rackHistory().clear();
    ReplayScope scope;
    Program& p = program();
    if (rackSize == 24 || rackSize == 44)
        rack.chooseSizeAction(rackSize)->trigger();
    options.instantMoveAction()->trigger();
    bool ok = true;
    for (int i = 0; i < count && i < fileRecordCapacity; ++i)
    {
        const RackSlot record = fileRecords[size_t(i)];
        if (checkRecord(p.catalog, record) != RecordCheck::Replayable)
        {
            ok = false;
            break;
        }
        browser.chooseTypeAction(record.itemType)->trigger();
        // Each step moves on by one model, so the wanted one comes within modelCount steps.
        for (int step = 0; shownSubItem(p.catalog, record.itemType) != record.subItem &&
                           step < modelCount(p.catalog, record.itemType);
             ++step)
            browser.nextModelAction()->trigger();
        if (shownSubItem(p.catalog, record.itemType) != record.subItem)
        {
            ok = false;
            break;
        }
        // Returns once the item has arrived, or refused it.
        browser.addTypeAction(record.itemType)->trigger();
    }
    options.instantMoveAction()->trigger();
    return ok;
}

ReadOutcome FileMenu::ReadRackFile(const std::string& path)
{
    Program& p = program();
    // The file dialog's Open button reads; once the dialog is hidden for the replay, the boxes
    // come over the main window, where the replay shows its work.
    QWidget* main = window();
    QWidget* asker = dialog != nullptr && dialog->isVisible() ? static_cast<QWidget*>(dialog) : main;
    p.currentFileName = path;
    // The name of a file that failed stays the document's, but File > Save does not write over
    // what may be the user's own file of another kind: it asks for a name instead.
    p.currentFileRefused = true;
    const RackFileContents contents = readRackFileContents(path);
    if (contents.status == ReadStatus::CannotOpen || contents.status == ReadStatus::BadHeader)
    {
        ask(wrongFormatMessage(), asker);
        return ReadOutcome::Failed;
    }
    if (contents.status == ReadStatus::ForeignFile)
    {
        ask(invalidFormatMessage(), asker);
        p.currentFileName.clear();
        p.currentFileRefused = false;
        return ReadOutcome::Refused;
    }
    if (!isOwnVersion(contents.header) && ask(versionQuestion(contents.header), asker) == MessageAnswer::No)
    {
        p.currentFileName.clear();
        p.currentFileRefused = false;
        return ReadOutcome::Refused;
    }
    if (contents.status != ReadStatus::Ok)
    {
        ask(wrongFormatMessage(), asker);
        return ReadOutcome::Failed;
    }
    rack.setStatusText(QString::fromStdString(p.currentFileName));
    if (dialog != nullptr)
        dialog->hide();
    if (!ReplayRack(contents.rackSize, contents.fileRecords, contents.count))
    {
        ask(wrongFormatMessage(), main);
        return ReadOutcome::FailedInReplay;
    }
    markSaved(p.rack);
    p.currentFileRefused = false;
    // The focus goes to the rack just read, not on to the first ID line (whose text a key would
    // then overwrite).
    rack.focusRack();
    say(openedText(path, p.catalog, p.rack, p.options));
    return ReadOutcome::Opened;
}

bool openIntoModel(const std::string& path)
{
    Program& p = program();
    clear(p.rack);
    clearMessages(p.messages);
    p.currentFileName.clear();
    const std::string unreadable = unreadableReason(path);
    if (!unreadable.empty())
    {
        ask(unopenableFileMessage(path, unreadable), nullptr);
        return false;
    }
    const RackFileContents contents = readRackFileContents(path);
    if (contents.status == ReadStatus::CannotOpen || contents.status == ReadStatus::BadHeader)
    {
        ask(wrongFormatMessage(), nullptr);
        return false;
    }
    if (contents.status == ReadStatus::ForeignFile)
    {
        ask(invalidFormatMessage(), nullptr);
        return false;
    }
    if (!isOwnVersion(contents.header) && ask(versionQuestion(contents.header), nullptr) == MessageAnswer::No)
        return false;
    if (contents.status != ReadStatus::Ok)
    {
        ask(wrongFormatMessage(), nullptr);
        return false;
    }
    const ReplayResult replayed = replayRecords(
        p.rack, p.catalog, contents,
        [&p](const ReplayEvent& e)
        {
            if (e.recordCheck == RecordCheck::Replayable && e.addCheck != AddCheck::Ok)
                ask(addRefusal(e.addCheck, p.rack, item(p.catalog, e.record.itemType, e.record.subItem)), nullptr);
        });
    if (replayed.failed)
    {
        ask(wrongFormatMessage(), nullptr);
        return false;
    }
    p.currentFileName = path;
    markSaved(p.rack);
    return true;
}

bool FileMenu::RackClear_Click(QWidget* asker)
{
    if (documentBusy())
        return false;
    Program& p = program();
    if (p.rack.modified && ask(unsavedClearMessage(), asker != nullptr ? asker : window()) == MessageAnswer::No)
        return false;

    const RackScene before = rack.scene();
    const RackState cleared = p.rack;
    const std::string fileName = p.currentFileName;
    const bool fileRefused = p.currentFileRefused;
    setDocument({}, false);
    rack.hideItemPictures();
    clear(p.rack);
    emit rackModel().rackChanged();
    rack.showClearedTotals();
    clearMessages(p.messages);
    rack.resetRackChoice();
    rack.resetRackPicture();
    // Undone, the rack comes back with the file it was read from or saved to.
    if (cleared.rackChosen)
        recordEdit(
            rack, QStringLiteral("Clear Rack"), before,
            [this](RackState& k, const Catalog&)
            {
                setDocument({}, false);
                clear(k);
                clearMessages(program().messages);
            },
            [this, cleared, fileName, fileRefused](RackState& k, const Catalog& catalog)
            {
                chooseRack(k, cleared.rackSizeU);
                for (int i = 0; i < cleared.slotCount; ++i)
                    placeItem(k, catalog, cleared.slots[size_t(i)]);
                setDocument(fileName, fileRefused);
            });
    say(clearedText());
    return true;
}

bool FileMenu::openNamedFile(const std::string& path)
{
    if (documentBusy() || !RackClear_Click())
        return false;
    const std::string unreadable = unreadableReason(path);
    if (!unreadable.empty())
    {
        ask(unopenableFileMessage(path, unreadable), window());
        return false;
    }
    return ReadRackFile(path) == ReadOutcome::Opened;
}

void FileMenu::openWhenShown(const std::string& path)
{
    // File > Save writes to the name later, when the file dialog may have changed the current
    // folder: the name is made absolute now, as the dialog's names are.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    const std::string file = failed ? path : absolute.string();
    QMetaObject::invokeMethod(
        this, [this, file] { openNamedFile(file); }, Qt::QueuedConnection);
}

void FileMenu::Open_Click()
{
    if (documentBusy())
        return;
    if (!RackClear_Click())
        return;
    try
    {
        SAVINGFIL& d = addressFileDialog();
        prepareOpenMode(d);
        showFileDialog(d);
    }
    catch (const std::exception&)
    {
        closeFileDialog();
        ask(openErrorMessage(), window());
    }
}

void FileMenu::SaveAs_Click()
{
    if (documentBusy())
        return;
    if (program().rack.slotCount == 0)
    {
        ask(emptyRackSaveMessage(), window());
        return;
    }
    try
    {
        SAVINGFIL& d = addressFileDialog();
        prepareSaveMode(d);
        showFileDialog(d);
    }
    catch (const std::exception&)
    {
        closeFileDialog();
        ask(saveAsErrorMessage(), window());
    }
}

void FileMenu::Save_Click()
{
    if (documentBusy())
        return;
    Program& p = program();
    if (p.rack.slotCount == 0)
    {
        ask(emptyRackSaveMessage(), window());
        return;
    }
    if (p.currentFileName.empty())
    {
        SaveAs_Click();
        return;
    }
    if (p.currentFileRefused)
    {
        // Save As, with "untitled.rmf" offered in the dialog's folder: a dialog still open from
        // the refused Open would otherwise offer the refused file itself.
        SaveAs_Click();
        if (dialog)
            dialog->Dir_Change(dialog->DirList->path());
        return;
    }
    const SaveOutcome outcome = WriteRackFile(p.currentFileName);
    if (outcome != SaveOutcome::Saved)
        ask(unsavedMessage(outcome, saveErrorMessage()), window());
}

bool FileMenu::confirmClose()
{
    // Closing under a running add would pull the window away from its animation.
    if (documentBusy())
        return false;
    if (program().rack.modified && ask(unsavedExitMessage(), window()) == MessageAnswer::No)
        return false;
    closeFileDialog();
    return true;
}

void FileMenu::acceptRackFileDrops()
{
    window()->setAcceptDrops(true);
    window()->installEventFilter(new RackFileDrop(*this));
}
