#pragma once
// The file dialog's name rules. The file-name box holds a full path: the directory list's path,
// a "/" and a name; the root "/" is the one path that already ends with the separator.

#include <optional>
#include <string>
#include <string_view>

constexpr char pathSeparator = '/';

// File names, like the texts of the rack file's first line, are compared without regard to the
// case of the letters A-Z.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// One to eight letters (A-Z, either case) or digits, a ".", and exactly three more.
bool ValidFileName(std::string_view enteredName);

// A directory path and a name joined by one separator; a path ending in one is joined directly.
std::string joinPath(std::string_view directory, std::string_view name);

// The name part of the file-name box: what follows the first L + 1 characters, L being the length
// of the directory path, or the first L when that path ends with the separator. The box is not
// checked to begin with the path.
std::string enteredName(std::string_view box, std::string_view directory);

// The name of the normal file in directory that the entered name finds, letter case
// disregarded (the exact spelling is preferred when several differ only in case). Nothing
// for wildcards, separators or an empty name, which name no single file.
std::optional<std::string> findFile(std::string_view directory, std::string_view enteredName);

// The name of whatever the entered name finds in directory, letter case disregarded as findFile
// does: a file, a folder, a device, a pipe, or a symbolic link (also one to nothing).
std::optional<std::string> findName(std::string_view directory, std::string_view enteredName);
