/*
 * Finds the print module's file, loads it on demand and hands out the function table that its
 * entry point returns; setPrintSupportFile() changes the path on which both the loading and the
 * kept result depend.
 */
#include "reports/printsupport.h"

#include <QCoreApplication>
#include <QLibrary>

namespace
{
QString& fileOverride()
{
    static QString file;
    return file;
}
} // namespace

QString printSupportFile()
{
    if (!fileOverride().isEmpty())
        return fileOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tierwright/tierwright-print.so");
}

void setPrintSupportFile(const QString& file)
{
    fileOverride() = file;
}

const PrintSupport* printSupport(QString* error)
{
    // The module stays loaded for the program's life once it has been found.
    static QString loadedFrom;
    static const PrintSupport* loaded = nullptr;
    const QString file = printSupportFile();
    // A changed path fails this test, so the module it names is loaded instead. A failed load
    // changes neither static and is tried again on the next call.
    if (loaded != nullptr && loadedFrom == file)
        return loaded;
    QLibrary library(file);
    using Entry = const PrintSupport* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve(printSupportEntry));
    const PrintSupport* support = entry != nullptr ? entry() : nullptr;
    if (support == nullptr)
    {
        if (error != nullptr)
            *error = library.errorString();
        return nullptr;
    }
    loadedFrom = file;
    loaded = support;
    return loaded;
}
