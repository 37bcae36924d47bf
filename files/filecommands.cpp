#include "files/filecommands.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/texts.h"
#include "editing/options.h"
#include "editing/rackaccess.h"
#include "editing/rackediting.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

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

// The dialog's Open on a file that exists. The dialog does not block the main window, so the rack
// may have been built on again since File > Open emptied it; opening replaces it, with the same
// question as Clear Rack. A file refused or failed leaves the dialog open for another choice; a
// replay that fails has hidden it already, and the next command shows it afresh.
bool openFromDialog(const DocumentParts& w, SAVINGFIL& d, const std::string& path)
{
    const RackState& rack = program().rack;
    if ((rack.rackChosen || rack.slotCount > 0) && !RackClear_Click(w.rack, &d))
        return false;
    return ReadRackFile(w, path) == ReadOutcome::Opened;
}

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

SAVINGFIL& addressFileDialog(const DocumentParts& w)
{
    SAVINGFIL* d = fileDialog(*w.rack.mainWindow);
    if (!d)
        d = new SAVINGFIL(*w.rack.mainWindow, FileDialogCommands{documentBusy,
                                                                 [w](SAVINGFIL& dialog, const std::string& path)
                                                                 { return openFromDialog(w, dialog, path); },
                                                                 saveFromDialog});
    else if (!d->isVisible())
        d->Form_Load(); // hidden by a read that failed in its replay: show it afresh
    return *d;
}

void showFileDialog(SAVINGFIL& d)
{
    d.show();
    d.raise();
    d.activateWindow();
}

void closeFileDialog(QWidget& main)
{
    if (SAVINGFIL* d = fileDialog(main))
        d->finish();
}

// Rack files dragged over the main window: it takes the first local .rmf file of a drag and opens
// it once the drop has ended, so that the unsaved-work question is not asked inside the drop.
// Other drags go on as before; the ID fields take dropped text, and pass dropped files on to the
// window.
class RackFileDrop : public QObject
{
public:
    explicit RackFileDrop(const DocumentParts& w) : QObject(w.rack.mainWindow), w(w) {}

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
                w.rack.mainWindow, [w = w, file = path.toStdString()] { openNamedFile(w, file); },
                Qt::QueuedConnection);
        return true;
    }

private:
    DocumentParts w;
};
} // namespace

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

SAVINGFIL* fileDialog(QWidget& main)
{
    return main.findChild<SAVINGFIL*>(QStringLiteral("SAVINGFIL"), Qt::FindDirectChildrenOnly);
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
    return writeRackFile(program().rack, path, nullptr, hooks().writeFault);
}

bool ReplayRack(const DocumentParts& w, int16_t rackSize, const std::array<RackSlot, fileRecordCapacity>& fileRecords,
                int16_t count)
{
    ReplayScope scope;
    Program& p = program();
    if (rackSize == 24)
    {
        Rack24_Click(w.rack);
        w.rack.Rack24->setChecked(true);
    }
    else if (rackSize == 44)
    {
        Rack44_Click(w.rack);
        w.rack.Rack44->setChecked(true);
    }
    w.options.instant->trigger();
    bool ok = true;
    for (int i = 0; i < count && i < fileRecordCapacity; ++i)
    {
        const RackSlot record = fileRecords[size_t(i)];
        if (checkRecord(p.catalog, record) != RecordCheck::Replayable)
        {
            ok = false;
            break;
        }
        ItemPool_Click(w.browser, record.itemType);
        // Each step moves on by one model, so the wanted one comes within modelCount steps.
        for (int step = 0; shownSubItem(p.catalog, record.itemType) != record.subItem &&
                           step < modelCount(p.catalog, record.itemType);
             ++step)
            w.browser.nextModel->trigger();
        if (shownSubItem(p.catalog, record.itemType) != record.subItem)
        {
            ok = false;
            break;
        }
        ItemPool_DblClick(w.browser, w.rack, record.itemType); // returns once the item has arrived, or refused it
    }
    w.options.instant->trigger();
    return ok;
}

