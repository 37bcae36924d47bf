/*
 * Turns the current rack into the item, message and graphical report windows, and prints them or
 * saves them as PDF files. A producer gets or makes its window, empties and shows it, gathers the
 * inputs from the program and the rack area, and writes the finished text or layout into it.
 * ReportWindows holds the windows by pointers that turn null when a window is deleted, so the next
 * request makes a new one. Print Me leads back here: the buttons are hidden while printWindow()
 * has the page painted, and the print system's answer comes later.
 */
#include "reports/reportcommands.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "core/editing/spoken.h"
#include "editing/rackediting.h"
#include "kit/colours.h"
#include "kit/fonts.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/picturebox.h"
#include "kit/runmode.h"
#include "kit/twips.h"
#include "reports/printing.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace
{
ReportClock reportClock()
{
    if (hooks().clock)
        return hooks().clock();
    return program().reportClock ? *program().reportClock : reportClockNow();
}

QString choosePdfFile(QWidget* parent)
{
    if (hooks().pdfFile)
        return hooks().pdfFile(parent);
    QString suggested = QDir::home().filePath(parent->windowTitle() + QStringLiteral(".pdf"));
    QFileDialog dialog(parent, QStringLiteral("Save the Report as a PDF File"), suggested,
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFont(formFont(false)); // lists the user's files, whose names may hold any letter
    QString path = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    // "Report" becomes "Report.pdf", while "Report.v2" stays as it is because it already has a
    // suffix. An empty path stays empty, which printWindow() takes as cancelled.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

QStringList reportFontFamilies()
{
    return hooks().fontFamilies ? hooks().fontFamilies() : QFontDatabase::families();
}

ReportInputs inputsFrom(const RackArea& r)
{
    return programReportInputs(r.idTexts());
}

// After Return, Enter or Escape closed the report window closed: the next report window still
// open (from the graphical report, to the messages, to the items, and round) comes to the front
// and takes the keyboard focus.
void handFocusOn(const ReportWindows& windows, const ReportForm& closed)
{
    // The windows from front to back as Report Rack leaves them.
    ReportForm* const order[] = {windows.graph, windows.messages, windows.items};
    const int at = int(std::find(std::begin(order), std::end(order), &closed) - std::begin(order));
    // With the messages closed, at is 1: step 1 tries index 2, the items, and step 2 index 0, the
    // graphical report. Stopping before 3 keeps the closed window itself out of the search.
    for (int step = 1; step < 3; ++step)
    {
        ReportForm* next = order[(at + step) % 3];
        if (next && next->isVisible())
        {
            // After the desktop has dealt with the window just hidden, which would put another
            // window to the front.
            QMetaObject::invokeMethod(
                next,
                [next]
                {
                    // next is also the context object of this call, so the call is dropped if that
                    // window is deleted before the event runs.
                    next->raise();
                    next->activateWindow();
                },
                Qt::QueuedConnection);
            return;
        }
    }
}

// The window of windows that slot names, made when there is none, with its buttons and keys;
// Print Me runs print.
template <class Form>
Form& reportForm(ReportWindows& windows, QPointer<Form>& slot, QWidget& owner, void (*print)(Form&))
{
    if (slot)
        return *slot;
    auto* form = new Form(&owner);
    slot = form;
    QObject::connect(form->okbutton, &QPushButton::clicked, form, &QWidget::hide);
    QObject::connect(form->printmebutton, &QPushButton::clicked, form, [form, print] { print(*form); });
    QObject::connect(form, &ReportForm::closedByKey, form, [&windows, form] { handFocusOn(windows, *form); });
    return *form;
}

// reportForm() wants a pointer to a function on the exact form type, which printReport() with its
// ReportForm parameter does not match; this wrapper has the right type.
template <class Form> void printTextReport(Form& form)
{
    printReport(form);
}

// The page on the default printer, or, without a printer, in a PDF file if the user wants one. The
// print system answers later; a job it did not take gives its box then.
void printWindow(ReportForm& window)
{
    const QString name = hooks().defaultPrinter ? hooks().defaultPrinter() : defaultPrinterName();
    if (name.isEmpty())
    {
        if (ask(noPrinterMessage(), &window) != MessageAnswer::Yes)
            return;
        const QString path = choosePdfFile(&window);
        if (!path.isEmpty() && !saveReportPdf(window, path))
            ask(pdfFailedMessage(path), &window);
        return;
    }
    // The name is copied because the answer arrives after this function has returned. The window
    // can be held by reference: the job is its child and ends without an answer when the window is
    // deleted.
    const auto answered = [&window, name](bool taken, const QString& reason)
    {
        if (!taken)
            ask(printFailedMessage(name, reason), &window);
    };
    // False means that no job was started, so answered is not called and this box is the only one
    // for the failure.
    if (!printReportPages(window, name, answered))
        ask(printFailedMessage(name), &window);
}

// A report just written shows from its top, with a scroll bar when it runs past the bottom.
void showPageTop(ReportForm& form)
{
    form.fitPage();
    form.scrollBar->setValue(0);
}

void setButtonsVisible(ReportForm& window, bool visible)
{
    window.okbutton->setVisible(visible);
    window.printmebutton->setVisible(visible);
}

Message missingFontMessage(const char* family)
{
    return box(std::string(" The ") + family +
                   " font type is not installed on your system; The System font type is used in its place",
               MessageIcon::Exclamation);
}
// The report windows, made on first use as windows of owner.
ItemReportForm& itemReportForm(ReportWindows& windows, QWidget& owner)
{
    return reportForm(windows, windows.items, owner, printTextReport<ItemReportForm>);
}

MessageReportForm& messageReportForm(ReportWindows& windows, QWidget& owner)
{
    return reportForm(windows, windows.messages, owner, printTextReport<MessageReportForm>);
}

GrForm& graphReportForm(ReportWindows& windows, QWidget& owner)
{
    // Returning early keeps rackChanged connected once per window; a connection on every call
    // would run updateSlotCaptions() once more for each report produced.
    if (windows.graph)
        return *windows.graph;
    GrForm& form = reportForm(windows, windows.graph, owner, printGraphReport);
    QObject::connect(&rackModel(), &RackModel::rackChanged, &form, [&form] { updateSlotCaptions(form); });
    return form;
}

} // namespace

Message noPrinterMessage()
{
    Message m = box("No printer is set up on this system, so the report cannot be printed.\n\n"
                    "Do you want to save the page as a PDF file instead?",
                    MessageIcon::Exclamation);
    m.buttons = MessageButtons::YesNo;
    m.defaultButton = MessageAnswer::Yes;
    return m;
}

Message printFailedMessage(const QString& printer, const QString& reason)
{
    std::string text = "The report could not be printed on the printer \"" + printer.toStdString() + "\".";
    if (!reason.isEmpty())
        text += "\n\nThe print system gave this reason: " + reason.toStdString();
    return box(text, MessageIcon::Exclamation);
}

Message pdfFailedMessage(const QString& path)
{
    return box("The PDF file \"" + path.toStdString() + "\" could not be written.", MessageIcon::Exclamation);
}

void showReport(QWidget& window, bool activate)
{
    window.show();
    window.raise();
    if (activate)
        window.activateWindow();
}

// Runs on each rackChanged while a graphical report window exists, so its captions follow the rack
// between reports. With a slotCount of 3, places 0 to 2 get their labels, and the rest lose their
// text and are hidden with their pictures. The pictures of used slots are left to
// writeGraphReport().
void updateSlotCaptions(GrForm& form)
{
    const Program& p = program();
    for (int i = 0; i < maxItems; ++i)
    {
        if (i < p.rack.slotCount)
        {
            form.itemdesc[i]->setText(QString::fromStdString(slotLabel(p.catalog, p.rack, i)));
            form.itemdesc[i]->show();
        }
        else
        {
            form.itemdesc[i]->setText(QString());
            form.itemdesc[i]->hide();
            form.grpic[i]->hide();
        }
    }
    form.fitPage();
}

// Null is allowed, since deleting it does nothing: a producer's catch block can get here before
// its window was made.
void closeReport(QWidget* window)
{
    delete window;
}

ReportInputs programReportInputs(const std::array<std::string, 4>& idTexts)
{
    Program& p = program();
    // Read once, so that the date and the time come from the same moment even around midnight.
    const ReportClock clock = reportClock();
    return {p.catalog, p.rack, p.options, p.messages, idTexts, clock.date, clock.time};
}

GraphLayout graphReportLayout(const ReportInputs& in, GraphPictures pictures, const GrForm& form)
{
    // pictures is a copy, so the caller's line height stays as it was. Rounding up keeps a line
    // from being laid out lower than it is drawn: at 15 twips a pixel, 13.25 pixels are 198.75
    // twips and become 199.
    pictures.textLineHeight = int(std::ceil(form.surface->lineHeight() * twipsPerPixel));
    return produceGraphReport(in, pictures);
}

GraphLayout graphReportLayout(const RackArea& r, ReportWindows& windows)
{
    GraphPictures pictures;
    // Both rack sizes are measured because the layout tells only afterwards, in bigRack, which one
    // it uses. A size without a picture keeps the value GraphPictures starts with.
    for (const int sizeU : {24, 44})
        if (const TwipSize rack = r.rackImage(sizeU).size; rack.width > 0)
            (sizeU == 44 ? pictures.rack44 : pictures.rack24) = rack;
    for (int i = 0; i < program().rack.slotCount; ++i)
        pictures.itemPics.push_back(r.slotPicture(i).size);
    return graphReportLayout(inputsFrom(r), pictures, graphReportForm(windows, *r.window()));
}

void writeTextReport(ReportForm& form, ReportText text)
{
    form.surface->setLines(std::move(text.lines));
    showPageTop(form);
}

// layout and pixmaps must describe the same rack, since one index i reads them all: captions and
// captionTexts need an entry for each of itemPics, and itemNames one for each of items.
void writeGraphReport(GrForm& form, const GraphLayout& layout, const GraphPixmaps& pixmaps)
{
    form.Label2->setText(QString::fromStdString(layout.rackSizeCaption));
    form.surface->setLines(layout.text.lines);

    form.grRackPic->setShownPicture(pixmaps.rack);
    form.grRackPic->setAccessibleName(layout.bigRack ? QStringLiteral("44U rack") : QStringLiteral("24U rack"));
    form.grRackPic->setTwips(layout.rackPic.left, layout.rackPic.top, layout.rackPic.width, layout.rackPic.height);
    QLabel* fixed[] = {form.Label1, form.Label2, form.Label3, form.Label4};
    for (int i = 0; i < 4; ++i)
    {
        const TwipBox& b = layout.fixedCaptions[i];
        fixed[i]->setGeometry(twipRect(b.left, b.top, b.width, b.height));
    }
    for (int i = 0; i < maxItems; ++i)
    {
        // The places outlive a single report, so those past the end are hidden: after a report of
        // five items, one of two hides places 2 and up.
        if (i >= int(layout.itemPics.size()))
        {
            form.grpic[i]->hide();
            form.itemdesc[i]->hide();
            continue;
        }
        const TwipBox& p = layout.itemPics[i];
        if (i < int(pixmaps.items.size()))
        {
            form.grpic[i]->setShownPicture(pixmaps.items[i]);
            form.grpic[i]->setAccessibleName(pixmaps.itemNames[i]);
        }
        form.grpic[i]->setTwips(p.left, p.top, p.width, p.height);
        form.grpic[i]->show();
        const TwipBox& c = layout.captions[i];
        form.itemdesc[i]->setText(QString::fromStdString(layout.captionTexts[i]));
        form.setCaptionTwips(i, c.left, c.top, c.width, c.height);
        form.itemdesc[i]->show();
    }
    // Raised after the pictures and captions are placed, so that none of them covers the buttons.
    form.okbutton->raise();
    form.printmebutton->raise();
    showPageTop(form);
}

void produceItemReport(const RackArea& r, ReportWindows& windows)
{
    try
    {
        ItemReportForm& form = itemReportForm(windows, *r.window());
        form.surface->clear();
        showReport(form, false);
        writeTextReport(form, produceItemReport(inputsFrom(r)));
    }
    catch (...)
    {
        // The box belongs to the rack's window, not to the report's, which is deleted as soon as
        // the box is answered.
        ask(box("Can NOT load Items report.  Could be running low on memory", MessageIcon::Exclamation), r.window());
        closeReport(windows.items);
    }
}

void produceMessageReport(const RackArea& r, ReportWindows& windows)
{
    try
    {
        MessageReportForm& form = messageReportForm(windows, *r.window());
        form.surface->clear();
        showReport(form, false);
        writeTextReport(form, produceMessageReport(inputsFrom(r)));
    }
    catch (...)
    {
        ask(box("Can NOT load report.  Could be running low on memory", MessageIcon::Exclamation), r.window());
        closeReport(windows.messages);
    }
}

void produceGraphReport(const RackArea& r, ReportWindows& windows)
{
    try
    {
        GrForm& form = graphReportForm(windows, *r.window());
        form.surface->clear();
        showReport(form, false);

        // The layout comes first because it decides which rack is drawn; only that rack's picture
        // is then fetched. Pixmaps and names are added in slot order, to match the layout's boxes
        // by index.
        const GraphLayout layout = graphReportLayout(r, windows);
        GraphPixmaps pixmaps;
        pixmaps.rack = r.rackImage(layout.bigRack ? 44 : 24).shown;
        for (int i = 0; i < program().rack.slotCount; ++i)
        {
            pixmaps.items.push_back(r.slotPicture(i).shown);
            // The caption beside the picture names the item; a reader that reads the window line
            // by line reads both, so the picture says only its place.
            pixmaps.itemNames.push_back(QString::fromStdString(slotPlace(program().rack, i)));
        }
        writeGraphReport(form, layout, pixmaps);
    }
    catch (...)
    {
        ask(box(" Can NOT Load Graphics Report.  Could be running low on memory", MessageIcon::Critical), r.window());
        closeReport(windows.graph);
    }
}

void printReport(ReportForm& window)
{
    // One job per window at a time: another click before the print system has answered does
    // nothing. Saving as a PDF file starts no job and so does not block the next click.
    if (printJobUnderWay(window))
        return;
    // The page is painted before printWindow() returns, so the buttons can come back at once, even
    // if the print system has not answered yet.
    setButtonsVisible(window, false);
    printWindow(window);
    setButtonsVisible(window, true);
}

// With all three families present, every caption gets its print font. Otherwise only the captions
// meant for a missing family change, to System at the same size; the others keep the font they
// have. If just Bookman Old Style is missing, only Label1 changes, to System 16.
void setGraphPrintFonts(GrForm& window, bool tellMissing)
{
    const QStringList families = reportFontFamilies();
    const bool arial = families.contains(QStringLiteral("Arial"));
    const bool bookman = families.contains(QStringLiteral("Bookman Old Style"));
    const bool britannic = families.contains(QStringLiteral("Britannic Bold"));
    QLabel* labels[] = {window.Label1, window.Label2, window.Label3, window.Label4};

    if (arial && bookman && britannic)
    {
        for (QLabel* caption : window.itemdesc)
            caption->setFont(namedFont("Arial", 7));
        window.Label1->setFont(namedFont("Bookman Old Style", 16, true));
        window.Label2->setFont(namedFont("Britannic Bold", 11));
        window.Label3->setFont(namedFont("Britannic Bold", 14, false, true));
        window.Label4->setFont(namedFont("Britannic Bold", 10, false, true));
        for (QLabel* label : labels)
            followWindowText(label);
    }
    else
    {
        if (!arial)
        {
            if (tellMissing)
                ask(missingFontMessage("Arial"), &window);
            for (QLabel* caption : window.itemdesc)
                caption->setFont(namedFont("System", 7));
        }
        if (!bookman)
        {
            if (tellMissing)
                ask(missingFontMessage("Bookman Old Style"), &window);
            window.Label1->setFont(namedFont("System", 16, true));
            followWindowText(window.Label1);
        }
        if (!britannic)
        {
            if (tellMissing)
                ask(missingFontMessage("Britannic Bold"), &window);
            window.Label2->setFont(namedFont("System", 11));
            window.Label3->setFont(namedFont("System", 14, false, true));
            window.Label4->setFont(namedFont("System", 10, false, true));
            for (QLabel* label : {window.Label2, window.Label3, window.Label4})
                followWindowText(label);
        }
    }
}

void setGraphCaptionsPurple(GrForm& window)
{
    for (QLabel* label : {window.Label1, window.Label2, window.Label3, window.Label4})
        setCaptionColour(label, captionPurple());
}

void printGraphReport(GrForm& window)
{
    if (printJobUnderWay(window))
        return;
    // Must come before printWindow(), which paints the labels in the fonts they have at that
    // moment.
    setGraphPrintFonts(window, true);
    setButtonsVisible(window, false);
    printWindow(window);
    // Comes after the painting, so the purple does not reach the page. Only the colour goes back;
    // the print fonts stay on the window.
    setGraphCaptionsPurple(window);
    setButtonsVisible(window, true);
}
