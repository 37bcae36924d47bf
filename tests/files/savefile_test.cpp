// Saving a rack file: which file a name comes to through its links, what is refused before it is
// opened, what a save keeps of the file it replaces (mode, owner, group, links), how a failing save
// leaves the old file, a user who may write the file but not its folder, two programs saving the
// same name at once, and a read while others save.
#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"
#include "tests/files/filebytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
RackState rackOf(std::initializer_list<std::pair<int16_t, int16_t>> items)
{
    Catalog catalog;
    fill(catalog);
    RackState rack;
    chooseRack(rack, 44);
    for (const auto& [type, sub] : items)
        addItem(rack, catalog, type, sub);
    return rack;
}

const std::string oldBytes = std::string(header) + "1\r\n24\r\n7,0\r\n";

struct stat statOf(const fs::path& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// What can be seen of one entry of a folder without opening it.
struct Entry
{
    mode_t mode = 0; // type and permissions
    ino_t inode = 0;
    nlink_t links = 0;
    uid_t owner = 0;
    gid_t group = 0;
    off_t size = 0;
    std::string linkTarget;
    bool operator==(const Entry&) const = default;
};

// Every entry under a folder, sub-folders included (not through links), by its path relative to it.
void snapshot(const fs::path& top, const fs::path& dir, std::map<std::string, Entry>& entries)
{
    for (const auto& e : fs::directory_iterator(dir))
    {
        struct stat st
        {
        };
        ::lstat(e.path().c_str(), &st);
        entries[e.path().lexically_relative(top).string()] =
            Entry{st.st_mode,
                  st.st_ino,
                  st.st_nlink,
                  st.st_uid,
                  st.st_gid,
                  S_ISREG(st.st_mode) ? st.st_size : 0,
                  S_ISLNK(st.st_mode) ? fs::read_symlink(e.path()).string() : std::string()};
        if (S_ISDIR(st.st_mode))
            snapshot(top, e.path(), entries);
    }
}

std::map<std::string, Entry> snapshot(const fs::path& dir)
{
    std::map<std::string, Entry> entries;
    snapshot(dir, dir, entries);
    return entries;
}

std::string describe(const std::map<std::string, Entry>& entries)
{
    std::string s;
    for (const auto& [name, e] : entries)
        s += name + " mode " + std::to_string(e.mode) + " inode " + std::to_string(e.inode) + " links " +
             std::to_string(e.links) + (e.linkTarget.empty() ? "" : " -> " + e.linkTarget) + "\n";
    return s;
}

std::optional<passwd> nobody()
{
    const passwd* pw = ::getpwnam("nobody");
    if (!pw || pw->pw_uid == 0)
        return std::nullopt;
    return *pw;
}

class SaveDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char name[] = "/tmp/tierwright-save-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        // Others may look in, for the saves made as another user.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override
    {
        std::error_code ec;
        for (const auto& [path, entry] : snapshot(dir))
            if (S_ISDIR(entry.mode))
                fs::permissions(dir / path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// ---- Saves that keep everything ------------------------------------------------------------

enum class Route
{
    Rename,  // a new file, renamed over the old one
    InPlace, // the same file, written again
    NewFile, // nothing was there
};

struct KeepCase
{
    const char* name;
    // Prepares the folder; returns the name to save under, or sets skip when this machine cannot.
    std::string (*prepare)(const fs::path& dir, std::string& skip);
    const char* written; // the file that must hold the new bytes, relative to the folder
    Route route;
};

void plainFile(const fs::path& path,
               fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
{
    fs::create_directories(path.parent_path());
    writeBytes(path, oldBytes);
    fs::permissions(path, perms);
}

class SaveKeeps : public SaveDir, public ::testing::WithParamInterface<KeepCase>
{
};

TEST_P(SaveKeeps, TheFileItWasAndItsLinks)
{
    std::string skip;
    const std::string name = GetParam().prepare(dir, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const fs::path written = dir / GetParam().written;
    const std::map<std::string, Entry> before = snapshot(dir);
    const bool existed = before.count(GetParam().written) != 0;
    ASSERT_EQ(existed, GetParam().route != Route::NewFile);

    RackState rack = rackOf({{Server, 0}, {Ups, 1}, {Filler, 2}});
    std::string error;
    ASSERT_EQ(writeRackFile(rack, name, &error), SaveOutcome::Saved) << error;
    EXPECT_FALSE(rack.modified);
    EXPECT_EQ(readBytes(written), rackFileText(rack));

    // Nothing else changed: the links are links to the same names, no temporary file is left, and
    // the written file has its mode, owner, group and links (its inode too when written in place).
    std::map<std::string, Entry> after = snapshot(dir);
    for (auto& [path, entry] : after)
    {
        if (before.count(path) == 0 || !S_ISREG(entry.mode) || statOf(dir / path).st_ino != statOf(written).st_ino)
            continue;
        const Entry& old = before.at(path);
        EXPECT_EQ(entry.inode == old.inode, GetParam().route == Route::InPlace) << path;
        entry.inode = old.inode;
        entry.size = old.size;
    }
    if (GetParam().route == Route::NewFile)
    {
        const Entry created = after.at(GetParam().written);
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(created.mode & 07777, 0666 & ~mask);
        EXPECT_EQ(created.owner, ::geteuid());
        after.erase(GetParam().written);
    }
    EXPECT_TRUE(after == before) << "before:\n" << describe(before) << "after:\n" << describe(after);
}

std::string onePlainFile(const fs::path& dir, std::string&)
{
    plainFile(dir / "rack.rmf");
    return (dir / "rack.rmf").string();
}

std::string secondHardLink(const fs::path& dir, std::string&)
{
    plainFile(dir / "rack.rmf");
    fs::create_hard_link(dir / "rack.rmf", dir / "twin.rmf");
    return (dir / "rack.rmf").string();
}

std::string ownedBy(const fs::path& dir, std::string& skip, bool otherOwner, bool otherGroup)
{
    plainFile(dir / "rack.rmf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::group_write | fs::perms::others_read);
    const auto other = nobody();
    if (!other)
    {
        skip = "no user nobody on this machine";
        return {};
    }
    // Only root may give a file away; an ordinary user may pass it to another group of theirs.
    const uid_t owner = otherOwner ? other->pw_uid : ::geteuid();
    gid_t group = otherGroup ? other->pw_gid : ::getegid();
    if (otherGroup && ::geteuid() != 0)
    {
        gid_t groups[64];
        const int n = ::getgroups(64, groups);
        group = ::getegid();
        for (int i = 0; i < n; ++i)
            if (groups[i] != ::getegid())
                group = groups[i];
    }
    if ((otherGroup && group == ::getegid()) || ::chown((dir / "rack.rmf").c_str(), owner, group) != 0)
        skip = "cannot give a file to another owner or group here";
    return (dir / "rack.rmf").string();
}

std::string linkTo(const fs::path& dir, const char* target, const char* link = "link.rmf")
{
    fs::create_symlink(target, dir / link);
    return (dir / link).string();
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveKeeps,
    ::testing::Values(KeepCase{"OneLinkOfOurOwnIsReplacedByRename", onePlainFile, "rack.rmf", Route::Rename},
                      KeepCase{"NewFile", [](const fs::path& dir, std::string&) { return (dir / "new.rmf").string(); },
                               "new.rmf", Route::NewFile},
                      KeepCase{"SecondHardLinkIsWrittenInPlace", secondHardLink, "rack.rmf", Route::InPlace},
                      KeepCase{"AnotherOwnerIsWrittenInPlace",
                               [](const fs::path& dir, std::string& skip) { return ownedBy(dir, skip, true, true); },
                               "rack.rmf", Route::InPlace},
                      KeepCase{"AnotherGroupIsWrittenInPlace",
                               [](const fs::path& dir, std::string& skip) { return ownedBy(dir, skip, false, true); },
                               "rack.rmf", Route::InPlace},
                      KeepCase{"LinkToAFile",
                               [](const fs::path& dir, std::string&)
                               {
                                   plainFile(dir / "real.rmf");
                                   return linkTo(dir, "real.rmf");
                               },
                               "real.rmf", Route::Rename},
                      KeepCase{"ChainOfLinks",
                               [](const fs::path& dir, std::string&)
                               {
                                   plainFile(dir / "real.rmf");
                                   linkTo(dir, "real.rmf", "second.rmf");
                                   return linkTo(dir, "second.rmf");
                               },
                               "real.rmf", Route::Rename},
                      KeepCase{"RelativeLinkIntoAnotherFolderFromALinkThere",
                               [](const fs::path& dir, std::string&)
                               {
                                   // sub/hop.rmf -> real.rmf is relative to sub/, not to the folder of link.rmf.
                                   plainFile(dir / "sub" / "real.rmf");
                                   linkTo(dir, "real.rmf", "sub/hop.rmf");
                                   return linkTo(dir, "sub/hop.rmf");
                               },
                               "sub/real.rmf", Route::Rename},
                      KeepCase{"AbsoluteLink",
                               [](const fs::path& dir, std::string&)
                               {
                                   plainFile(dir / "sub" / "real.rmf");
                                   return linkTo(dir, (dir / "sub" / "real.rmf").c_str());
                               },
                               "sub/real.rmf", Route::Rename},
                      KeepCase{"LinkToAHardLinkedFile",
                               [](const fs::path& dir, std::string& skip)
                               {
                                   secondHardLink(dir, skip);
                                   return linkTo(dir, "rack.rmf");
                               },
                               "rack.rmf", Route::InPlace},
                      KeepCase{"LinkToAMissingFileCreatesIt",
                               [](const fs::path& dir, std::string&) { return linkTo(dir, "new.rmf"); }, "new.rmf",
                               Route::NewFile},
                      KeepCase{"ChainToAMissingFileInAnotherFolder",
                               [](const fs::path& dir, std::string&)
                               {
                                   fs::create_directory(dir / "sub");
                                   linkTo(dir, "new.rmf", "sub/hop.rmf");
                                   return linkTo(dir, "sub/hop.rmf");
                               },
                               "sub/new.rmf", Route::NewFile}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Names refused before they are opened --------------------------------------------------

struct RefusalCase
{
    const char* name;
    std::string (*prepare)(const fs::path& dir, std::string& skip);
    SaveOutcome outcome;
};

class SaveRefuses : public SaveDir, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SaveRefuses, WithoutOpeningOrTouchingAnything)
{
    std::string skip;
    const std::string name = GetParam().prepare(dir, skip);
    if (!skip.empty())
        GTEST_SKIP() << skip;
    const std::map<std::string, Entry> before = snapshot(dir);
    const std::string readOnlyBytes = fs::exists(dir / "locked.rmf") ? readBytes(dir / "locked.rmf") : "";

    RackState rack = rackOf({{Server, 0}});
    std::string error;
    // Opening a pipe that nobody reads would wait for ever: end the test instead of hanging.
    ::alarm(20);
    const SaveOutcome outcome = writeRackFile(rack, name, &error);
    ::alarm(0);
    EXPECT_EQ(outcome, GetParam().outcome) << error;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(rack.modified);
    const std::map<std::string, Entry> after = snapshot(dir);
    EXPECT_TRUE(after == before) << "before:\n" << describe(before) << "after:\n" << describe(after);
    if (!readOnlyBytes.empty())
    {
        EXPECT_EQ(readBytes(dir / "locked.rmf"), readOnlyBytes);
    }
}

std::string fifo(const fs::path& dir, std::string&)
{
    EXPECT_EQ(::mkfifo((dir / "pipe.rmf").c_str(), 0644), 0);
    return (dir / "pipe.rmf").string();
}

std::string device(const fs::path& dir, std::string& skip, mode_t kind, dev_t number)
{
    // A device node of our own in the scratch folder, never one of the machine's.
    if (::mknod((dir / "device.rmf").c_str(), kind | 0666, number) != 0)
        skip = std::string("cannot make a device node here (") + std::strerror(errno) + ")";
    return (dir / "device.rmf").string();
}

std::string socketFile(const fs::path& dir, std::string& skip)
{
    const fs::path path = dir / "socket.rmf";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path)
        skip = "the folder's name is too long for a socket";
    else
    {
        std::strcpy(address.sun_path, path.c_str());
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            skip = "cannot make a socket here";
    }
    ::close(s);
    return path.string();
}

std::string readOnly(const fs::path& dir, fs::perms perms)
{
    plainFile(dir / "locked.rmf", perms);
    return (dir / "locked.rmf").string();
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveRefuses,
    ::testing::Values(
        RefusalCase{"Fifo", fifo, SaveOutcome::NotAFile},
        RefusalCase{"LinkToAFifo",
                    [](const fs::path& dir, std::string& skip)
                    {
                        fifo(dir, skip);
                        return linkTo(dir, "pipe.rmf");
                    },
                    SaveOutcome::NotAFile},
        RefusalCase{"ChainOfLinksToAFifo",
                    [](const fs::path& dir, std::string& skip)
                    {
                        fifo(dir, skip);
                        linkTo(dir, "pipe.rmf", "second.rmf");
                        return linkTo(dir, "second.rmf");
                    },
                    SaveOutcome::NotAFile},
        RefusalCase{"CharacterDevice",
                    [](const fs::path& dir, std::string& skip)
                    { return device(dir, skip, S_IFCHR, makedev(1, 3)); }, // what /dev/null is
                    SaveOutcome::NotAFile},
        RefusalCase{"LinkToACharacterDevice",
                    [](const fs::path& dir, std::string& skip)
                    {
                        device(dir, skip, S_IFCHR, makedev(1, 3));
                        return linkTo(dir, "device.rmf");
                    },
                    SaveOutcome::NotAFile},
        RefusalCase{"BlockDevice",
                    [](const fs::path& dir, std::string& skip)
                    { return device(dir, skip, S_IFBLK, makedev(240, 0)); }, // a number no disk has
                    SaveOutcome::NotAFile},
        RefusalCase{"Socket", socketFile, SaveOutcome::NotAFile},
        RefusalCase{"Directory",
                    [](const fs::path& dir, std::string&)
                    {
                        plainFile(dir / "folder.rmf" / "inside.rmf");
                        return (dir / "folder.rmf").string();
                    },
                    SaveOutcome::NotAFile},
        RefusalCase{"LinkToADirectory",
                    [](const fs::path& dir, std::string&)
                    {
                        fs::create_directory(dir / "folder");
                        return linkTo(dir, "folder");
                    },
                    SaveOutcome::NotAFile},
        RefusalCase{"ReadOnlyForEveryone",
                    [](const fs::path& dir, std::string&)
                    { return readOnly(dir, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
                    SaveOutcome::ReadOnly},
        RefusalCase{"ReadOnlyForTheOwnerAlone",
                    [](const fs::path& dir, std::string&) { return readOnly(dir, fs::perms::owner_read); },
                    SaveOutcome::ReadOnly},
        RefusalCase{"ReadAndExecuteOnly",
                    [](const fs::path& dir, std::string&)
                    { return readOnly(dir, fs::perms::owner_read | fs::perms::owner_exec); },
                    SaveOutcome::ReadOnly},
        RefusalCase{"LinkToAReadOnlyFile",
                    [](const fs::path& dir, std::string&)
                    {
                        readOnly(dir, fs::perms::owner_read);
                        return linkTo(dir, "locked.rmf");
                    },
                    SaveOutcome::ReadOnly},
        RefusalCase{"HardLinkedReadOnlyFile",
                    [](const fs::path& dir, std::string&)
                    {
                        readOnly(dir, fs::perms::owner_read);
                        fs::create_hard_link(dir / "locked.rmf", dir / "twin.rmf");
                        return (dir / "locked.rmf").string();
                    },
                    SaveOutcome::ReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saves that fail -----------------------------------------------------------------------

// Every way a save can fail leaves the file that was there byte for byte, with its links, no
// temporary file, and the rack still modified.
struct FailureCase
{
    const char* name;
    std::optional<WriteStep> fault; // an injected failure, or none for a target that cannot be written
    const char* target;             // relative to the folder; "old.rmf" holds the old file
    bool hardLinked;                // old.rmf has a second link, so it is written in place
};

class SaveFails : public SaveDir, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SaveFails, OldFileIntact)
{
    writeBytes(dir / "old.rmf", oldBytes);
    if (GetParam().hardLinked)
        fs::create_hard_link(dir / "old.rmf", dir / "twin.rmf");
    fs::create_symlink("loop2.rmf", dir / "loop1.rmf");
    fs::create_symlink("loop1.rmf", dir / "loop2.rmf");
    const std::map<std::string, Entry> before = snapshot(dir);
    WriteFault fault;
    if (GetParam().fault)
    {
        const WriteStep failing = *GetParam().fault;
        fault = [failing](WriteStep step) { return step == failing; };
    }

    RackState rack = rackOf({{Server, 0}, {Ups, 1}});
    std::string error;
    EXPECT_EQ(writeRackFile(rack, (dir / GetParam().target).string(), &error, fault), SaveOutcome::Failed);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find("written back"), std::string::npos) << error;
    EXPECT_TRUE(rack.modified);
    EXPECT_EQ(readBytes(dir / "old.rmf"), oldBytes);
    const std::map<std::string, Entry> after = snapshot(dir);
    EXPECT_TRUE(after == before) << "before:\n" << describe(before) << "after:\n" << describe(after);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFails,
    ::testing::Values(FailureCase{"CannotCreate", WriteStep::Create, "old.rmf", false},
                      FailureCase{"DiskFullWhileWriting", WriteStep::Write, "old.rmf", false},
                      FailureCase{"FlushFails", WriteStep::Sync, "old.rmf", false},
                      FailureCase{"RenameFails", WriteStep::Rename, "old.rmf", false},
                      FailureCase{"InPlaceCannotEmptyTheFile", WriteStep::Truncate, "old.rmf", true},
                      FailureCase{"InPlaceDiskFullWhileWriting", WriteStep::Write, "old.rmf", true},
                      FailureCase{"InPlaceFlushFails", WriteStep::Sync, "old.rmf", true},
                      FailureCase{"PathUnderAFile", std::nullopt, "old.rmf/rack.rmf", false},
                      FailureCase{"MissingDirectory", std::nullopt, "nowhere/rack.rmf", false},
                      FailureCase{"LoopOfLinks", std::nullopt, "loop1.rmf", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDir, AnInPlaceFailureThatCannotPutTheOldBytesBackSaysSo)
{
    writeBytes(dir / "old.rmf", oldBytes);
    fs::create_hard_link(dir / "old.rmf", dir / "twin.rmf");
    RackState rack = rackOf({{Server, 0}});
    std::string error;
    const WriteFault fault = [](WriteStep step) { return step == WriteStep::Write || step == WriteStep::Restore; };
    EXPECT_EQ(writeRackFile(rack, (dir / "old.rmf").string(), &error, fault), SaveOutcome::Failed);
    EXPECT_NE(error.find("could not be written back"), std::string::npos) << error;
    EXPECT_TRUE(rack.modified);
    EXPECT_EQ(statOf(dir / "old.rmf").st_nlink, 2u);
}

// ---- A user who may write the file but not its folder --------------------------------------

// Saves as an ordinary user would meet the folder: root passes every permission, so when the tests
// run as root the save runs in a child that has become the user nobody.
struct UserCase
{
    const char* name;
    const char* file;    // in the folder "shared", which the user may not write
    bool mine;           // the file belongs to the user (else to root, group the user's, mode 0664)
    mode_t mode;         // 0: no file there
    SaveOutcome outcome; //
};

class SaveAsAUser : public SaveDir, public ::testing::WithParamInterface<UserCase>
{
};

TEST_P(SaveAsAUser, InAFolderTheUserMayNotWrite)
{
    const UserCase& c = GetParam();
    const bool root = ::geteuid() == 0;
    const auto user = nobody();
    if (root && !user)
        GTEST_SKIP() << "no user nobody to save as";
    if (!root && !c.mine)
        GTEST_SKIP() << "only root can give a file to another owner";
    const uid_t uid = root ? user->pw_uid : ::geteuid();
    const gid_t gid = root ? user->pw_gid : ::getegid();

    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    const fs::path file = shared / c.file;
    if (c.mode)
    {
        writeBytes(file, oldBytes);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (root)
        {
            ASSERT_EQ(::chown(file.c_str(), c.mine ? uid : 0, gid), 0);
        }
    }
    // Readable and searchable for everyone, writable by nobody but root.
    ASSERT_EQ(::chmod(shared.c_str(), 0555), 0);
    const std::map<std::string, Entry> before = snapshot(dir);

    RackState rack = rackOf({{Server, 2}, {KeyboardTray, 0}});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ::_exit(100);
        ::_exit(int(saveFile(file.string(), rackFileText(rack))));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become the user";
    EXPECT_EQ(SaveOutcome(WEXITSTATUS(status)), c.outcome);

    std::map<std::string, Entry> after = snapshot(dir);
    if (c.outcome == SaveOutcome::Saved)
    {
        EXPECT_EQ(readBytes(file), rackFileText(rack));
        const std::string key = file.lexically_relative(dir).string();
        after.at(key).size = before.at(key).size; // the same file, with its mode, owner and group
    }
    else if (c.mode)
    {
        EXPECT_EQ(readBytes(file), oldBytes);
    }
    EXPECT_TRUE(after == before) << "before:\n" << describe(before) << "after:\n" << describe(after);
}

INSTANTIATE_TEST_SUITE_P(
    Users, SaveAsAUser,
    ::testing::Values(UserCase{"OwnFileIsWrittenInPlace", "rack.rmf", true, 0644, SaveOutcome::Saved},
                      UserCase{"GroupWritableFileOfAnotherOwner", "rack.rmf", false, 0664, SaveOutcome::Saved},
                      UserCase{"FileOfAnotherOwnerNotWritableForTheUser", "rack.rmf", false, 0644,
                               SaveOutcome::ReadOnly},
                      UserCase{"OwnReadOnlyFile", "rack.rmf", true, 0444, SaveOutcome::ReadOnly},
                      UserCase{"NewFileCannotBeCreated", "rack.rmf", true, 0, SaveOutcome::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Two programs saving the same name at once ---------------------------------------------

struct RaceCase
{
    const char* name;
    bool hardLinked; // written in place under the lock, else renamed
};

class SaveRace : public SaveDir, public ::testing::WithParamInterface<RaceCase>
{
};

TEST_P(SaveRace, EndsAsOneWholeRackOfTheTwo)
{
    const fs::path file = dir / "shared.rmf";
    writeBytes(file, oldBytes);
    if (GetParam().hardLinked)
        fs::create_hard_link(file, dir / "twin.rmf");
    // Of different lengths, so that one written over the other would show.
    const std::string big = rackFileText(rackOf({{Server, 0},
                                                 {Server, 1},
                                                 {StorageDrawer, 0},
                                                 {Ups, 0},
                                                 {Ups, 1},
                                                 {MonitorAlcove, 0},
                                                 {KeyboardTray, 0},
                                                 {SwitchBox, 0},
                                                 {Filler, 0}}));
    const std::string small = rackFileText(rackOf({{Filler, 1}}));
    // Each write waits a little before it starts, so that the other program's save falls into it.
    const WriteFault slowWrites = [](WriteStep step)
    {
        if (step == WriteStep::Write)
            ::usleep(3000);
        return false;
    };

    constexpr int rounds = 40;
    int mixed = 0;
    for (int round = 0; round < rounds; ++round)
    {
        // Both start at the same moment: when the parent closes the pipe they wait on.
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i)
        {
            children[i] = ::fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0)
            {
                ::close(start[1]);
                char c;
                while (::read(start[0], &c, 1) > 0)
                {
                }
                const SaveOutcome saved = saveFile(file.string(), i == 0 ? big : small, nullptr, slowWrites);
                ::_exit(saved == SaveOutcome::Saved ? 0 : 1);
            }
        }
        ::close(start[0]);
        ::close(start[1]);
        for (pid_t child : children)
        {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
        const std::string now = readBytes(file);
        if (now != big && now != small)
            ++mixed;
    }
    EXPECT_EQ(mixed, 0) << "of " << rounds << " rounds";
    if (GetParam().hardLinked)
    {
        EXPECT_EQ(statOf(file).st_nlink, 2u);
        EXPECT_EQ(readBytes(dir / "twin.rmf"), readBytes(file));
    }
    for (const auto& e : fs::directory_iterator(dir))
    {
        EXPECT_TRUE(e.path().filename() == "shared.rmf" || e.path().filename() == "twin.rmf") << e.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, SaveRace, ::testing::Values(RaceCase{"Renamed", false}, RaceCase{"InPlace", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Saves in pieces -----------------------------------------------------------------------

struct PieceCase
{
    const char* name;
    bool oldFile;    // a file is there before
    bool hardLinked; // it has a second link (written in place)
    int failAtWrite; // 0: no fault; else the how-manieth write of the bytes fails
    bool committed;  // commit() is called
};

class PieceSaves : public SaveDir, public ::testing::WithParamInterface<PieceCase>
{
};

// The pieces end up in the file whole and in order, or the file stays as it was; either way
// nothing else is left in the folder.
TEST_P(PieceSaves, WholeOrNotAtAll)
{
    const PieceCase& c = GetParam();
    const fs::path target = dir / "reports.pdf";
    if (c.oldFile)
        writeBytes(target, oldBytes);
    if (c.hardLinked)
        fs::create_hard_link(target, dir / "second-name.pdf");
    const auto before = snapshot(dir);

    int writes = 0;
    std::string expected;
    {
        PieceSave save(target.string(),
                       [&](WriteStep step) { return step == WriteStep::Write && ++writes == c.failAtWrite; });
        ASSERT_TRUE(save.open()) << save.error();
        bool written = true;
        // 400 KiB in pieces of 1000 bytes: several writes of the gathered pieces.
        for (int i = 0; i < 400 && written; ++i)
        {
            const std::string piece(1000, char('a' + i % 26));
            written = save.write(piece);
            expected += piece;
        }
        if (c.committed)
        {
            EXPECT_EQ(save.commit() == SaveOutcome::Saved, c.failAtWrite == 0) << save.error();
        }
    }
    const bool saved = c.committed && c.failAtWrite == 0;
    if (c.failAtWrite > 0 && !c.hardLinked)
    {
        EXPECT_EQ(writes, c.failAtWrite);
    }
    if (saved)
    {
        EXPECT_EQ(readBytes(target), expected);
        if (c.hardLinked)
        {
            EXPECT_EQ(readBytes(dir / "second-name.pdf"), expected);
        }
        EXPECT_EQ(snapshot(dir).size(), before.size() + (c.oldFile ? 0 : 1));
    }
    else
    {
        if (c.oldFile)
        {
            EXPECT_EQ(readBytes(target), oldBytes);
        }
        EXPECT_EQ(snapshot(dir), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceSaves,
                         ::testing::Values(PieceCase{"NewFile", false, false, 0, true},
                                           PieceCase{"OverAnOldFile", true, false, 0, true},
                                           PieceCase{"InPlaceForAHardLink", true, true, 0, true},
                                           PieceCase{"FirstWriteFails", true, false, 1, true},
                                           PieceCase{"ThirdWriteFails", true, false, 3, true},
                                           PieceCase{"InPlaceWriteFails", true, true, 1, true},
                                           PieceCase{"NeverCommitted", true, false, 0, false},
                                           PieceCase{"NewFileNeverCommitted", false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reading a file while other programs save it ------------------------------------------

// Two programs save a file with two links (so in place) over and over while this one reads it:
// every read sees one whole rack of the two, never the file emptied or half written.
TEST_F(SaveDir, AReadNeverSeesAFileWrittenInPlaceHalfWay)
{
    const fs::path file = dir / "shared.rmf";
    const RackState bigRack = rackOf({{Server, 0},
                                      {Server, 1},
                                      {StorageDrawer, 0},
                                      {Ups, 0},
                                      {Ups, 1},
                                      {MonitorAlcove, 0},
                                      {KeyboardTray, 0},
                                      {SwitchBox, 0},
                                      {Filler, 0}});
    const RackState smallRack = rackOf({{Filler, 1}});
    writeBytes(file, rackFileText(smallRack));
    fs::create_hard_link(file, dir / "twin.rmf");
    // Each write waits a little after the file was emptied, so that the reads fall into it.
    const WriteFault slowWrites = [](WriteStep step)
    {
        if (step == WriteStep::Write)
            ::usleep(500);
        return false;
    };

    constexpr int savesEach = 60;
    pid_t writers[2];
    for (int i = 0; i < 2; ++i)
    {
        writers[i] = ::fork();
        ASSERT_GE(writers[i], 0);
        if (writers[i] == 0)
        {
            int failures = 0;
            for (int save = 0; save < savesEach; ++save)
                failures += saveFile(file.string(), rackFileText(i == 0 ? bigRack : smallRack), nullptr, slowWrites) !=
                            SaveOutcome::Saved;
            ::_exit(failures == 0 ? 0 : 1);
        }
    }

    int reads = 0;
    int broken = 0;
    std::string firstBroken;
    for (int running = 2; running > 0;)
    {
        const RackFileContents read = readRackFileContents(file.string());
        ++reads;
        const bool whole = read.status == ReadStatus::Ok && read.count == read.recordsRead &&
                           (read.count == bigRack.slotCount || read.count == smallRack.slotCount);
        if (!whole && broken++ == 0)
            firstBroken = read.problem;
        for (pid_t& writer : writers)
        {
            int status = 0;
            if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer)
            {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
                writer = 0;
                --running;
            }
        }
    }
    EXPECT_EQ(broken, 0) << "of " << reads << " reads; the first: " << firstBroken;
    EXPECT_EQ(statOf(file).st_nlink, 2u);
}

// A program that holds the file's lock for longer than a save takes: the read waits for it and, if
// it is let go, reads the file; if not, it ends without having read anything.
struct HeldLockCase
{
    const char* name;
    bool letGo; // the holder lets go of the lock a moment after the read started waiting
};

class HeldLock : public SaveDir, public ::testing::WithParamInterface<HeldLockCase>
{
};

TEST_P(HeldLock, TheReadWaitsThenReadsOrFailsCleanly)
{
    const fs::path file = dir / "held.rmf";
    writeBytes(file, oldBytes);
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0)
    {
        const int fd = ::open(file.c_str(), O_RDWR);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            ::_exit(1);
        (void)!::write(locked[1], "L", 1);
        // Let go after a fifth of the read's wait, or hold on for ten times the wait.
        ::usleep(GetParam().letGo ? 400000 : 20000000);
        ::_exit(0);
    }
    ::close(locked[1]);
    char c = 0;
    ASSERT_EQ(::read(locked[0], &c, 1), 1) << "the holder could not lock the file";
    ::close(locked[0]);

    const RackFileContents read = readRackFileContents(file.string());
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    if (GetParam().letGo)
    {
        ASSERT_EQ(read.status, ReadStatus::Ok) << read.problem;
        EXPECT_EQ(read.recordsRead, 1);
    }
    else
    {
        EXPECT_EQ(read.status, ReadStatus::CannotOpen);
        EXPECT_EQ(read.problem, "another program is writing it");
        EXPECT_EQ(read.recordsRead, 0);
    }
    EXPECT_EQ(readBytes(file), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(Holders, HeldLock,
                         ::testing::Values(HeldLockCase{"LetGoInTime", true}, HeldLockCase{"HeldTooLong", false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
