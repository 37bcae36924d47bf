#pragma once
// Printing a recorded page. The toolkit's print support lives in a module of its own beside the
// program (lib/tierwright/tierwright-print.so), which the program loads the first time it prints,
// so that the print support is no part of the program's start.

#include <QPicture>
#include <QSize>
#include <QString>

struct PrintSupport
{
    // The name of the system's default printer, empty when there is none.
    QString (*defaultPrinterName)();
    // One page: the recorded window, scaled to fit the printable area, with the title as the
    // document's name; on the named printer, or, when pdfFile is not empty, into that PDF file.
    // False when the page could not be printed or written.
    bool (*printPage)(const QPicture& page, QSize windowSize, const QString& title, const QString& printer,
                      const QString& pdfFile);
};

// The module's one entry point.
extern "C" const PrintSupport* tierwrightPrintSupport();
inline constexpr const char* printSupportEntry = "tierwrightPrintSupport";

// Where the program looks for the module: lib/tierwright/ beside the program's bin/ folder.
QString printSupportFile();
// The module, loaded on the first call; null when it could not be loaded, with the reason.
const PrintSupport* printSupport(QString* error);
// For tests: the module file to load instead, an empty string for the program's own.
void setPrintSupportFile(const QString& file);
