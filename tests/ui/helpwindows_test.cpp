// The Help menu: the three explanation boxes, the about and contact windows, and the
// installation settings the two windows show.
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "kit/settings.h"
#include "kit/twips.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/helpwindows.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records every box asked while it lives and answers each with OK.
class RecordedBoxes
{
public:
    // The answer holds a pointer to this object, so the recorder must stay where it was built and
    // live until the last box has been asked. Being set in the constructor's body, it comes after
    // the set-up of the member fresh.
    RecordedBoxes()
    {
        hooks().answer = [this](const Message& m)
        {
            // Stores a copy, so a test can still read the message after the box has been answered.
            boxes.push_back(m);
            return MessageAnswer::Ok;
        };
    }
    // Declared before boxes, so it is built first and destroyed last.
    FreshProgram fresh;
    std::vector<Message> boxes;
};

// One box of the Help menu and the words it must show. The name ends the test's name; the entry is
// what the test looks the menu item up by, so the two may differ, as WhatsAU and whatU do.
struct HelpRow
{
    const char* name;
    const char* entry; // the menu item's name
    const char* title;
    const char* text;
};

// GoogleTest finds this by the row's type, so it must stay in the same namespace as HelpRow.
// Without it a failure would print the bytes of the struct instead of the row's name.
void PrintTo(const HelpRow& row, std::ostream* os)
{
    *os << row.name;
}

class HelpBox : public ::testing::TestWithParam<HelpRow>
{
};

// Triggers one menu item and checks the message it hands to the recorder. No box appears on the
// screen: the recorder's answer comes back at once, so the trigger returns without a click.
TEST_P(HelpBox, ShowsItsExactTextWithOneOkButtonAndTheInformationIcon)
{
    // Built before the recorder, so the count below holds only boxes asked from then on, not
    // during the window's construction.
    RackMain window;
    const QString before = window.windowTitle();
    RecordedBoxes recorded;
    action(window, GetParam().entry)->trigger();
    // Must stop the test when it fails, since the next line reads the first element. It also
    // catches a box that is asked twice.
    ASSERT_EQ(recorded.boxes.size(), 1u);
    const Message& box = recorded.boxes[0];
    EXPECT_EQ(box.title, GetParam().title);
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.defaultButton, MessageAnswer::Ok);
    EXPECT_EQ(window.windowTitle(), before);
    // The explanation items must not create either of the Help menu's windows, not even a hidden
    // one.
    EXPECT_EQ(findPart<AboutForm>(window, "AboutForm"), nullptr);
    EXPECT_EQ(findPart<ContactForm>(window, "ContactForm"), nullptr);
}

// Titles and texts are compared letter for letter, so the two spaces between sentences belong to
// them. The figures in WhatsAU agree with each other: 1.75 inches times 2.54 is 4.445 cm.
INSTANTIATE_TEST_SUITE_P(
    Help, HelpBox,
    ::testing::Values(
        HelpRow{"Basics", "Basics", "Tierwright Basics",
                "Click once on a graphic in \"Available Items\" to see an item's attributes.  Double-click on a "
                "graphic in \"Available Items\" to move the item to the rack under construction.  Some items have "
                "multiple types, or sub-items.  When the Sub-items light bulb is illuminated, you can scroll through "
                "the sub items using the arrow buttons.  The \"Your Rack\" area can be edited using the buttons in "
                "the \"Edit\" area -- select an item in \"Your Rack\" before using the edit buttons.  Use the "
                "\"Rack, Report Rack\" menu choice to get feedback on your rack as you go."},
        HelpRow{"WhatsAU", "whatU", "What's a U?",
                "A \"U\" is a standard unit of measure for measuring the height of racks and rack-mountable "
                "components.  One U=1.75\" or 4.445 cm."},
        HelpRow{"WhatsAnId", "whatid", "What's an ID?",
                "The \"ID Information\" fields are used to identify reports.  You can enter any indentifying "
                "information you wish in these four fields, e.g., customer number, order number, customer "
                "name/address, etc."}),
    [](const ::testing::TestParamInfo<HelpRow>& info) { return std::string(info.param.name); });

