#pragma once
// What tests put in place of the user, the clock, the printer and the disk. The program itself
// never sets any of these; an empty function means the real thing. Tests reset them all at once
// with hooks() = Hooks{}.

#include "core/catalog/message.h"
#include "core/files/rackfile.h"
#include "core/reports/reporttext.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDrag;
class QWidget;

// A box as the answer hook sees it: the message and the window it would be shown over.
struct AskedMessage : Message
{
    const QWidget* parent = nullptr;
};

struct Hooks
{
    // Answers every message box instead of the screen.
    std::function<MessageAnswer(const AskedMessage&)> answer;
    // The date and time written into the report headers (default: now).
    std::function<ReportClock()> clock;
    // The name of the default printer, empty when there is none (default: the system's).
    std::function<QString()> defaultPrinter;
    // How long a print job waits for the print system's answer, in milliseconds (default: 30 s).
    std::function<int()> printAnswerWait;
    // The file a page is saved to when there is no printer, empty to cancel (default: a file dialog).
    std::function<QString(QWidget*)> pdfFile;
    // The families of the installed fonts (default: the font database's).
    std::function<QStringList()> fontFamilies;
    // Makes a step of saving a file fail: a rack file, or a PDF file of Print Me or --pdf.
    WriteFault writeFault;
    // Decides every close request of the main window, true to close it (default: the question
    // about unsaved work).
    std::function<bool()> closeGuard;
    // Receives a drag as it starts, instead of the platform's drag loop (the test then sends the
    // drag's events itself).
    std::function<void(QDrag&)> drag;
};

Hooks& hooks();
