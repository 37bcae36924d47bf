#include "kit/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString installedSettingsPath()
{
    // Needs the application object to exist. The ".." is folded as text: /opt/t/bin gives
    // /opt/t/share/tierwright/tierwright.ini.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/tierwright/tierwright.ini"));
}

namespace
{
void readInto(const QSettings& ini, const char* key, QString& value)
{
    // A value with a comma in it comes back as a list; the comma belongs to the text.
    const QVariant raw = ini.value(QLatin1String(key));
    const QString text =
        (raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(QStringLiteral(", ")) : raw.toString())
            .trimmed();
    // A blank value counts as missing, so value keeps what the caller put there.
    if (!text.isEmpty())
        value = text;
}
} // namespace

ContactSettings readContactSettings(const QString& iniPath)
{
    ContactSettings s;
    // Only a regular file: reading a pipe that nobody writes to would never end.
    const QFileInfo file(iniPath);
    if (!file.isFile() || !file.isReadable())
        return s;
    QSettings ini(iniPath, QSettings::IniFormat);
    // A file that fails to parse gives the defaults as a whole, not a mixture.
    if (ini.status() != QSettings::NoError)
        return s;
    readInto(ini, "Maker/CompanyName", s.companyName);
    readInto(ini, "Maker/Copyright", s.maker);
    readInto(ini, "Maker/CopyrightYear", s.copyrightYear);
    readInto(ini, "Contact/TelephoneUsCanada", s.telephoneUsCanada);
    for (int i = 0; i < 3; ++i)
    {
        // Keys count from 1, the array from 0: offices[0] comes from Contact/Office1Name and
        // Contact/Office1Telephone.
        const QByteArray prefix = "Contact/Office" + QByteArray::number(i + 1);
        readInto(ini, prefix + "Name", s.offices[i].name);
        readInto(ini, prefix + "Telephone", s.offices[i].telephone);
    }
    readInto(ini, "Contact/Web", s.web);
    readInto(ini, "Contact/Email", s.email);
    readInto(ini, "Contact/Ftp", s.ftp);
    return s;
}

QString copyrightLine(const ContactSettings& settings)
{
    return QStringLiteral("Copyright \u00a9 %1 %2").arg(settings.copyrightYear, settings.maker);
}
