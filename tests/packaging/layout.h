#pragma once
// What an installation holds, relative to its prefix. The install and the package tests both check
// against this one list.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

inline const std::string appId = TIERWRIGHT_APP_ID;

inline const std::vector<int> iconSizes = {16, 32, 48, 64, 128, 256};

inline std::string iconPath(int size)
{
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    return "share/icons/hicolor/" + folder + "/apps/" + appId + ".png";
}

inline const std::string svgIconPath = "share/icons/hicolor/scalable/apps/" + appId + ".svg";
inline const std::string desktopPath = "share/applications/" + appId + ".desktop";
inline const std::string metainfoPath = "share/metainfo/" + appId + ".metainfo.xml";
inline const std::string mimePath = "share/mime/packages/" + appId + ".xml";
inline const std::string reportManPath = "share/man/man1/tierwright-report.1.gz";
inline const std::string programManPath = "share/man/man1/tierwright.1.gz";
inline const std::string contactSettingsPath = "share/tierwright/tierwright.ini";

// Every file of an installation, and nothing else: the programs, the program data as the build puts it beside them (the
// contact settings file among it), and the desktop integration.
inline std::vector<std::string> installedFiles()
{
    std::vector<std::string> files = {
        "bin/tierwright",
        "bin/tierwright-report",
        desktopPath,
        metainfoPath,
        mimePath,
        reportManPath,
        programManPath,
        svgIconPath,
        "share/doc/tierwright/copyright",
        "share/doc/tierwright/changelog.Debian.gz",
    };
    for (int size : iconSizes)
        files.push_back(iconPath(size));
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TIERWRIGHT_DATA_DIR, ec))
        if (!entry.is_directory())
            files.push_back("share/tierwright/" +
                            std::filesystem::relative(entry.path(), TIERWRIGHT_DATA_DIR).string());
    if (std::find(files.begin(), files.end(), contactSettingsPath) == files.end())
        files.push_back(contactSettingsPath); // the build must have put it there
    return files;
}
