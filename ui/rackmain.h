#pragma once
// The main window of the rack planner.
//
// RackMain owns its controls and nothing else. The program-wide state (catalog, rack model,
// options, message list, current file name) lives in program() (catalog/program.h); every
// command reads and writes it there and then rewrites the controls named below, which are public
// members named as in the window layout, each with the same objectName.
//
// A user action goes to a handler that its subsystem connects in one install function called by
// the constructor (installEditingCommands, installFileCommands, ...). Form_Load is the start-up
// handler. File > Exit and the END button ask the window to close; every close request passes
// closeGuard, which the rack file commands set to ask about unsaved work.
//
// Control arrays: Itempool[i] has objectName "Itempool<i>", RackItemPics[i] "RackItemPics<i>",
// idinfo[i] "idinfo<i>"; each also carries its index as the dynamic property "index".

#include "ui/picturebox.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class RackMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit RackMain(QWidget* parent = nullptr);
    ~RackMain() override;

    // Start-up: resets the rack model, options and messages, sets the title, records the rack
    // picture's design position and fills the catalog. Run by the constructor.
    void Form_Load();

    // Asked on every close request; returning false keeps the window open. Default: allow.
    std::function<bool()> closeGuard;

    // The rack picture's design position and the height difference of the two rack images (twips).
    int16_t rackPicLeft = 0;
    int16_t rackPicTop = 0;
    int16_t rackPicDrop = 0;

    // The client area below the menu bar; every position of the layout is relative to it.
    QWidget* client = nullptr;

    // The item pool.
    QLabel* Label2 = nullptr;
    QFrame* Shape1 = nullptr;
    PictureBox* Itempool[8] = {};

    // The attribute panel.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* ItemText = nullptr;
    QLabel* Label13 = nullptr;
    QLineEdit* PNText = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* WidthText = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* HeightText = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* WeightText = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* AmpsText = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* BtusText = nullptr;
    QPlainTextEdit* DescText = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label20 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* MoreScrollLeft = nullptr;
    QPushButton* MoreScrollRight = nullptr;
    PictureBox* SubItemPic = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* ItemNoText = nullptr;
    QLabel* Label1 = nullptr;

    // The rack totals.
    QGroupBox* Frame2 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* AmpsTextTot = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* BtusTextTot = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* HeightTextTot = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* WeightTextTot = nullptr;

    // The identification fields.
    QGroupBox* Frame4 = nullptr;
    QLineEdit* idinfo[4] = {};

    // The rack.
    QLabel* Label14 = nullptr;
    QFrame* Shape3 = nullptr;
    PictureBox* RackPic = nullptr;
    PictureBox* RackItemPics[20] = {};

    // The edit buttons.
    QGroupBox* Frame5 = nullptr;
    QPushButton* MoveUpButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* MoveDnButton = nullptr;

    // The rack size choice.
    QGroupBox* SSFrame1 = nullptr;
    QRadioButton* NoRack = nullptr;
    QRadioButton* Rack24 = nullptr;
    QRadioButton* Rack44 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label18 = nullptr;

    QPushButton* Command1 = nullptr;
    PictureBox* logopic = nullptr;
    QLabel* SSPanel1 = nullptr; // the status line: the name of the rack file last opened or saved

    // Picture sources, never shown in place; movepic and temppic are working pictures.
    PictureBox* cpu1 = nullptr;
    PictureBox* cpu2 = nullptr;
    PictureBox* qhs1 = nullptr;
    PictureBox* qhs2 = nullptr;
    PictureBox* msexp = nullptr;
    PictureBox* ups5u = nullptr;
    PictureBox* ups3u = nullptr;
    PictureBox* BulbOnPic = nullptr;
    PictureBox* BulbOffPic = nullptr;
    PictureBox* Pic24URack = nullptr;
    PictureBox* Pic44URack = nullptr;
    PictureBox* movepic = nullptr; // lies above the pool and the rack while it travels
    PictureBox* temppic = nullptr;

    // The menus.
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
    QMenu* options = nullptr;
    QAction* autoplace = nullptr;
    QAction* instant = nullptr;
    QAction* metric = nullptr;
    QAction* curr120 = nullptr;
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
};
