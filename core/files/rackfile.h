#pragma once
// The rack file: a short CR LF text file with the product and version, the item count, the rack
// size and one (itemType, subItem) record per item, bottom of the rack first.
//
//   "Kelvane Tierwright","Version 1","0"
//   2
//   24
//   0,1
//   2,0
//
// This is the codec without any window: text for a rack, the parsed contents of a file, the
// header checks, and the replay of the records into a rack model (the report tool uses it as it
// is; the desktop replays through the editing commands instead, deciding each record with
// checkRecord so both refuse the same records).

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

inline const char* const defaultRackFileName = "untitled.rmf";
constexpr int fileRecordCapacity = maxItems + 1; // 21 entries; a 22nd record is a failure

// The three boxes of a read.
inline const char* const wrongFormatText = " Can NOT open file or saved file has wrong format";
inline const char* const invalidFormatText = "The file you are trying to open has an invalid format";
// The version question, naming the version the file was written with (major + "." + minor).
std::string versionQuestionText(const std::string& majorField, const std::string& minorField);

// ---- Writing -------------------------------------------------------------------------------

// The major and minor version fields: the version text split at its first ".".
std::pair<std::string, std::string> splitVersion(std::string_view version);

// The bytes of the rack file for a rack (slots 0 .. slotCount-1 and rackSizeU), CR LF after
// every line, the last included.
std::string rackFileText(const RackState& rack);

// Steps of a save, for tests that make one of them fail.
enum class WriteStep
{
    Create,   // the temporary file beside the target
    Write,    // the new bytes
    Sync,     // flushing them to disk
    Rename,   // the temporary file over the target
    Truncate, // emptying a file that is written in place
    Restore,  // writing the old bytes back after an in-place write failed
};
// A write step for which it returns true fails as the system call would; empty in the program.
using WriteFault = std::function<bool(WriteStep)>;

// How a save ended.
enum class SaveOutcome
{
    Saved,
    NotAFile, // the name, after its links, is a folder, a device, a pipe or a socket: refused unopened
    ReadOnly, // the file may not be written (no write permission for anyone, or not for us): refused
    Failed,   // creating, writing, flushing or replacing failed; the file that was there is whole
};

// Saves bytes under a name and keeps what the file is: its mode, owner, group and hard links. A
// save that fails leaves the file that was there whole.
//
// Symbolic links in the name are followed (chains too) and the file they end at is written; the
// links stay. A link to a missing file creates that file. What is not a regular file, or a file
// without write permission, is refused before anything is opened or created.
//
// Where a rename keeps everything (a new file, or one link with our owner and group in a folder we
// may write), a temporary file beside the target is written, flushed and renamed over it, and the
// folder is flushed; not even a crash leaves half a file. Otherwise the file is written in place
// under an exclusive lock (so two programs saving it at once never mix their racks, and a read,
// which takes the lock shared, never sees it half written): the old bytes
// are kept in memory, the file is emptied, written and flushed, and any failure writes the old
// bytes back. error says what failed.
SaveOutcome saveFile(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     const WriteFault& fault = {});

class SaveSteps;

// A save whose bytes come in pieces, for a file too large to be held in memory first (a PDF file
// of many racks): the pieces go into saveFile's temporary file beside the target as they come,
// and commit() flushes it, makes sure it holds every byte, and renames it over the target. Where
// saveFile would write in place (hard links, another owner, a folder we may not write), the
// pieces are held in memory and written in place by commit(). Until commit() has succeeded the
// target stays as it was; a save destroyed uncommitted removes its temporary file.
class PieceSave
{
public:
    explicit PieceSave(const std::string& path, const WriteFault& fault = {});
    ~PieceSave();
    PieceSave(const PieceSave&) = delete;
    PieceSave& operator=(const PieceSave&) = delete;

    // Refuses what saveFile refuses and makes the temporary file; false when it cannot.
    bool open();
    // False once a write has failed, for this piece and every later one.
    bool write(std::string_view piece);
    SaveOutcome commit();
    // What failed.
    const std::string& error() const { return why; }

private:
    bool flush();

    std::string why;
    std::unique_ptr<SaveSteps> steps;
    std::string path;
    std::string buffer;
    bool inPlace = false;
    bool broken = false;
};

