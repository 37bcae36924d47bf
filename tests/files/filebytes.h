#pragma once
// Reading and writing the exact bytes of test files.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The bytes of a literal that holds NUL bytes, without its terminator.
template <size_t N> std::string bytesOf(const char (&literal)[N])
{
    return std::string(literal, N - 1);
}

// The first line of a rack file of this program.
inline const char* const header = "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n";