ReadOutcome ReadRackFile(const DocumentParts& w, const std::string& path)
{
    Program& p = program();
    // The file dialog's Open button reads; once the dialog is hidden for the replay, the boxes
    // come over the main window, where the replay shows its work.
    QWidget* main = w.rack.mainWindow;
    SAVINGFIL* dialog = fileDialog(*main);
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
    w.rack.SSPanel1->setText(QString::fromStdString(p.currentFileName));
    if (dialog != nullptr)
        dialog->hide();
    if (!ReplayRack(w, contents.rackSize, contents.fileRecords, contents.count))
    {
        ask(wrongFormatMessage(), main);
        return ReadOutcome::FailedInReplay;
    }
    markSaved(p.rack);
    p.currentFileRefused = false;
    // The focus goes to the rack just read, not on to the first ID line (whose text a key would
    // then overwrite).
    focusRack(w.rack);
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

bool RackClear_Click(RackArea& r, QWidget* asker)
{
    if (documentBusy())
        return false;
    Program& p = program();
    if (p.rack.modified && ask(unsavedClearMessage(), asker != nullptr ? asker : r.mainWindow) == MessageAnswer::No)
        return false;

    p.currentFileName.clear();
    p.currentFileRefused = false;
    r.SSPanel1->setText(QString());
    for (int i = 0; i < p.rack.slotCount && i < maxItems; ++i)
        r.RackItemPics[i]->hide();
    clear(p.rack);
    emit rackModel().rackChanged();
    // A cleared rack's totals read 0, without units.
    for (QLineEdit* total : {r.AmpsTextTot, r.BtusTextTot, r.HeightTextTot, r.WeightTextTot})
        total->setText(QStringLiteral("0"));
    clearMessages(p.messages);
    resetRackChoice(r);
    resetRackPicture(r);
    return true;
}

bool openNamedFile(const DocumentParts& w, const std::string& path)
{
    if (documentBusy() || !RackClear_Click(w.rack))
        return false;
    const std::string unreadable = unreadableReason(path);
    if (!unreadable.empty())
    {
        ask(unopenableFileMessage(path, unreadable), w.rack.mainWindow);
        return false;
    }
    return ReadRackFile(w, path) == ReadOutcome::Opened;
}

void openWhenShown(const DocumentParts& w, const std::string& path)
{
    // File > Save writes to the name later, when the file dialog may have changed the current
    // folder: the name is made absolute now, as the dialog's names are.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    const std::string file = failed ? path : absolute.string();
    QMetaObject::invokeMethod(
        w.rack.mainWindow, [w, file] { openNamedFile(w, file); }, Qt::QueuedConnection);
}

void Open_Click(const DocumentParts& w)
{
    if (documentBusy())
        return;
    if (!RackClear_Click(w.rack))
        return;
    try
    {
        SAVINGFIL& d = addressFileDialog(w);
        prepareOpenMode(d);
        showFileDialog(d);
    }
    catch (const std::exception&)
    {
        closeFileDialog(*w.rack.mainWindow);
        ask(openErrorMessage(), w.rack.mainWindow);
    }
}

void SaveAs_Click(const DocumentParts& w)
{
    if (documentBusy())
        return;
    if (program().rack.slotCount == 0)
    {
        ask(emptyRackSaveMessage(), w.rack.mainWindow);
        return;
    }
    try
    {
        SAVINGFIL& d = addressFileDialog(w);
        prepareSaveMode(d);
        showFileDialog(d);
    }
    catch (const std::exception&)
    {
        closeFileDialog(*w.rack.mainWindow);
        ask(saveAsErrorMessage(), w.rack.mainWindow);
    }
}

void Save_Click(const DocumentParts& w)
{
    if (documentBusy())
        return;
    Program& p = program();
    if (p.rack.slotCount == 0)
    {
        ask(emptyRackSaveMessage(), w.rack.mainWindow);
        return;
    }
    if (p.currentFileName.empty())
    {
        SaveAs_Click(w);
        return;
    }
    if (p.currentFileRefused)
    {
        // Save As, with "untitled.rmf" offered in the dialog's folder: a dialog still open from
        // the refused Open would otherwise offer the refused file itself.
        SaveAs_Click(w);
        if (SAVINGFIL* d = fileDialog(*w.rack.mainWindow))
            d->Dir_Change(d->DirList->path());
        return;
    }
    const SaveOutcome outcome = WriteRackFile(p.currentFileName);
    if (outcome != SaveOutcome::Saved)
        ask(unsavedMessage(outcome, saveErrorMessage()), w.rack.mainWindow);
}

bool confirmClose(QWidget& main)
{
    // Closing under a running add would pull the window away from its animation.
    if (documentBusy())
        return false;
    if (program().rack.modified && ask(unsavedExitMessage(), &main) == MessageAnswer::No)
        return false;
    closeFileDialog(main);
    return true;
}

void acceptRackFileDrops(const DocumentParts& w)
{
    w.rack.mainWindow->setAcceptDrops(true);
    w.rack.mainWindow->installEventFilter(new RackFileDrop(w));
}
