#pragma once
// The main window of the rack planner.
//
// RackMain owns its controls and nothing else. The program-wide state (catalog, rack model,
// options, message list, current file name) lives in program() (catalog/program.h); every
// command reads and writes it there, and the views follow the rack model's announcements
// (rackModel(), catalog/rackmodel.h; followRackModel). The controls are public
// members named as in the window layout, each with the same objectName, grouped in plain records
// by the area of the window they belong to: ItemBrowser (catalog/browser.h), RackArea
// (editing/rackediting.h) and OptionsMenu (editing/options.h). A command takes the areas it acts on,
// never the whole window; the document commands take the three together (DocumentParts,
// files/filecommands.h).
//
// The constructor connects every control to its handler: a user action goes to the handler of
// its subsystem (editing, browser, options, files, checks, help); a command with keys is one
// action that its keys and its button trigger (connectAreaCommands). Form_Load is the start-up
// handler. File > Exit and the END button ask the window to close; every close request passes
// confirmClose, which asks about unsaved work.
//
// Control arrays: Itempool[i] has objectName "Itempool<i>", RackItemPics[i] "RackItemPics<i>",
// idinfo[i] "idinfo<i>"; each also carries its index as the dynamic property "index".

#include "catalog/browser.h"
#include "editing/options.h"
#include "editing/rackediting.h"
#include "files/filecommands.h"
#include "kit/picturebox.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QPushButton;

class RackMain : public QMainWindow, public ItemBrowser, public RackArea, public OptionsMenu
{
    Q_OBJECT
public:
    explicit RackMain(QWidget* parent = nullptr);
    ~RackMain() override;

    // Start-up: resets the rack model, options and messages, sets the title, records the rack
    // picture's design position and fills the catalog. Run by the constructor.
    void Form_Load();

    // The Options menu's Metric Units entry, not the paint device's metric().
    using OptionsMenu::metric;

    // The areas the document commands act on.
    DocumentParts documentParts() { return {*this, *this, *this}; }

    // The client area below the menu bar; every position of the layout is relative to it.
    QWidget* client = nullptr;

    QPushButton* Command1 = nullptr;
    PictureBox* logopic = nullptr;

    // The menus; the Options menu is OptionsMenu's.
    QMenu* File = nullptr;
    QAction* Open = nullptr;
    QAction* ignore1 = nullptr;
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* ignore2 = nullptr;
    QAction* Exit = nullptr;
    QMenu* Rack = nullptr;
    QAction* RackClear = nullptr;
    QAction* ReportRack = nullptr;
    QMenu* Help = nullptr;
    QAction* Basics = nullptr;
    QAction* whatU = nullptr;
    QAction* whatid = nullptr;
    QAction* contactKelvane = nullptr;
    QAction* About = nullptr;

Q_SIGNALS:
    // The close request was granted: the window and every window it owns are hidden.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void connectCommands();
};
