#pragma once
// The rack as a document: reading and writing rack files in the desktop program, File > Open,
// Save, Save As, Exit, the END button, Rack > Clear Rack and the close confirmation.
//
// Reading rebuilds the rack through the editing commands, as a user would: choose the size, then
// for each record click the type's pool picture, step to the stored model (the action the arrow
// button and the Right key trigger) and double-click, with Instant Move on (its menu entry's
// action) for the replay. A
// command that arrives while an add is still animating (or while a file is being replayed) is
// refused without a message: it must not change the rack under the add.

#include "core/catalog/message.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"

#include <array>
#include <cstdint>
#include <string>

class QMimeData;
class QString;
class QWidget;
class SAVINGFIL;
struct ItemBrowser;
struct OptionsMenu;
struct RackArea;

// The parts of the main window the document commands act on: a read rebuilds the rack through
// the pool, the rack area and the Options menu as a user would. Their boxes, and the file dialog,
// belong to the rack area's main window.
struct DocumentParts
{
    ItemBrowser& browser;
    RackArea& rack;
    OptionsMenu& options;
};

enum class ReadOutcome
{
    Opened,
    Refused,        // invalid format, or the version question answered No
    Failed,         // an error while reading, before the replay
    FailedInReplay, // an error while replaying; the items placed before it stay
};

// Reads the file at path and rebuilds the rack from it, with every message of a read.
ReadOutcome ReadRackFile(const DocumentParts& w, const std::string& path);
// Writes the rack to path, clearing modified when it was saved; the caller shows the box.
SaveOutcome WriteRackFile(const std::string& path);
// Rebuilds the rack through the editing commands. False when a record names no item.
bool ReplayRack(const DocumentParts& w, int16_t rackSize, const std::array<RackSlot, fileRecordCapacity>& fileRecords,
                int16_t count);

// Opens the rack file at path as File > Open of that file from the dialog would: the unsaved-work
// question first (No leaves everything as it was), then the read with all its boxes. A path that
// names no readable regular file gives unopenableFileMessage and an empty rack. For the file named
// on the command line and a file dropped on the main window. True when the file was opened.
bool openNamedFile(const DocumentParts& w, const std::string& path);
// The same file read into the program's rack model alone, for the runs without a window: the rack
// emptied, then the checks, the boxes and the records' refusals of File > Open, the records
// replayed by the core (which places and refuses them as the desktop's replay does). True when
// the file was opened.
bool openIntoModel(const std::string& path);
// The file named on the command line: opened by openNamedFile, by its absolute name, as soon as
// the event loop runs, after the window has been shown.
void openWhenShown(const DocumentParts& w, const std::string& path);
// The first local file with the extension .rmf (any letter case) among dragged URLs, else empty.
QString droppedRackFile(const QMimeData* data);

// Rack > Clear Rack. True when the rack was cleared, false when the user declined (or an add is
// still running). The question comes over asker, the window whose command clears (default: the
// main window).
bool RackClear_Click(RackArea& r, QWidget* asker = nullptr);
void Open_Click(const DocumentParts& w);
void Save_Click(const DocumentParts& w);
void SaveAs_Click(const DocumentParts& w);
// The close confirmation of the main window: false keeps it open.
bool confirmClose(QWidget& main);

// True while an add animates or a file is replayed; the document commands refuse to run then.
bool documentBusy();

// The file dialog of this main window while it is open (shown or hidden), else null.
SAVINGFIL* fileDialog(QWidget& main);
void prepareOpenMode(SAVINGFIL& d);
void prepareSaveMode(SAVINGFIL& d);

// Lets the main window take rack files dropped on it: the first .rmf file of a drop is opened by
// openNamedFile once the drop has ended.
void acceptRackFileDrops(const DocumentParts& w);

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
