/*
 * Fills the Help menu and supplies what its entries open. Three entries pass a ready-made Message
 * to ask; the other two get their window from contactForm or aboutForm, which build it on first
 * use, and hand it to showAndRaise. OK hides a window instead of deleting it, so the same object
 * comes back next time, with the contact settings read when it was built.
 */
#include "ui/helpwindows.h"

#include "kit/access.h"
#include "kit/fonts.h"
#include "kit/formcontrols.h"
#include "kit/messagebox.h"
#include "kit/pictures.h"
#include "kit/twips.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

Message basicsHelp()
{
    Message m;
    m.title = "Tierwright Basics";
    m.text = "Click once on a graphic in \"Available Items\" to see an item's attributes.  Double-click on a graphic "
             "in \"Available Items\" to move the item to the rack under construction.  Some items have multiple "
             "types, or sub-items.  When the Sub-items light bulb is illuminated, you can scroll through the sub "
             "items using the arrow buttons.  The \"Your Rack\" area can be edited using the buttons in the "
             "\"Edit\" area -- select an item in \"Your Rack\" before using the edit buttons.  Use the \"Rack, "
             "Report Rack\" menu choice to get feedback on your rack as you go.";
    m.icon = MessageIcon::Information;
    return m;
}

Message whatUHelp()
{
    Message m;
    m.title = "What's a U?";
    // The two figures must agree: 1.75 inches at 2.54 cm each make 4.445 cm.
    m.text = "A \"U\" is a standard unit of measure for measuring the height of racks and rack-mountable "
             "components.  One U=1.75\" or 4.445 cm.";
    m.icon = MessageIcon::Information;
    return m;
}

Message whatIdHelp()
{
    Message m;
    m.title = "What's an ID?";
    m.text = "The \"ID Information\" fields are used to identify reports.  You can enter any indentifying "
             "information you wish in these four fields, e.g., customer number, order number, customer "
             "name/address, etc.";
    m.icon = MessageIcon::Information;
    return m;
}

namespace
{
// The button is a child of window, which deletes it. Position and size are in twips, 1/1440 inch.
QPushButton* okButton(QWidget* window, int l, int t, int w, int h)
{
    auto* b = new QPushButton(QStringLiteral("OK"), window);
    b->setObjectName(QStringLiteral("Command1"));
    b->setGeometry(twipRect(l, t, w, h));
    QObject::connect(b, &QPushButton::clicked, window, &QWidget::hide);
    return b;
}

// The window's own light ground, with black text on it whatever the desktop's colours.
void paintBackground(QWidget* window, const QColor& colour)
{
    // Starting from the present palette keeps its other roles, so only the ground and the text on
    // it are fixed. The labels inherit both colours from the window.
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}
} // namespace

// CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back the
// title alone, so OK serves to leave this window.
AboutForm::AboutForm(const ContactSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    setFont(formFont());
    paintBackground(this, QColor(0xC0, 0xC0, 0xC0));
    setFixedSize(twipSize(4605, 1710));
    move(twipPoint(1170, 2220));
    Label1 = label(this, "Label1", 120, 120, 1815, 255, QString::fromLatin1(productTitle));
    Label2 = label(this, "Label2", 120, 360, 4335, 255, copyrightLine(settings));
    Label3 = label(this, "Label3", 120, 600, 3375, 255, QStringLiteral("All rights reserved."));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackground(QColor(0xC0, 0xC0, 0xC0));
    Picture1->setTwips(240, 960, 495, 555);
    Picture1->setPicture(Pic::AppIcon);
    Picture1->setAccessibleName(QString::fromLatin1(productTitle) + QStringLiteral(" icon"));
    Command1 = okButton(this, 1680, 960, 1095, 615);
    useDialogKeys(*this, *Command1);
}