// From now on TERM, INT and HUP first remove the temporary file of a save in progress (saveFile's
// or a PieceSave's; one at a time), then end the program as they would have.
void removeTemporaryFileOnSignals();

// Saves the rack under path (saveFile) and, only when it was saved, clears modified. The callers
// refuse an empty rack themselves.
SaveOutcome writeRackFile(RackState& rack, const std::string& path, std::string* error = nullptr,
                          const WriteFault& fault = {});

// ---- Reading -------------------------------------------------------------------------------

// How far a read got. The stages are those of the reader: line 1, then the product check, the
// version check (a question for the caller), then lines 2 and 3 and the records.
enum class ReadStatus
{
    Ok,          // everything read; the records still have to pass the replay
    CannotOpen,  // the file could not be opened or read
    BadHeader,   // line 1 is missing, incomplete or not three fields
    ForeignFile, // line 1 is complete but the product field is another program's
    BadBody,     // lines 2-3 or a record are missing or malformed, a 22nd record, or a
                 // count larger than the records read
};

struct RackFileHeader
{
    std::string product;
    std::string majorVersion;
    std::string minorVersion;
};

struct RackFileContents
{
    ReadStatus status = ReadStatus::CannotOpen;
    RackFileHeader header; // valid from ForeignFile on
    int16_t count = 0;     // N of line 2; valid when Ok
    int16_t rackSize = 0;  // line 3; valid when Ok
    std::array<RackSlot, fileRecordCapacity> fileRecords{};
    int recordsRead = 0; // records in the file (at most 21), count <= recordsRead when Ok
    std::string problem; // for BadHeader/BadBody/CannotOpen: what was wrong, for diagnostics
};

// Parses the bytes of a rack file. Never throws; any input gives a status.
RackFileContents parseRackFile(std::string_view bytes);
// Reads and parses the file at path (at most a small fixed size is read; larger files are
// BadBody). The read holds the file's lock shared, so that it never sees a file that a save is
// writing in place half written: it waits for that save as a save waits for another (a second or
// two) and then gives CannotOpen, problem "another program is writing it". For CannotOpen,
// problem is the reason ("No such file or directory", "it is not a regular file", ...).
RackFileContents readRackFileContents(const std::string& path);

// Why the file at path cannot be read as a rack file before anything is read from it: "" when it
// is a regular file that can be opened for reading, else the reason ("No such file or directory",
// "it is a folder", "it is not a regular file", "Permission denied", ...).
std::string unreadableReason(const std::string& path);

// Whether the read bytes begin with a rack file's header line (three fields, this product's
// title), whatever follows: a rack file, if perhaps a broken one or of another version.
bool hasRackFileHeader(const RackFileContents& contents);

// Product and version checks, letter case disregarded.
bool isOwnProduct(const RackFileHeader& header);
bool isOwnVersion(const RackFileHeader& header);

// ---- Replaying -----------------------------------------------------------------------------

// What becomes of one record when the replay reaches it.
enum class RecordCheck
{
    Replayable, // the type has a picture among the Available Items and the sub-item is one of its models
    BadType,    // type outside 0..7
    BadSubItem, // negative, or past the type's last model: stepping would never reach it
};
RecordCheck checkRecord(const Catalog& catalog, RackSlot record);

// The rack size a replay chooses: 24 or 44; any other value chooses none.
bool choosesRack(int16_t rackSize);

struct ReplayEvent
{
    int position = 0; // index in fileRecords
    RackSlot record;
    RecordCheck recordCheck = RecordCheck::Replayable;
    AddCheck addCheck = AddCheck::Ok; // when Replayable: placed (Ok) or the add's refusal
};

struct ReplayResult
{
    bool failed = false; // a record failed its check; the records before it stay placed
    int failedAt = -1;   // its position
    int placed = 0;
};

// Rebuilds a rack from read contents (status Ok) by the rules of the desktop's replay, without
// pictures: choose the size (24/44; other sizes none), then for each record 0..count-1 select the
// type, show the sub-item and add it when the add's preconditions hold. A refused add is
// reported and the next record tried; a record failing checkRecord stops the replay. Expects an
// empty rack. Leaves selectedPoolType and the shown sub-items as the clicks would, modified as
// the adds left it (the caller clears it on success).
ReplayResult replayRecords(RackState& rack, Catalog& catalog, const RackFileContents& contents,
                           const std::function<void(const ReplayEvent&)>& report = {});
