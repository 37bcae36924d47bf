#pragma once
// A test's own folder as the current folder, where the file dialog starts and relative names are
// resolved: made empty below the system's temporary folder and made current; on destruction the
// current folder is the one before again and the test's folder is gone with all in it.

#include <QDir>
#include <QString>

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

class CurrentFolder
{
public:
    explicit CurrentFolder(const std::string& stem) : previous(QDir::currentPath())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        path = pattern;
        QDir::setCurrent(QString::fromStdString(pattern));
    }
    ~CurrentFolder()
    {
        QDir::setCurrent(previous);
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    std::filesystem::path path; // empty when the folder could not be made

private:
    QString previous;
};