// Unlike AboutForm, this window keeps the default title bar. Closing it there hides it without
// deleting it, since WA_DeleteOnClose is not set here.
ContactForm::ContactForm(const ContactSettings& settings, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ContactForm"));
    setWindowTitle(QStringLiteral("Contacting Kelvane"));
    setFont(formFont());
    paintBackground(this, Qt::white);
    setFixedSize(twipSize(5670, 3075));
    move(twipPoint(1260, 1995));
    Label1 = label(this, "Label1", 360, 180, 2715, 315, settings.companyName);
    Label2 = label(this, "Label2", 360, 480, 2715, 255, QStringLiteral("US and Canada: ") + settings.telephoneUsCanada);
    // One index reads all these arrays: i = 1 fills Label4 at top 960, 3375 wide, from
    // settings.offices[1], so three offices must exist. officeLabels holds addresses because the
    // loop has to set the members themselves.
    const int officeTops[3] = {720, 960, 1200};
    const int officeWidths[3] = {2835, 3375, 3195};
    QLabel** officeLabels[3] = {&Label3, &Label4, &Label5};
    const char* officeNames[3] = {"Label3", "Label4", "Label5"};
    for (int i = 0; i < 3; ++i)
        *officeLabels[i] = label(this, officeNames[i], 360, officeTops[i], officeWidths[i], 255,
                                 settings.offices[i].name + QStringLiteral(": ") + settings.offices[i].telephone);
    Label6 = label(this, "Label6", 360, 1440, 3255, 255, QStringLiteral("World Wide Web: ") + settings.web);
    Label7 = label(this, "Label7", 360, 1680, 2895, 255, QStringLiteral("email: ") + settings.email);
    Label8 = label(this, "Label8", 360, 1920, 2895, 255, QStringLiteral("ftp: ") + settings.ftp);
    logopic = new PictureBox(this);
    logopic->setObjectName(QStringLiteral("logopic"));
    logopic->setBackground(Qt::white);
    logopic->setTwips(3480, 240, 2085, 945);
    logopic->setPicture(Pic::MakerLogo);
    logopic->setAccessibleName(QStringLiteral("Kelvane, Systems for the rack"));
    Command1 = okButton(this, 2400, 2400, 855, 495);
    useDialogKeys(*this, *Command1);
}

void showAndRaise(QWidget& window)
{
    window.show();
    // show does nothing for a window already visible, perhaps behind others, so these two calls
    // bring it forward. activateWindow needs a visible window, hence show first.
    window.raise();
    window.activateWindow();
}

HelpMenu::HelpMenu(QMenuBar& bar)
{
    Help = barMenu(bar, "Help", "&Help");
    // The letters after the ampersands (B, W, I, C, A) all differ, so each key picks its entry at
    // once; a shared letter would only move between entries.
    Basics = action(Help, "Basics", "&Basics");
    whatU = action(Help, "whatU", "&What's a U?");
    whatid = action(Help, "whatid", "What's &ID Information?");
    contactKelvane = action(Help, "contactKelvane", "&Contacting Kelvane");
    About = action(Help, "About", "&About");
    // window() is called when an entry is triggered, not here, because the bar may join its main
    // window later. Passing this as context ends the connections with the HelpMenu.
    connect(Basics, &QAction::triggered, this, [this] { ask(basicsHelp(), window()); });
    connect(whatU, &QAction::triggered, this, [this] { ask(whatUHelp(), window()); });
    connect(whatid, &QAction::triggered, this, [this] { ask(whatIdHelp(), window()); });
    connect(contactKelvane, &QAction::triggered, this, [this] { showAndRaise(contactForm()); });
    connect(About, &QAction::triggered, this, [this] { showAndRaise(aboutForm()); });
}

QAction* HelpMenu::menuAction() const
{
    return Help->menuAction();
}

QWidget* HelpMenu::window() const
{
    // Help must have a parent widget; the search for the top-level window starts there.
    return Help->parentWidget()->window();
}

AboutForm& HelpMenu::aboutForm()
{
    // The QPointer becomes null if the window is deleted, for instance with its parent, so the
    // next call builds a new one instead of returning a dangling reference.
    if (!about)
        about = new AboutForm(readContactSettings(installedSettingsPath()), window());
    return *about;
}

ContactForm& HelpMenu::contactForm()
{
    if (!contact)
        contact = new ContactForm(readContactSettings(installedSettingsPath()), window());
    return *contact;
}