// Finds a label by its object name anywhere below the window. A missing label gives a text such as
// "<no Label3>", so the comparison fails and names the label instead of the test crashing on a
// null pointer.
QString labelText(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Takes the place in twips, the unit of the layout, and compares it after conversion to pixels,
// relative to the control's parent. A null control ends only this helper, so the caller's
// remaining checks still run.
void expectAt(QWidget* w, int l, int t, int width, int h)
{
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), twipRect(l, t, width, h)) << w->objectName().toStdString();
}

TEST(AboutWindow, ShowsProductCopyrightAndIconAtItsPlace)
{
    RackMain window;
    window.show();
    action(window, "About")->trigger();
    // Checked first because the next line dereferences the window; a failure here ends the test
    // with a message.
    ASSERT_NE(findPart<AboutForm>(window, "AboutForm"), nullptr);
    AboutForm& about = *part<AboutForm>(window, "AboutForm");
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isWindow());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), twipSize(4605, 1710));
    // Equal smallest and largest sizes mean that the user cannot resize the window.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_EQ(about.pos(), twipPoint(1170, 2220));
    // The mask joins four title bar hints, and a single one of them set makes the check fail. The
    // window offers no close button, so OK is the way to put it away.
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(labelText(about, "Label1"), QStringLiteral("Kelvane Tierwright"));
    // Only the beginning is fixed here, because the year and the maker's name come from the
    // settings.
    EXPECT_TRUE(labelText(about, "Label2").startsWith(QStringLiteral("Copyright")));
    EXPECT_EQ(labelText(about, "Label3"), QStringLiteral("All rights reserved."));
    expectAt(about.Label1, 120, 120, 1815, 255);
    expectAt(about.Label2, 120, 360, 4335, 255);
    expectAt(about.Label3, 120, 600, 3375, 255);
    EXPECT_EQ(about.Picture1->twipLeft(), 240);
    EXPECT_EQ(about.Picture1->twipTop(), 960);
    EXPECT_EQ(about.Picture1->twipWidth(), 495);
    EXPECT_EQ(about.Picture1->twipHeight(), 555);
    EXPECT_FALSE(about.Picture1->hasBorder());
    // Measured in device-independent pixels, so the check also holds on a screen with a higher
    // pixel ratio, where the pixmap itself has more pixels.
    EXPECT_EQ(about.Picture1->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    expectAt(about.Command1, 1680, 960, 1095, 615);
    EXPECT_EQ(about.Command1->text(), QStringLiteral("OK"));
}

// The fixed words before each detail are written out here, while the details are read from the
// same installed file that the window uses. Other installed values therefore do not break the
// test, but a label showing the wrong key does.
TEST(ContactWindow, ShowsTheMakersDetailsAtTheirPlaces)
{
    RackMain window;
    window.show();
    action(window, "contactKelvane")->trigger();
    ASSERT_NE(findPart<ContactForm>(window, "ContactForm"), nullptr);
    ContactForm& contact = *part<ContactForm>(window, "ContactForm");
    EXPECT_TRUE(contact.isVisible());
    EXPECT_EQ(contact.windowTitle(), QStringLiteral("Contacting Kelvane"));
    EXPECT_EQ(contact.size(), twipSize(5670, 3075));
    EXPECT_EQ(contact.pos(), twipPoint(1260, 1995));
    EXPECT_EQ(contact.palette().color(QPalette::Window), QColor(Qt::white));
    // The test build installs the default settings beside its programs.
    const ContactSettings s = readContactSettings(installedSettingsPath());
    EXPECT_EQ(labelText(contact, "Label1"), s.companyName);
    EXPECT_EQ(labelText(contact, "Label2"), QStringLiteral("US and Canada: ") + s.telephoneUsCanada);
    // The three offices fill Label3 to Label5 in order, so office index i stands in the label
    // numbered i + 3.
    EXPECT_EQ(labelText(contact, "Label3"), s.offices[0].name + QStringLiteral(": ") + s.offices[0].telephone);
    EXPECT_EQ(labelText(contact, "Label4"), s.offices[1].name + QStringLiteral(": ") + s.offices[1].telephone);
    EXPECT_EQ(labelText(contact, "Label5"), s.offices[2].name + QStringLiteral(": ") + s.offices[2].telephone);
    EXPECT_EQ(labelText(contact, "Label6"), QStringLiteral("World Wide Web: ") + s.web);
    EXPECT_EQ(labelText(contact, "Label7"), QStringLiteral("email: ") + s.email);
    EXPECT_EQ(labelText(contact, "Label8"), QStringLiteral("ftp: ") + s.ftp);
    expectAt(contact.Label1, 360, 180, 2715, 315);
    expectAt(contact.Label2, 360, 480, 2715, 255);
    expectAt(contact.Label3, 360, 720, 2835, 255);
    expectAt(contact.Label4, 360, 960, 3375, 255);
    expectAt(contact.Label5, 360, 1200, 3195, 255);
    expectAt(contact.Label6, 360, 1440, 3255, 255);
    expectAt(contact.Label7, 360, 1680, 2895, 255);
    expectAt(contact.Label8, 360, 1920, 2895, 255);
    expectAt(contact.Command1, 2400, 2400, 855, 495);
    EXPECT_EQ(contact.logopic->twipLeft(), 3480);
    EXPECT_EQ(contact.logopic->twipWidth(), 2085);
    EXPECT_FALSE(contact.logopic->hasBorder());
    EXPECT_EQ(contact.logopic->pixmap().deviceIndependentSize().toSize(), QSize(138, 64));
}

