#pragma once
// The main window of the rack planner.
//
// RackMain is made of areas, each a small class that builds its controls on the window's client
// area (or its menu on the menu bar) at the layout's positions, owns them and connects them to
// its commands: the item browser (ItemBrowser, catalog/browser.h: the Available Items, the
// attribute panel, More Items), the rack area (RackArea, editing/rackediting.h: the rack picture
// and its items, the totals, the ID fields, the edit buttons, the size options, the status line),
// and the File, Rack, Options and Help menus (FileMenu, files/filecommands.h, with the file
// dialog; RackMenu, ui/rackmenu.h, with the report windows; OptionsMenu, editing/options.h;
// HelpMenu, ui/helpwindows.h, with the About and Contact windows). The window itself keeps the
// Edit menu, END and the logo. An area that needs another holds a reference to it and asks it
// through a narrow function (the ID texts, the status line, a pool picture, an action); the
// secondary windows are members of the area that shows them, made on first use.
//
// The program-wide state (catalog, rack model, options, message list, current file name) lives in
// program() (catalog/program.h); every command reads and writes it there, and the views follow
// the rack model's announcements (rackModel(), catalog/rackmodel.h). Each user command is one
// action, which its menu entry, its button or picture, its keys and the rack file's replay all
// trigger. Form_Load is the start-up handler. File > Exit and the END button ask the window to
// close; every close request passes the file menu's confirmClose, which asks about unsaved work.
//
// The controls carry their names from the window layout as objectName. Control arrays: Itempool[i]
// has objectName "Itempool<i>", RackItemPics[i] "RackItemPics<i>", idinfo[i] "idinfo<i>"; each also
// carries its index as the dynamic property "index".

#include "catalog/browser.h"
#include "editing/options.h"
#include "editing/rackediting.h"
#include "files/filecommands.h"
#include "ui/helpwindows.h"
#include "ui/rackmenu.h"

#include <QMainWindow>

#include <string>

class PictureBox;
class QAction;
class QMenu;
class QPushButton;

class RackMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit RackMain(QWidget* parent = nullptr);
    ~RackMain() override;

    // Start-up: resets the rack model, options and messages, sets the title and fills the catalog.
    // Run by the constructor.
    void Form_Load();

    // The rack file named on the command line, opened once the window is shown.
    void openWhenShown(const std::string& path);
    // Opens a rack file as a file dropped on the window is: the unsaved-work question, then the
    // read with all its boxes. True when the file was opened.
    bool openFile(const std::string& path);

Q_SIGNALS:
    // The close request was granted: the window and every window it owns are hidden.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildClient();
    void buildEditMenu();

    // The window's own controls: the logo, built with the client area before the areas, and END.
    PictureBox* logopic = nullptr;
    QPushButton* Command1 = nullptr;
    // The client area below the menu bar; every position of the layout is relative to it.
    QWidget* client = nullptr;
    ItemBrowser browser;
    RackArea rack;
    OptionsMenu options;
    FileMenu file;
    RackMenu rackMenu;
    HelpMenu help;

    QMenu* Edit = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
};
