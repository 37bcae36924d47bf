#pragma once
// The rack editing commands of the main window: choosing the rack, adding an item from the pool
// (with its animation), deleting and moving the selected item, the rack picture with its
// selection, and the totals. Each works on program().rack and rewrites the rack area; the rack
// file reader replays a stored rack through Rack24_Click / Rack44_Click and ItemPool_DblClick.
//
// While an add is animating (program().rack.addInProgress) the event loop runs; a second add,
// a delete and a move are refused silently until it has finished.

#include <cstdint>

class PictureBox;
struct ShownPicture;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
struct ItemBrowser;

// The right of the main window: the rack with its totals, identification, size choice and edit
// buttons, the status line, and the pictures the rack takes its images from. The main window
// builds the controls.
struct RackArea
{
    // The window the area is in: the parent of the commands' boxes and of the report windows and
    // the file dialog, and the window the add's glide is shown in.
    QWidget* mainWindow = nullptr;

    // The rack picture's design position and the height difference of the two rack images (twips).
    int16_t rackPicLeft = 0;
    int16_t rackPicTop = 0;
    int16_t rackPicDrop = 0;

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

    QLabel* SSPanel1 = nullptr; // the status line: the name of the rack file last opened or saved

    // Picture sources, never shown in place; movepic is the glide's working picture, temppic a
    // spare one that stays hidden.
    PictureBox* Pic24URack = nullptr;
    PictureBox* Pic44URack = nullptr;
    PictureBox* movepic = nullptr; // lies above the pool and the rack while it travels
    PictureBox* temppic = nullptr;
};

void Rack24_Click(RackArea& r);
// The size options and the rack picture for the size the rack model has chosen.
void showChosenRack(RackArea& r);
void Rack44_Click(RackArea& r);
void NoRack_Click(RackArea& r);

// Adds the model on show of pool picture t on top of the rack; returns once the picture has
// arrived (or at once when the add is refused or another add is still running).
void ItemPool_DblClick(ItemBrowser& b, RackArea& r, int t);

void deleteSelected(RackArea& r);
// The two exchanged pictures take the size a move gives (from their items' heights in rack units).
void moveSelectedUp(const ItemBrowser& b, RackArea& r);
void moveSelectedDown(const ItemBrowser& b, RackArea& r);

void selectRackItem(RackArea& r, int index);
// Lays out every item picture from the rack model and stackState(): the picture of its slot's
// model, sized as its sizing says, stacked from the rack's floor (which sets stackLeft and
// stackBaseline), shown unless it is still travelling, the border on the highlighted one; then
// renames them for a screen reader. Pictures above the stack are hidden, with no size.
void showRackSlots(RackArea& r);
// The image the item pictures of its kind show from now on: a pool picture's, taken by the
// commands that add from the pool, so that the rack's pictures share the pool's pixmaps.
void keepItemImage(const ShownPicture& shown);
void updateHighlight(RackArea& r);

// The rack area and the browser follow the rack model: the totals and the rack's screen-reader
// names on every change of the rack, the totals and the attribute panel on every change of the
// options. Connected once, by the main window.
void followRackModel(ItemBrowser& b, RackArea& r);
// Rewrites the four totals fields from the rack model in the units of the options.
void showRackTotals(RackArea& r);

// Clear Rack's part of the rack picture: hides the rack picture and every item picture, puts the
// rack picture back at its start-up place and forgets the stacking origin.
void resetRackPicture(RackArea& r);
// Clear Rack's part of the size options: selects No (running NoRack_Click) and enables all three.
void resetRackChoice(RackArea& r);
