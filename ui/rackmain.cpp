#include "ui/rackmain.h"

#include "catalog/program.h"
#include "core/catalog/message.h"
#include "editing/history.h"
#include "kit/access.h"
#include "kit/fonts.h"
#include "kit/formcontrols.h"
#include "kit/hooks.h"
#include "kit/picturebox.h"
#include "kit/twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUndoStack>

// The areas build their controls in the order the layout stacks them, the browser's first, so that
// the Tab order runs from its pictures on into the rack, and the rack area's travelling picture
// lies above everything; then the menus.
RackMain::RackMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), client(buildClient()),
      browser(*client), rack(*client, browser), options(*menuBar()), file(*menuBar(), browser, rack, options),
      rackMenu(*menuBar(), rack, file), help(*menuBar())
{
    setObjectName(QStringLiteral("RackMain"));
    setWindowTitle(QString::fromLatin1(productTitle));
    setFont(formFont());
    // END, made after the areas, is the last stop of the Tab order; it lies below them with the logo.
    Command1 = button(client, "Command1", 30, 5640, 1305, 285, "END");
    Command1->stackUnder(logopic);
    reachedByButton(Command1, file.exitAction());

    QMenuBar* bar = menuBar();
    bar->setFont(formFont(false));
    buildEditMenu();
    for (QAction* menu :
         {file.menuAction(), Edit->menuAction(), rackMenu.menuAction(), options.menuAction(), help.menuAction()})
        bar->addAction(menu);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(twipPoint(1080, 690));

    Form_Load();

    browser.describePool();
    rack.describeRack();
    logopic->setAccessibleName(QStringLiteral("Kelvane, Systems for the rack; Corsant rack systems"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    showFocusFromStart(*this);
}

RackMain::~RackMain() = default;

QWidget* RackMain::buildClient()
{
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("client"));
    w->setFixedSize(twipSize(7545, 6240));
    setCentralWidget(w);
    logopic = pictureBox(w, QStringLiteral("logopic"), 1530, 4950, 4275, 975, true);
    logopic->setBackground(Qt::white);
    logopic->setPicture(Pic::Logo);
    return w;
}

void RackMain::buildEditMenu()
{
    Edit = barMenu(*menuBar(), "Edit", "&Edit");
    Undo = createUndoAction(Edit);
    Undo->setObjectName(QStringLiteral("Undo"));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = createRedoAction(Edit);
    Redo->setObjectName(QStringLiteral("Redo"));
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Edit->addAction(Undo);
    Edit->addAction(Redo);
}

void RackMain::Form_Load()
{
    Program& prog = program();
    // An empty rack, no messages, no file and the start-up options, ticked to match.
    prog.rack = RackState{};
    prog.options = Options{};
    clearMessages(prog.messages);
    prog.currentFileName.clear();
    prog.currentFileRefused = false;
    rackHistory().clear();
    options.showOptions();

    setWindowTitle(QString::fromLatin1(productTitle) + QLatin1Char(' ') + QString::fromLatin1(versionText));

    fill(prog.catalog);
    browser.sizePoolPictures();
}

void RackMain::openWhenShown(const std::string& path)
{
    file.openWhenShown(path);
}

bool RackMain::openFile(const std::string& path)
{
    return file.openNamedFile(path);
}

void RackMain::closeEvent(QCloseEvent* event)
{
    if (!(hooks().closeGuard ? hooks().closeGuard() : file.confirmClose()))
    {
        event->ignore();
        return;
    }
    // The program ends with its main window: the secondary windows go with it.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            child->hide();
    event->accept();
    emit closed();
}
