#include "core/files/rackfile.h"

#include "core/files/filenames.h"

#include "core/catalog/message.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

// The save needs what the standard library does not offer: the kind and owner of a file without
// opening it, a temporary file created exclusively, fsync, and a lock between instances.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

struct Field
{
    std::string text;
    bool quoted = false;
};

// The fields of one line: a field ends at a comma or at the end of the line, a field that begins
// with a double quote runs to the next double quote. Blanks around a field are dropped. Nothing
// when the line cannot be split (an unclosed quote, text after a closing quote).
std::optional<std::vector<Field>> splitFields(std::string_view line)
{
    std::vector<Field> fields;
    size_t pos = 0;
    for (;;)
    {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        Field field;
        if (pos < line.size() && line[pos] == '"')
        {
            const size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            field.text = std::string(line.substr(pos + 1, close - pos - 1));
            field.quoted = true;
            pos = close + 1;
            while (pos < line.size() && isBlank(line[pos]))
                ++pos;
            if (pos < line.size() && line[pos] != ',')
                return std::nullopt;
        }
        else
        {
            const size_t comma = std::min(line.find(',', pos), line.size());
            field.text = std::string(trimmed(line.substr(pos, comma - pos)));
            pos = comma;
        }
        fields.push_back(std::move(field));
        if (pos >= line.size())
            return fields;
        ++pos; // the comma; a field follows it, even an empty one
    }
}

