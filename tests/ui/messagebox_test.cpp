// Every box comes over the window whose command asked it: the main window for its own commands,
// the file dialog for its buttons, a report window for its Print Me; and a box on the screen
// stands centred over that window.
#include "catalog/program.h"
#include "files/filecommands.h"
#include "files/savingfil.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "reports/reportcommands.h"
#include "reports/reportwindows.h"
#include "tests/current_folder.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace
{
// Shared ground for both kinds of test: a shown main window, a temporary folder for rack files,
// and hooks that answer questions without a user. The parent cases keep the recording hook; the
// screen test replaces it to get real boxes.
class BoxParents : public ::testing::Test
{
public:
    // A failed ASSERT here makes googletest skip the test body but still run TearDown, which copes
    // with a null window.
    void SetUp() override
    {
        ASSERT_FALSE(dir.empty());
        // Records the message and answers at once with its default button, so a command that asks
        // runs straight through and leaves its parent window in asked for the test to compare.
        hooks().answer = [this](const AskedMessage& m)
        {
            asked.push_back(m);
            return m.defaultButton;
        };
        // An empty name stands for having no default printer, whatever the machine running the
        // test has installed.
        hooks().defaultPrinter = [] { return QString(); };
        hooks().pdfFile = [](QWidget*) { return QString(); };
        w = std::make_unique<RackMain>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    void TearDown() override
    {
        // Set before the window goes, so that a modified rack, such as the one addServer leaves,
        // does not hold up closing.
        hooks().closeGuard = [] { return true; };
        // Destroyed here rather than with the members: asked is declared after w and would be
        // destroyed first, while the answer hook still writes to it.
        w.reset();
    }

    // Puts one server in the rack through the window's own controls. A failed ASSERT leaves this
    // helper but not its caller, which goes on to return its window.
    void addServer()
    {
        // The action is triggered only when the option is off, so an option already on is left as
        // it is.
        if (!program().options.instantMove)
            action(*w, "instant")->trigger();
        QTest::mouseClick(control<QRadioButton>(*w, "Rack44"), Qt::LeftButton);
        QTest::mouseDClick(pool(*w, 0), Qt::LeftButton);
        ASSERT_EQ(program().rack.slotCount, 1);
    }

    // Returns the dialog without asserting, because ASSERT needs a void function; callers check
    // for null themselves.
    SAVINGFIL* openDialog()
    {
        action(*w, "Open")->trigger();
        return part<SAVINGFIL>(*w, "SAVINGFIL");
    }

    // The dialog's Open button on a file of the temporary folder with these bytes.
    void openFromDialog(const char* name, const char* bytes)
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the dialog reads it. Binary mode keeps the \r\n in the bytes as given on every platform.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        SAVINGFIL* d = openDialog();
        ASSERT_NE(d, nullptr);
        d->text1->setText(QString::fromStdString((dir / name).string()));
        QTest::mouseClick(d->OKButton, Qt::LeftButton);
    }

    FreshProgram fresh; // first: it outlives the windows
    CurrentFolder folder{"tierwright-boxes"};
    // Copied from folder, so it must stay declared after it: members are initialised in
    // declaration order.
    const fs::path dir = folder.path;
    std::unique_ptr<RackMain> w;
    std::vector<AskedMessage> asked;
};

struct ParentCase
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Brings the window that will ask on the screen; returns it.
    std::function<QWidget*(BoxParents&, RackMain&)> prepare;
    // Gives the command under test; boxes it raises are the ones compared.
    std::function<void(BoxParents&, RackMain&)> command;
};

class BoxParent : public BoxParents, public ::testing::WithParamInterface<ParentCase>
{
};

QWidget* mainWindow(BoxParents&, RackMain& w)
{
    return &w;
}

TEST_P(BoxParent, IsTheWindowWhoseCommandAsked)
{
    QWidget* expected = GetParam().prepare(*this, *w);
    ASSERT_NE(expected, nullptr);
    ASSERT_TRUE(expected->isVisible());
    // Drops whatever prepare caused to be asked, so that the checks below see the command's own
    // boxes.
    asked.clear();
    GetParam().command(*this, *w);
    // Without this a command that asked nothing would pass, as the loop below would have nothing
    // to compare.
    ASSERT_FALSE(asked.empty()) << "the command asked nothing";
    for (const AskedMessage& m : asked)
        EXPECT_EQ(m.parent, expected) << m.text << " came over "
                                      << (m.parent ? m.parent->objectName().toStdString() : "nothing");
}