TEST(HelpWindows, BothOpenBesideAUsableMainWindowAndOkHidesOnlyItsOwn)
{
    RackMain window;
    window.show();
    // The window must really be on the screen before the test gives one of its fields the focus
    // and types into it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    action(window, "About")->trigger();
    action(window, "contactKelvane")->trigger();
    AboutForm& about = *part<AboutForm>(window, "AboutForm");
    ContactForm& contact = *part<ContactForm>(window, "ContactForm");
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(contact.isVisible());
    // With both windows open, nothing may block the main window; a modal window would be reported
    // here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(about.isModal());
    EXPECT_FALSE(contact.isModal());

    // The main window still takes input.
    idField(window, 1)->setFocus();
    QTest::keyClicks(idField(window, 1), "ACME");
    EXPECT_EQ(idField(window, 1)->text(), QStringLiteral("ACME"));

    // From here each OK is clicked in turn, and after each click the test looks at the other
    // windows too, so a button that hid more than its own window would be noticed.
    QTest::mouseClick(about.Command1, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(contact.isVisible());
    EXPECT_TRUE(window.isVisible());

    QTest::mouseClick(contact.Command1, Qt::LeftButton);
    EXPECT_FALSE(contact.isVisible());
    EXPECT_TRUE(window.isVisible());
}

TEST(HelpWindows, ShowingAgainReusesTheSameUnchangedWindow)
{
    RackMain window;
    window.show();
    action(window, "About")->trigger();
    // Kept to compare with the window found after the second trigger. OK must hide the window and
    // not delete it, or this pointer would dangle.
    AboutForm* first = part<AboutForm>(window, "AboutForm");
    const QString copyright = first->Label2->text();
    QTest::mouseClick(first->Command1, Qt::LeftButton);
    action(window, "About")->trigger();
    EXPECT_EQ(part<AboutForm>(window, "AboutForm"), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->Label2->text(), copyright);
    // Asked again while open: still one window, still shown.
    action(window, "About")->trigger();
    // The search counts hidden windows as well, so a second one created and left unseen would also
    // fail.
    EXPECT_EQ(window.findChildren<AboutForm*>().size(), 1);
    EXPECT_TRUE(first->isVisible());
}

TEST(HelpWindows, ClosingTheMainWindowTakesThemAlong)
{
    FreshProgram fresh;
    // Answers true so that the close goes ahead; the checks after it rest on the main window
    // really closing.
    hooks().closeGuard = [] { return true; };
    RackMain window;
    window.show();
    action(window, "About")->trigger();
    action(window, "contactKelvane")->trigger();
    // The main window lives on the stack, so closing hides it without deleting it. That is why the
    // two help windows can still be looked up below and asked whether they are visible.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(part<AboutForm>(window, "AboutForm")->isVisible());
    EXPECT_FALSE(part<ContactForm>(window, "ContactForm")->isVisible());
}

// The installation settings.
class SettingsFile : public ::testing::Test
{
protected:
    // Puts the bytes as given into a file in the test's own folder, replacing earlier content, and
    // returns its path. The file is closed when f goes out of scope at the return, so the caller
    // reads complete content.
    QString write(const QByteArray& content)
    {
        const QString path = dir.filePath(QStringLiteral("tierwright.ini"));
        QFile f(path);
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in
        // a function that returns a path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return path;
    }
    // Compares field by field with a freshly made ContactSettings, so changed defaults need no
    // change here. A field added to the settings must be added to this list, or the tests that use
    // it will not notice it.
    static void expectDefaults(const ContactSettings& s)
    {
        const ContactSettings d;
        EXPECT_EQ(s.companyName, d.companyName);
        EXPECT_EQ(s.maker, d.maker);
        EXPECT_EQ(s.copyrightYear, d.copyrightYear);
        EXPECT_EQ(s.telephoneUsCanada, d.telephoneUsCanada);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(s.offices[i].name, d.offices[i].name);
            EXPECT_EQ(s.offices[i].telephone, d.offices[i].telephone);
        }
        EXPECT_EQ(s.web, d.web);
        EXPECT_EQ(s.email, d.email);
        EXPECT_EQ(s.ftp, d.ftp);
    }
    // GoogleTest builds a new fixture for each test, so each has an empty folder of its own, which
    // is removed with its content at the end.
    QTemporaryDir dir;
};

