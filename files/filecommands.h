#pragma once
// The rack as a document: reading and writing rack files in the desktop program, File > Open,
// Save, Save As, Exit, Rack > Clear Rack and the close confirmation.
//
// Reading rebuilds the rack through the editing commands, as a user would: choose the size (the action of its option),
// then for each record choose the type (the action a click on its pool picture triggers), step to the stored model (the
// action the arrow button and the Right key trigger) and add it (the action of a double-click on the picture), with
// Instant Move on (its menu entry's action) for the replay. A command that arrives while an add is still animating (or
// while a file is being replayed) is refused without a message: it must not change the rack under the add.

#include "core/catalog/message.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>

class ItemBrowser;
class OptionsMenu;
class QAction;
class QMenu;
class QMenuBar;
class QMimeData;
class QString;
class QWidget;
class RackArea;
class SAVINGFIL;

enum class ReadOutcome
{
    Opened,
    Refused,        // invalid format, or the version question answered No
    Failed,         // an error while reading, before the replay
    FailedInReplay, // an error while replaying; the items placed before it stay
};

// Writes the rack to path, clearing modified when it was saved; the caller shows the box.
SaveOutcome WriteRackFile(const std::string& path);
// The same file read into the program's rack model alone, for the runs without a window: the rack
// emptied, then the checks, the boxes and the records' refusals of File > Open, the records
// replayed by the core (which places and refuses them as the desktop's replay does). True when
// the file was opened.
bool openIntoModel(const std::string& path);
// The first local file with the extension .rmf (any letter case) among dragged URLs, else empty.
QString droppedRackFile(const QMimeData* data);
// True while an add animates or a file is replayed; the document commands refuse to run then.
bool documentBusy();
void prepareOpenMode(SAVINGFIL& d);
void prepareSaveMode(SAVINGFIL& d);

// The File menu and the document commands of the main window. A read rebuilds the rack through the
// browser, the rack area and the Options menu as a user would; the boxes come over the main window
// (or the file dialog), and the file dialog, made when a command first addresses it, belongs to
// the main window too.
class FileMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menu on the menu bar; the main window puts it in its place there (menuAction).
    FileMenu(QMenuBar& bar, ItemBrowser& browser, RackArea& rack, OptionsMenu& options);
    QAction* menuAction() const;
    // Exit asks the main window to close; the END button triggers it too.
    QAction* exitAction() const { return Exit; }

    void Open_Click();
    void Save_Click();
    void SaveAs_Click();
    // Rack > Clear Rack. True when the rack was cleared, false when the user declined (or an add is
    // still running). The question comes over asker, the window whose command clears (default: the
    // main window).
    bool RackClear_Click(QWidget* asker = nullptr);

    // Opens the rack file at path as File > Open of that file from the dialog would: the
    // unsaved-work question first (No leaves everything as it was), then the read with all its
    // boxes. A path that names no readable regular file gives unopenableFileMessage and an empty
    // rack. For the file named on the command line and a file dropped on the main window. True
    // when the file was opened.
    bool openNamedFile(const std::string& path);
    // The file named on the command line: opened by openNamedFile, by its absolute name, as soon as
    // the event loop runs, after the window has been shown.
    void openWhenShown(const std::string& path);
    // The close confirmation of the main window: false keeps it open.
    bool confirmClose();

private:
    // Reads the file at path and rebuilds the rack from it, with every message of a read.
    ReadOutcome ReadRackFile(const std::string& path);
    // Rebuilds the rack through the editing commands. False when a record names no item.
    bool ReplayRack(int16_t rackSize, const std::array<RackSlot, fileRecordCapacity>& fileRecords, int16_t count);
    SAVINGFIL& addressFileDialog();
    void closeFileDialog();
    bool openFromDialog(SAVINGFIL& d, const std::string& path);
    // The document the rack belongs to, with its name on the status line.
    void setDocument(const std::string& fileName, bool refused);
    // Lets the main window take rack files dropped on it: the first .rmf file of a drop is opened
    // by openNamedFile once the drop has ended.
    void acceptRackFileDrops();
    QWidget* window() const;

    ItemBrowser& browser;
    RackArea& rack;
    OptionsMenu& options;
    QPointer<SAVINGFIL> dialog;

    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* ignore1 = nullptr;
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* ignore2 = nullptr;
    QAction* Exit = nullptr;
};

// The boxes of the document commands and the dialog.
Message unsavedClearMessage();    // M1
Message unsavedExitMessage();     // M2
Message emptyRackSaveMessage();   // M3
Message saveErrorMessage();       // M4, File > Save
Message openErrorMessage();       // M5
Message saveAsErrorMessage();     // M6
Message dialogSaveErrorMessage(); // the dialog's Save
Message unopenableFileMessage(const std::string& path, const std::string& reason);
Message notAFileSaveMessage();
Message readOnlySaveMessage();
// The box of a save that did not happen: a refusal's own box, or failure (the caller's box).
Message unsavedMessage(SaveOutcome outcome, const Message& failure);
Message invalidFormatMessage();
Message wrongFormatMessage();
Message versionQuestion(const RackFileHeader& header);
