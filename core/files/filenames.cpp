/*
 * Checks, joins and splits file names for the file dialog and looks them up on disk. enteredName
 * undoes joinPath by cutting off the directory's length. findFile and findName share findEntry,
 * which scans one directory and differs between them only in the test an entry must pass.
 */
#include "core/files/filenames.h"

#include <filesystem>

namespace
{
bool isNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool ValidFileName(std::string_view name)
{
    const size_t point = name.find('.');
    // "RACK1.DAT" has its point at 5 and 9 characters, so it fits. A second point passes this test
    // but fails the loop below, as it is no name character.
    if (point == std::string_view::npos || point < 1 || point > 8 || name.size() != point + 4)
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != point && !isNameCharacter(name[i]))
            return false;
    return true;
}

std::string joinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (path.empty() || path.back() != pathSeparator)
        path += pathSeparator;
    return path + std::string(name);
}

std::string enteredName(std::string_view box, std::string_view directory)
{
    // For "/home" 6 characters are skipped, the separator included; for the root "/" only 1.
    size_t skip = directory.size();
    if (directory.empty() || directory.back() != pathSeparator)
        ++skip;
    // substr would throw if skip lay beyond the end of the box.
    if (box.size() <= skip)
        return std::string();
    return std::string(box.substr(skip));
}

namespace
{
// The entry of directory that the entered name finds, letter case disregarded (the exact spelling
// first), among those that pass the test.
std::optional<std::string> findEntry(std::string_view directory, std::string_view name,
                                     bool (*passes)(const std::filesystem::directory_entry&))
{
    namespace fs = std::filesystem;
    if (name.empty() || name.find_first_of("*?/") != std::string_view::npos || name == "." || name == "..")
        return std::nullopt;
    std::error_code ec;
    const fs::path dir{std::string(directory)};
    std::optional<std::string> found;
    // The error code replaces exceptions: a directory that cannot be read ends the loop, leaving
    // whatever was found until then.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    {
        const std::string entry = it->path().filename().string();
        // Names are compared first, so the test runs only for entries that match.
        if (!equalsIgnoringCase(entry, name) || !passes(*it))
            continue;
        if (entry == name)
            return entry;
        // The first inexact match is kept while the scan goes on, since the exact spelling may
        // still follow.
        if (!found)
            found = entry;
    }
    return found;
}
} // namespace

std::optional<std::string> findFile(std::string_view directory, std::string_view name)
{
    return findEntry(directory, name,
                     [](const std::filesystem::directory_entry& entry)
                     {
                         // The check follows symbolic links, so a link to a regular file passes.
                         // On an error it gives false and the entry is passed over.
                         std::error_code typeError;
                         return std::filesystem::is_regular_file(entry.path(), typeError);
                     });
}

std::optional<std::string> findName(std::string_view directory, std::string_view name)
{
    return findEntry(directory, name, [](const std::filesystem::directory_entry&) { return true; });
}