// The ending .example is reserved for documentation and belongs to no real site. For the telephone
// numbers the test asks only that 555 occurs somewhere in them.
TEST_F(SettingsFile, DefaultsAreInventedAndReachNoRealCompany)
{
    const ContactSettings d;
    EXPECT_EQ(d.companyName, QStringLiteral("Kelvane Systems Inc."));
    for (const QString& address : {d.web, d.email, d.ftp})
        EXPECT_TRUE(address.endsWith(QStringLiteral(".example"))) << address.toStdString();
    for (const QString& phone :
         {d.telephoneUsCanada, d.offices[0].telephone, d.offices[1].telephone, d.offices[2].telephone})
        EXPECT_TRUE(phone.contains(QStringLiteral("555"))) << phone.toStdString();
}

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    expectDefaults(readContactSettings(dir.filePath(QStringLiteral("none.ini"))));
}

// The path exists but cannot be read as a file, so a check for existence alone would not be enough
// to get the defaults.
TEST_F(SettingsFile, ADirectoryInPlaceOfTheFileGivesTheDefaults)
{
    expectDefaults(readContactSettings(dir.path()));
}

// The section's bracket is never closed, and stray bytes follow. The Web line between them looks
// usable but must not be taken over: one malformed line makes the whole file count for nothing.
TEST_F(SettingsFile, MalformedFileGivesTheDefaults)
{
    expectDefaults(readContactSettings(write("[Contact\nWeb=www.other.example\n\x01\x02\xff garbage = =\n")));
}

TEST_F(SettingsFile, EmptyFileGivesTheDefaults)
{
    expectDefaults(readContactSettings(write("")));
}

