#pragma once
// Scratch folders for the reliability tests, with small file systems mounted in them where the
// machine allows it (CI runs as root; elsewhere the tests that need a mount skip with the reason).

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

#include <stdlib.h>

// A scratch folder of our own, removed with everything mounted in it.
class ScratchDir
{
public:
    ScratchDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tierwright-reliability-XXXXXX").string();
        if (!mkdtemp(templ.data()))
            throw std::runtime_error("mkdtemp failed");
        path = templ;
    }
    ~ScratchDir()
    {
        for (const std::filesystem::path& m : mounts)
            umount2(m.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // Mounts a tmpfs of the given size at a new folder; an empty text on success, else why not.
    std::string mountTmpfs(const std::filesystem::path& at, const std::string& size)
    {
        std::filesystem::create_directories(at);
        const std::string options = "size=" + size + ",mode=0755";
        if (mount("tierwright-test", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            return std::string("cannot mount a tmpfs here (") + std::strerror(errno) + ")";
        mounts.push_back(at);
        return {};
    }
    // Remounts a tmpfs mounted here read-only, which stops root too (unlike file permissions).
    static std::string makeReadOnly(const std::filesystem::path& disk)
    {
        if (mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return std::string("cannot remount the tmpfs read-only (") + std::strerror(errno) + ")";
        return {};
    }
    // Fills every free block of the file system at disk with a file named filler.
    static void fill(const std::filesystem::path& disk)
    {
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0)
        {
        }
        while (::write(fd, block.data(), 1) > 0)
        {
        }
        ::close(fd);
    }
    std::filesystem::path path;
    std::vector<std::filesystem::path> mounts;
};
