#pragma once
// The installation's settings: the maker's contact details for the contact window and the
// maker's name and year for the about window's copyright line. They are read from
// tierwright.ini beside the program's data; a missing or unreadable file, or a missing or empty
// key, gives the built-in value.

#include <QString>

struct Office
{
    QString name;
    QString telephone;
};

struct ContactSettings
{
    QString companyName = QStringLiteral("Kelvane Systems Inc.");
    QString maker = QStringLiteral("Kelvane Systems Inc."); // named in the copyright line
    QString copyrightYear = QStringLiteral("2026");
    QString telephoneUsCanada = QStringLiteral("1-800-555-0142");
    Office offices[3] = {
        {QStringLiteral("Kelvane Europe"), QStringLiteral("+44 20 5550 0175")},
        {QStringLiteral("Kelvane Asia Pacific"), QStringLiteral("+61 2 5550 0123")},
        {QStringLiteral("Kelvane Latin America"), QStringLiteral("+1 555 0100 0188")},
    };
    QString web = QStringLiteral("www.kelvane.example");
    QString email = QStringLiteral("sales@kelvane.example");
    QString ftp = QStringLiteral("ftp.kelvane.example");
};

// <directory of the executable>/../share/tierwright/tierwright.ini
QString installedSettingsPath();
ContactSettings readContactSettings(const QString& iniPath);
// The copyright line of the about window.
QString copyrightLine(const ContactSettings& settings);