// Covers the three states of a key: present with a value, present but empty, and absent. Only the
// first replaces a default.
TEST_F(SettingsFile, ValuesPresentReplaceTheDefaultsKeyByKey)
{
    const ContactSettings s = readContactSettings(write("; a comment\n"
                                                        "[Maker]\n"
                                                        "CompanyName=Rackhouse Ltd.\n"
                                                        "Copyright=Rackhouse\n"
                                                        "CopyrightYear=1999\n"
                                                        "[Contact]\n"
                                                        "TelephoneUsCanada=1-888-555-0199\n"
                                                        "Office2Name=Rackhouse Nordic\n"
                                                        "Office2Telephone=+46 8 555 010 10\n"
                                                        "Web=www.rackhouse.example\n"
                                                        "Email=\n"));
    const ContactSettings d;
    EXPECT_EQ(s.companyName, QStringLiteral("Rackhouse Ltd."));
    EXPECT_EQ(copyrightLine(s), QStringLiteral("Copyright \u00a9 1999 Rackhouse"));
    EXPECT_EQ(s.telephoneUsCanada, QStringLiteral("1-888-555-0199"));
    // The keys count the offices from one and the array from zero, so Office2Name arrives at index
    // 1. Index 0 keeps its default because the file has no key for the first office.
    EXPECT_EQ(s.offices[1].name, QStringLiteral("Rackhouse Nordic"));
    EXPECT_EQ(s.offices[1].telephone, QStringLiteral("+46 8 555 010 10"));
    EXPECT_EQ(s.offices[0].name, d.offices[0].name);
    EXPECT_EQ(s.web, QStringLiteral("www.rackhouse.example"));
    EXPECT_EQ(s.email, d.email); // an empty value keeps the default
    EXPECT_EQ(s.ftp, d.ftp);
}

// QSettings, for one, takes an unquoted comma in an INI value as a separator and gives back a
// list. The company's name must still arrive whole, with its comma and the space after it.
TEST_F(SettingsFile, ACommaBelongsToTheText)
{
    const ContactSettings s = readContactSettings(write("[Maker]\nCompanyName=Rackhouse, Inc.\n"));
    EXPECT_EQ(s.companyName, QStringLiteral("Rackhouse, Inc."));
}

// Builds both windows directly from settings made in memory, without a main window or a file, so
// it tests only the way from the settings to the labels.
TEST(HelpWindows, ShowTheSettingsTheyAreGiven)
{
    ContactSettings s;
    s.companyName = QStringLiteral("Rackhouse Ltd.");
    s.maker = QStringLiteral("Rackhouse");
    s.copyrightYear = QStringLiteral("1999");
    s.telephoneUsCanada = QStringLiteral("1-888-555-0199");
    // Only the third office is changed; it is the one that Label5 shows.
    s.offices[2] = {QStringLiteral("Rackhouse Nordic"), QStringLiteral("+46 8 555 010 10")};
    s.web = QStringLiteral("www.rackhouse.example");
    s.email = QStringLiteral("sales@rackhouse.example");
    s.ftp = QStringLiteral("ftp.rackhouse.example");
    AboutForm about(s);
    EXPECT_EQ(about.Label2->text(), QStringLiteral("Copyright \u00a9 1999 Rackhouse"));
    ContactForm contact(s);
    EXPECT_EQ(contact.Label1->text(), QStringLiteral("Rackhouse Ltd."));
    EXPECT_EQ(contact.Label2->text(), QStringLiteral("US and Canada: 1-888-555-0199"));
    EXPECT_EQ(contact.Label5->text(), QStringLiteral("Rackhouse Nordic: +46 8 555 010 10"));
    EXPECT_EQ(contact.Label6->text(), QStringLiteral("World Wide Web: www.rackhouse.example"));
    EXPECT_EQ(contact.Label7->text(), QStringLiteral("email: sales@rackhouse.example"));
    EXPECT_EQ(contact.Label8->text(), QStringLiteral("ftp: ftp.rackhouse.example"));
}

TEST(InstalledSettings, LieInTheDataFolderBesideThePrograms)
{
    EXPECT_TRUE(installedSettingsPath().endsWith(QStringLiteral("/share/tierwright/tierwright.ini")));
    // Needed beside the checks below: a missing file silently gives the defaults, whose company
    // name is not empty and whose web address ends in .example, so those checks would pass without
    // the file.
    EXPECT_TRUE(QFile::exists(installedSettingsPath())) << installedSettingsPath().toStdString();
    const ContactSettings s = readContactSettings(installedSettingsPath());
    EXPECT_FALSE(s.companyName.isEmpty());
    EXPECT_TRUE(s.web.endsWith(QStringLiteral(".example")));
}
} // namespace