const ParentCase parentCases[] = {
    {"HelpBasics", mainWindow, [](BoxParents&, RackMain& w) { action(w, "Basics")->trigger(); }},
    {"Autoplace", mainWindow, [](BoxParents&, RackMain& w) { action(w, "autoplace")->trigger(); }},
    {"DeleteFromAnEmptyRack", mainWindow,
     [](BoxParents&, RackMain& w) { QTest::mouseClick(control<QPushButton>(w, "DeleteButton"), Qt::LeftButton); }},
    {"AddWithoutARack", mainWindow, [](BoxParents&, RackMain& w) { QTest::mouseDClick(pool(w, 3), Qt::LeftButton); }},
    {"SaveAnEmptyRack", mainWindow, [](BoxParents&, RackMain& w) { action(w, "Save")->trigger(); }},
    {"ClearAModifiedRack",
     [](BoxParents& t, RackMain& w) -> QWidget*
     {
         // The added server leaves the rack modified, which is what makes clearing it ask.
         t.addServer();
         return &w;
     },
     [](BoxParents&, RackMain& w) { action(w, "RackClear")->trigger(); }},
    {"DialogOpensAMissingFile", [](BoxParents& t, RackMain&) -> QWidget* { return t.openDialog(); },
     [](BoxParents& t, RackMain& w)
     {
         part<SAVINGFIL>(w, "SAVINGFIL")->text1->setText(QString::fromStdString((t.dir / "missing.rmf").string()));
         QTest::mouseClick(part<SAVINGFIL>(w, "SAVINGFIL")->OKButton, Qt::LeftButton);
     }},
    {"DialogOpensAForeignFile", [](BoxParents& t, RackMain&) -> QWidget* { return t.openDialog(); },
     [](BoxParents& t, RackMain&) { t.openFromDialog("foreign.rmf", "\"Other Program\",\"Version 1\",\"0\"\r\n"); }},
    {"DialogOpensAnotherVersion", [](BoxParents& t, RackMain&) -> QWidget* { return t.openDialog(); },
     [](BoxParents& t, RackMain&)
     { t.openFromDialog("other.rmf", "\"Kelvane Tierwright\",\"Version 2\",\"0\"\r\n1\r\n24\r\n0,0\r\n"); }},
    // The dialog is hidden for the replay; the adds it refuses are refused in the main window.
    {"ReplayRefusesAnAdd", mainWindow,
     [](BoxParents& t, RackMain&)
     { t.openFromDialog("norack.rmf", "\"Kelvane Tierwright\",\"Version 1\",\"0\"\r\n2\r\n30\r\n0,0\r\n3,0\r\n"); }},
    {"DialogSavesUnderAnInvalidName",
     [](BoxParents& t, RackMain& w) -> QWidget*
     {
         t.addServer();
         action(w, "SaveAs")->trigger();
         return part<SAVINGFIL>(w, "SAVINGFIL");
     },
     [](BoxParents& t, RackMain& w)
     {
         part<SAVINGFIL>(w, "SAVINGFIL")->text1->setText(QString::fromStdString((t.dir / "rack").string()));
         QTest::mouseClick(part<SAVINGFIL>(w, "SAVINGFIL")->SaveButton, Qt::LeftButton);
     }},
    {"ItemReportPrintsWithoutAPrinter",
     [](BoxParents&, RackMain& w) -> QWidget*
     {
         action(w, "ReportRack")->trigger();
         return part<ItemReportForm>(w, "ItemReportForm");
     },
     [](BoxParents&, RackMain& w)
     { QTest::mouseClick(part<ItemReportForm>(w, "ItemReportForm")->printmebutton, Qt::LeftButton); }},
    {"GraphicalReportPrintsWithoutItsFonts",
     [](BoxParents&, RackMain& w) -> QWidget*
     {
         // Emptied before the report opens, so the fonts are already absent when its Print Me is
         // pressed.
         hooks().fontFamilies = [] { return QStringList(); };
         action(w, "ReportRack")->trigger();
         return part<GrForm>(w, "grForm");
     },
     [](BoxParents&, RackMain& w) { QTest::mouseClick(part<GrForm>(w, "grForm")->printmebutton, Qt::LeftButton); }},
};

// Names tests after their cases, as in Commands/BoxParent.IsTheWindowWhoseCommandAsked/HelpBasics,
// so a failure tells which command it was.
INSTANTIATE_TEST_SUITE_P(Commands, BoxParent, ::testing::ValuesIn(parentCases),
                         [](const ::testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

// A box on the screen: its parent and where it stands, read while it waits for the user, who then
// presses its default button.
struct ShownBox
{
    const QWidget* parent = nullptr;
    QPoint centre;
    QString text;
};

// Runs a command that blocks in a modal box. The command cannot return until the box closes, so
// the reading is queued beforehand and runs from the box's own event loop.
ShownBox showAndRead(const std::function<void()>& command)
{
    ShownBox shown;
    bool seen = false;
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           // With no message box up, seen stays false and the check after the
                           // command reports it.
                           if (box == nullptr)
                               return;
                           seen = true;
                           shown.parent = box->parentWidget();
                           shown.centre = box->frameGeometry().center();
                           shown.text = box->text();
                           // Comes last, after everything is copied out: the click closes the box
                           // and lets command() return.
                           box->defaultButton()->click();
                       });
    command();
    EXPECT_TRUE(seen) << "no box was shown";
    return shown;
}

TEST_F(BoxParents, ABoxOnTheScreenStandsCentredOverItsWindow)
{
    // Removes the fixture's recorder, which would answer before a box reached the screen.
    hooks().answer = {};
    w->move(40, 30);
    QApplication::processEvents();
    const ShownBox help = showAndRead([this] { action(*w, "whatU")->trigger(); });
    EXPECT_EQ(help.parent, w.get());
    // Allows for rounding in the integer centres: one pixel off both ways adds up to 2 and passes,
    // two across and one down makes 3 and fails.
    EXPECT_LE((help.centre - w->frameGeometry().center()).manhattanLength(), 2)
        << "box at " << help.centre.x() << "," << help.centre.y();

    // The item report stands elsewhere; its Print Me asks over it, not over the main window.
    action(*w, "ReportRack")->trigger();
    ItemReportForm* report = part<ItemReportForm>(*w, "ItemReportForm");
    ASSERT_NE(report, nullptr);
    report->move(w->x() + 200, w->y() + 120);
    QApplication::processEvents();
    // If both windows shared a centre, a box placed over the wrong one would still pass the
    // position check.
    ASSERT_NE(report->frameGeometry().center(), w->frameGeometry().center());
    const ShownBox print = showAndRead([report] { QTest::mouseClick(report->printmebutton, Qt::LeftButton); });
    EXPECT_EQ(print.parent, report);
    EXPECT_LE((print.centre - report->frameGeometry().center()).manhattanLength(), 2)
        << "box at " << print.centre.x() << "," << print.centre.y();
}
} // namespace