// A whole decimal number in the 16-bit signed range, with an optional minus sign.
std::optional<int16_t> numberField(const Field& field)
{
    if (field.quoted)
        return std::nullopt;
    std::string_view s = field.text;
    bool negative = false;
    if (!s.empty() && s.front() == '-')
    {
        negative = true;
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    long value = 0;
    for (char c : s)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return int16_t(value);
}

// The lines of the file that hold anything but blanks. A line ends at CR LF, LF or CR.
std::vector<std::string_view> contentLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        std::string_view line = bytes.substr(start, end - start);
        if (!trimmed(line).empty())
            lines.push_back(line);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// A file of 21 records with generous blank padding stays far below this.
constexpr size_t maxFileBytes = 1 << 20;

// How long a save or a read waits for another instance of the program to finish writing the same
// file in place.
constexpr int lockAttempts = 200;
constexpr useconds_t lockPause = 10000; // 2 seconds in all

// A save writing a file in place holds its lock exclusively (LOCK_EX) for the moment of its write,
// so that no other save mixes its rack in; a read holds it shared (LOCK_SH), so that it never sees
// the file emptied or half written. Anything holding it longer is not waited for: false, errno
// EWOULDBLOCK.
bool lockWithin(int file, int how)
{
    for (int attempt = 0; attempt < lockAttempts; ++attempt)
    {
        if (::flock(file, how | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        ::usleep(lockPause);
    }
    errno = EWOULDBLOCK;
    return false;
}

RackFileContents failed(RackFileContents contents, ReadStatus status, std::string problem)
{
    contents.status = status;
    contents.problem = std::move(problem);
    return contents;
}
} // namespace

std::string versionQuestionText(const std::string& majorField, const std::string& minorField)
{
    return "The file you are trying to open was created with " + majorField + "." + minorField + " of " + productTitle +
           "; Your running " + versionText +
           ";  The file might not open properly. Do you wnat to continue openning the file";
}

std::pair<std::string, std::string> splitVersion(std::string_view version)
{
    const size_t point = version.find('.');
    if (point == std::string_view::npos)
        return {std::string(version), std::string()};
    return {std::string(version.substr(0, point)), std::string(version.substr(point + 1))};
}

std::string rackFileText(const RackState& rack)
{
    const auto [major, minor] = splitVersion(versionText);
    std::string text;
    text += std::string("\"") + productTitle + "\",\"" + major + "\",\"" + minor + "\"\r\n";
    text += std::to_string(rack.slotCount) + "\r\n";
    text += std::to_string(rack.rackSizeU) + "\r\n";
    for (int i = 0; i < rack.slotCount && i < int(rack.slots.size()); ++i)
        text += std::to_string(rack.slots[i].itemType) + "," + std::to_string(rack.slots[i].subItem) + "\r\n";
    return text;
}

namespace
{
// More hops than this is a loop of links, as the system itself counts them.
constexpr int maxLinkHops = 40;

struct SaveTarget
{
    std::string path;    // the file the name comes to after its links
    bool exists = false; // false: a new file is created there
    struct stat status
    {
    };
};

void setPendingTemporary(const std::string& path);
void clearPendingTemporary();
} // namespace

// The steps of a save, for saveFile (all bytes at once) and PieceSave (bytes in pieces).
class SaveSteps
{
public:
    SaveSteps(std::string* error, const WriteFault& fault) : error(error), fault(fault) {}

    SaveOutcome run(const std::string& name, std::string_view bytes)
    {
        if (const std::optional<SaveOutcome> refused = check(name))
            return *refused;
        if (!renameKeepsAll())
            return inPlace(bytes);
        if (openTemporary() == Opened::InPlace)
            return inPlace(bytes);
        if (fd < 0)
            return SaveOutcome::Failed;
        if (!writePiece(bytes))
            return abandon("cannot write the file", errno);
        return finishTemporary();
    }

    // Follows the name to its file and refuses what may not be written; nothing when the save can go on.
    std::optional<SaveOutcome> check(const std::string& name)
    {
        if (name.empty())
            return fail("no file name", ENOENT);
        if (!resolve(name))
            return SaveOutcome::Failed;
        if (target.exists && !S_ISREG(target.status.st_mode))
            return refuse(SaveOutcome::NotAFile, "not a regular file");
        if (target.exists && !writable())
            return refuse(SaveOutcome::ReadOnly, "the file is read-only");
        return std::nullopt;
    }

    // A rename would split the links.
    bool renameKeepsAll() const { return !(target.exists && target.status.st_nlink > 1); }

    enum class Opened
    {
        Temporary, // the temporary file is open (or could not be made: fd < 0, error set)
        InPlace,   // the file is to be written in place instead
    };

    // Creates the temporary file beside the target, with the permissions the target will have.
    Opened openTemporary()
    {
        std::string hidden = std::filesystem::path(target.path).filename().string();
        hidden.insert(hidden.begin(), '.');
        temp = folder() + "/" + hidden + ".XXXXXX";
        fd = faultAt(WriteStep::Create) ? (errno = EIO, -1) : ::mkstemp(temp.data());
        if (fd < 0)
        {
            // A folder we may not write: the file itself may still be written.
            if (target.exists && (errno == EACCES || errno == EPERM))
                return Opened::InPlace;
            fail("cannot create the file", errno);
            return Opened::Temporary;
        }
        temporaryMade = true;
        setPendingTemporary(temp);
        struct stat made
        {
        };
        if (::fstat(fd, &made) != 0)
        {
            abandon("cannot create the file", errno);
            return Opened::Temporary;
        }
        // The new file would belong to us and to the folder's group; the old one keeps its own.
        if (target.exists && (made.st_uid != target.status.st_uid || made.st_gid != target.status.st_gid))
        {
            ::close(fd);
            fd = -1;
            removeTemporary();
            return Opened::InPlace;
        }

        // The new file gets the permissions of the one it replaces, or the usual ones for a new file.
        mode_t mode;
        if (target.exists)
            mode = target.status.st_mode & 07777;
        else
        {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd, mode);
        return Opened::Temporary;
    }

    // The next bytes of the temporary file; false with errno set on failure.
    bool writePiece(std::string_view piece)
    {
        if (!writeAll(fd, piece, WriteStep::Write, written))
            return false;
        written += off_t(piece.size());
        return true;
    }

    // Flushes the temporary file, makes sure it holds every byte written, and renames it over the target.
    SaveOutcome finishTemporary()
    {
        if (faultAt(WriteStep::Sync))
            return abandon("cannot flush the file", EIO);
        if (::fsync(fd) != 0)
            return abandon("cannot flush the file", errno);
        struct stat done
        {
        };
        if (::fstat(fd, &done) != 0)
            return abandon("cannot flush the file", errno);
        if (done.st_size != written)
            return abandon("the file is not whole", EIO);
        const int closed = ::close(fd);
        fd = -1;
        if (closed != 0)
            return abandon("cannot close the file", errno);

        if (faultAt(WriteStep::Rename))
            return abandon("cannot replace the file", EACCES);
        if (::rename(temp.c_str(), target.path.c_str()) != 0)
            return abandon("cannot replace the file", errno);
        temporaryMade = false;
        clearPendingTemporary();

        // Make the rename itself durable; a failure here no longer endangers either file.
        const int dirFd = ::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0)
        {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return SaveOutcome::Saved;
    }

    SaveOutcome abandon(const char* what, int code)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        removeTemporary();
        return fail(what, code);
    }

    bool temporaryOpen() const { return fd >= 0; }
    bool temporaryExists() const { return temporaryMade; }

private:
    bool faultAt(WriteStep step) const { return fault && fault(step); }

    SaveOutcome fail(const std::string& what, int code)
    {
        if (error)
            *error = what + ": " + std::strerror(code);
        return SaveOutcome::Failed;
    }

    SaveOutcome refuse(SaveOutcome outcome, const char* what)
    {
        if (error)
            *error = what;
        return outcome;
    }

    // Follows the symbolic links of the name to the file they end at, or to the place of a missing
    // one.
    bool resolve(const std::string& name)
    {
        namespace fs = std::filesystem;
        std::string current = name;
        for (int hop = 0; hop <= maxLinkHops; ++hop)
        {
            struct stat st
            {
            };
            if (::lstat(current.c_str(), &st) != 0)
            {
                if (errno != ENOENT)
                    return fail("cannot look at the file", errno), false;
                target = SaveTarget{current, false, {}};
                return true;
            }
            if (!S_ISLNK(st.st_mode))
            {
                target = SaveTarget{current, true, st};
                return true;
            }
            std::error_code ec;
            const fs::path next = fs::read_symlink(current, ec);
            if (ec)
                return fail("cannot follow the link", ec.value()), false;
            current = next.is_absolute() ? next.string() : (fs::path(current).parent_path() / next).string();
        }
        return fail("cannot follow the link", ELOOP), false;
    }

    // A file without any write bit is read-only for everyone, root included, who would otherwise
    // be let through; and one we are not let write is read-only for us. (A write-protected disk is
    // not the file's doing: that save goes ahead and fails.)
    bool writable() const
    {
        if ((target.status.st_mode & 0222) == 0)
            return false;
        if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0)
            return true;
        return !(errno == EACCES || errno == EPERM);
    }

    std::string folder() const
    {
        const std::string dir = std::filesystem::path(target.path).parent_path().string();
        return dir.empty() ? "." : dir;
    }

    // Writes the whole of data from offset from on; false with errno set on failure.
    bool writeAll(int to, std::string_view data, WriteStep step, off_t from = 0)
    {
        size_t done = 0;
        while (done < data.size())
        {
            if (faultAt(step))
                return errno = ENOSPC, false;
            const ssize_t n = ::pwrite(to, data.data() + done, data.size() - done, from + off_t(done));
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += size_t(n);
        }
        return true;
    }

    bool readAll(int from, std::string& data)
    {
        char buffer[65536];
        for (off_t at = 0;;)
        {
            const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
            if (n < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (n == 0)
                return true;
            data.append(buffer, size_t(n));
            at += n;
        }
    }

public:
    SaveOutcome inPlace(std::string_view bytes)
    {
        // Never blocks: a pipe put under the name since it was looked at opens at once and is refused.
        const int file = ::open(target.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            return fail("cannot open the file", errno);
        struct Closer
        {
            int fd;
            ~Closer() { ::close(fd); } // also lets go of the lock
        } closer{file};
        struct stat now
        {
        };
        if (::fstat(file, &now) != 0)
            return fail("cannot open the file", errno);
        if (!S_ISREG(now.st_mode))
            return refuse(SaveOutcome::NotAFile, "not a regular file");
        ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK);
        if (!lockWithin(file, LOCK_EX))
            return fail("the file is in use", errno);

        std::string old;
        try
        {
            old.reserve(size_t(now.st_size));
            if (!readAll(file, old))
                return fail("cannot read the old file", errno);
        }
        catch (const std::bad_alloc&)
        {
            return fail("cannot keep the old file", ENOMEM);
        }

        if (faultAt(WriteStep::Truncate))
            return fail("cannot empty the file", EIO);
        if (::ftruncate(file, 0) != 0)
            return fail("cannot empty the file", errno);
        const char* what = nullptr;
        int code = 0;
        if (!writeAll(file, bytes, WriteStep::Write))
            what = "cannot write the file", code = errno;
        else if (faultAt(WriteStep::Sync))
            what = "cannot flush the file", code = EIO;
        else if (::fsync(file) != 0)
            what = "cannot flush the file", code = errno;
        if (!what)
            return SaveOutcome::Saved;

        // Put the old file back as it was.
        const bool restored = !faultAt(WriteStep::Restore) && ::ftruncate(file, 0) == 0 &&
                              writeAll(file, old, WriteStep::Restore) && ::fsync(file) == 0;
        return fail(std::string(what) + (restored ? "" : " (and the old file could not be written back)"), code);
    }

private:
    void removeTemporary()
    {
        if (!temporaryMade)
            return;
        ::unlink(temp.c_str());
        temporaryMade = false;
        clearPendingTemporary();
    }

    std::string* error;
    WriteFault fault;
    SaveTarget target;
    std::string temp;
    bool temporaryMade = false;
    int fd = -1;
    off_t written = 0;
};

SaveOutcome saveFile(const std::string& path, std::string_view bytes, std::string* error, const WriteFault& fault)
{
    return SaveSteps(error, fault).run(path, bytes);
}

namespace
{
// Pieces are gathered up to this size before they are written.
constexpr size_t pieceBuffer = 1 << 16;

// The temporary file of the save in progress, for the signal handler: a fixed buffer, so that the
// handler reads it without allocating.
char pendingTemporary[4096];
volatile std::sig_atomic_t temporaryPending = 0;

void setPendingTemporary(const std::string& path)
{
    temporaryPending = 0;
    if (path.size() >= sizeof pendingTemporary)
        return;
    std::memcpy(pendingTemporary, path.c_str(), path.size() + 1);
    temporaryPending = 1;
}

void clearPendingTemporary()
{
    temporaryPending = 0;
}

extern "C" void removePendingTemporary(int signal)
{
    if (temporaryPending)
        ::unlink(pendingTemporary);
    // The handler was reset to the default on entry: the signal, raised again, ends the program
    // once this handler returns, as it would have without one.
    ::raise(signal);
}
} // namespace

void removeTemporaryFileOnSignals()
{
    struct sigaction action
    {
    };
    action.sa_handler = removePendingTemporary;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

PieceSave::PieceSave(const std::string& path, const WriteFault& fault)
    : steps(std::make_unique<SaveSteps>(&why, fault)), path(path)
{
}

PieceSave::~PieceSave()
{
    if (steps->temporaryExists())
        steps->abandon("not finished", ECANCELED);
}

bool PieceSave::open()
{
    if (steps->check(path))
        return broken = true, false;
    inPlace = !steps->renameKeepsAll() || steps->openTemporary() == SaveSteps::Opened::InPlace;
    if (!inPlace && !steps->temporaryOpen())
        return broken = true, false;
    return true;
}

bool PieceSave::write(std::string_view piece)
{
    if (broken)
        return false;
    buffer.append(piece);
    // Written in place, the bytes are held until the end (the old file is emptied only then).
    if (!inPlace && buffer.size() >= pieceBuffer)
        return flush();
    return true;
}

bool PieceSave::flush()
{
    if (!steps->writePiece(buffer))
    {
        steps->abandon("cannot write the file", errno);
        return broken = true, false;
    }
    buffer.clear();
    return true;
}

SaveOutcome PieceSave::commit()
{
    if (broken)
        return SaveOutcome::Failed;
    broken = true; // once
    if (inPlace)
        return steps->inPlace(buffer);
    if (!buffer.empty() && !flush())
        return SaveOutcome::Failed;
    return steps->finishTemporary();
}

SaveOutcome writeRackFile(RackState& rack, const std::string& path, std::string* error, const WriteFault& fault)
{
    const SaveOutcome outcome = saveFile(path, rackFileText(rack), error, fault);
    if (outcome == SaveOutcome::Saved)
        markSaved(rack);
    return outcome;
}

RackFileContents parseRackFile(std::string_view bytes)
{
    RackFileContents contents;
    const std::vector<std::string_view> lines = contentLines(bytes);

    if (lines.empty())
        return failed(contents, ReadStatus::BadHeader, "the file is empty");
    const auto header = splitFields(lines[0]);
    if (!header || header->size() != 3)
        return failed(contents, ReadStatus::BadHeader, "line 1 is not three fields");
    contents.header = {(*header)[0].text, (*header)[1].text, (*header)[2].text};
    if (!isOwnProduct(contents.header))
        return failed(contents, ReadStatus::ForeignFile, "another product");

    auto singleNumber = [&](size_t index) -> std::optional<int16_t>
    {
        if (index >= lines.size())
            return std::nullopt;
        const auto fields = splitFields(lines[index]);
        if (!fields || fields->size() != 1)
            return std::nullopt;
        return numberField((*fields)[0]);
    };
    const auto count = singleNumber(1);
    if (!count)
        return failed(contents, ReadStatus::BadBody, "line 2 is not a count");
    const auto size = singleNumber(2);
    if (!size)
        return failed(contents, ReadStatus::BadBody, "line 3 is not a rack size");
    contents.count = *count;
    contents.rackSize = *size;

    for (size_t index = 3; index < lines.size(); ++index)
    {
        if (contents.recordsRead == fileRecordCapacity)
            return failed(contents, ReadStatus::BadBody, "more than 21 records");
        const auto fields = splitFields(lines[index]);
        if (!fields || fields->size() != 2)
            return failed(contents, ReadStatus::BadBody, "a record is not two fields");
        const auto type = numberField((*fields)[0]);
        const auto sub = numberField((*fields)[1]);
        if (!type || !sub)
            return failed(contents, ReadStatus::BadBody, "a record is not two numbers");
        contents.fileRecords[contents.recordsRead++] = RackSlot{*type, *sub};
    }
    if (contents.count > contents.recordsRead)
        return failed(contents, ReadStatus::BadBody, "the count is larger than the records");

    contents.status = ReadStatus::Ok;
    return contents;
}

RackFileContents readRackFileContents(const std::string& path)
{
    // Only a regular file can be a rack file: a pipe that nobody writes to would keep the read
    // waiting for ever (it opens at once without blocking, and is refused), and a device such as
    // /dev/zero never ends.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return failed(RackFileContents{}, ReadStatus::CannotOpen, std::strerror(errno));
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); } // also lets go of the lock
    } closer{file};
    struct stat status
    {
    };
    if (::fstat(file, &status) != 0)
        return failed(RackFileContents{}, ReadStatus::CannotOpen, std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return failed(RackFileContents{}, ReadStatus::CannotOpen, "it is a folder");
    if (!S_ISREG(status.st_mode))
        return failed(RackFileContents{}, ReadStatus::CannotOpen, "it is not a regular file");
    if (!lockWithin(file, LOCK_SH))
        return failed(RackFileContents{}, ReadStatus::CannotOpen, "another program is writing it");

    // Read in pieces until the end or just past the largest size a rack file may have: a rack file
    // is some hundred bytes, and a buffer of the largest size would be filled for each one.
    std::string bytes;
    char piece[4096];
    while (bytes.size() <= maxFileBytes)
    {
        const ssize_t n = ::read(file, piece, sizeof piece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(RackFileContents{}, ReadStatus::CannotOpen, std::strerror(errno));
        if (n == 0)
            break;
        bytes.append(piece, size_t(n));
    }
    if (bytes.size() > maxFileBytes)
    {
        // Too large to be a rack file; still name a foreign file as such.
        RackFileContents contents = parseRackFile(std::string_view(bytes).substr(0, 4096));
        if (contents.status == ReadStatus::BadHeader || contents.status == ReadStatus::ForeignFile)
            return contents;
        return failed(contents, ReadStatus::BadBody, "the file is too large");
    }
    return parseRackFile(bytes);
}

std::string unreadableReason(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::strerror(errno);
    if (S_ISDIR(status.st_mode))
        return "it is a folder";
    if (!S_ISREG(status.st_mode))
        return "it is not a regular file";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return {};
}

bool hasRackFileHeader(const RackFileContents& contents)
{
    return contents.status == ReadStatus::Ok || contents.status == ReadStatus::BadBody;
}

bool isOwnProduct(const RackFileHeader& header)
{
    return equalsIgnoringCase(header.product, productTitle);
}

bool isOwnVersion(const RackFileHeader& header)
{
    return equalsIgnoringCase(header.majorVersion + "." + header.minorVersion, versionText);
}

RecordCheck checkRecord(const Catalog& catalog, RackSlot record)
{
    if (record.itemType < 0 || record.itemType >= usedItemTypes)
        return RecordCheck::BadType;
    if (record.subItem < 0 || record.subItem >= modelCount(catalog, record.itemType))
        return RecordCheck::BadSubItem;
    return RecordCheck::Replayable;
}

bool choosesRack(int16_t rackSize)
{
    return rackSize == 24 || rackSize == 44;
}

ReplayResult replayRecords(RackState& rack, Catalog& catalog, const RackFileContents& contents,
                           const std::function<void(const ReplayEvent&)>& report)
{
    ReplayResult result;
    if (contents.status != ReadStatus::Ok)
    {
        result.failed = true;
        return result;
    }
    if (choosesRack(contents.rackSize))
        chooseRack(rack, contents.rackSize);
    for (int i = 0; i < contents.count && i < contents.recordsRead; ++i)
    {
        ReplayEvent event;
        event.position = i;
        event.record = contents.fileRecords[size_t(i)];
        event.recordCheck = checkRecord(catalog, event.record);
        if (event.recordCheck != RecordCheck::Replayable)
        {
            if (report)
                report(event);
            result.failed = true;
            result.failedAt = i;
            return result;
        }
        rack.selectedPoolType = event.record.itemType;
        setShownSubItem(catalog, event.record.itemType, event.record.subItem);
        event.addCheck = addItem(rack, catalog, event.record.itemType, event.record.subItem);
        if (event.addCheck == AddCheck::Ok)
            ++result.placed;
        if (report)
            report(event);
    }
    return result;
}
