#pragma once
// The rack area of the main window and its editing commands: choosing the rack, adding an item
// from the pool (with its animation), deleting and moving the selected item, dragging onto the
// rack, the rack picture with its selection, and the totals. Each works on program().rack and
// rewrites the area; the rack file reader replays a stored rack through the size actions and the
// pool's actions (ItemBrowser), as a user's clicks would.
//
// While an add is animating (program().rack.addInProgress) the event loop runs; a second add,
// a delete and a move are refused silently until it has finished.
//
// Keyboard: the rack's item pictures are one Tab stop, the picture of the selected slot; Up/Down
// select the picture above/below the one with the focus, Delete deletes, Ctrl+Up/Ctrl+Down move,
// Ctrl+Home/Ctrl+End move to the bottom/top. Each command is one action that its keys and its
// button trigger alike. The arrow keys move the focus among the rack-size options without choosing
// (SizeOption, kit/access.h); Space chooses, as a click does: both trigger the size's action.
//
// Dragging: a picture of Available Items dropped on the rack adds the model on show at the drop
// point, an item of the rack dropped elsewhere on the rack moves there in one step; while a drag
// is over the rack a line between two slots shows where the item will land. A drag starts only
// once the mouse has moved the platform's drag distance with the button held down, so clicks and
// double-clicks stay what they are; Escape ends it, and a drop anywhere but the rack changes
// nothing.
//
// Screen reader: every control has a name, each field is linked to its caption, and the item
// pictures are the items of the list "Your Rack" (the outline round them), named after what they
// show (describeRack), the selected slot the list's selection.

#include "core/editing/geometry.h"
#include "editing/history.h"
#include "kit/pictures.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <string>

class ItemBrowser;
class PictureBox;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What a picture of the rack area shows: its image and its size in twips.
struct AreaPicture
{
    ShownPicture shown;
    TwipSize size;
};

// The right of the main window, and its bottom left: the rack with its totals, identification,
// size choice and edit buttons, the status line, and the pictures the rack takes its images from.
// It builds its controls on the main window's client area, after the browser, and connects them
// and the browser's add actions to its commands.
class RackArea : public QObject
{
    Q_OBJECT
public:
    RackArea(QWidget& client, ItemBrowser& browser);

    // The window the area is in: the parent of its boxes.
    QWidget* window() const;

    // The size actions: a click on the option, Space on it and the file replay trigger them. A
    // click on the size already chosen changes nothing.
    QAction* chooseSizeAction(int sizeU) const;
    void Rack24_Click();
    void Rack44_Click();
    void NoRack_Click();

    // Adds the model on show of pool picture t on top of the rack; returns once the picture has
    // arrived (or at once when the add is refused or another add is still running).
    void ItemPool_DblClick(int t);

    void deleteSelected();
    // The two exchanged pictures take the size a move gives (from their items' heights in rack units).
    void moveSelectedUp();
    void moveSelectedDown();

    void selectRackItem(int index);

    // A cleared rack's totals: 0, without units.
    void showClearedTotals();

    // Clear Rack's part of the rack picture: hides the rack picture and every item picture, puts the
    // rack picture back at its start-up place and forgets the stacking origin.
    void resetRackPicture();
    void hideItemPictures();
    // Clear Rack's part of the size options: selects No (running NoRack_Click) and enables all three.
    void resetRackChoice();

    // Gives the keyboard focus to the rack: to the picture of its selected item, or of its top item.
    void focusRack();
    // Renames the rack picture and the item pictures in the rack after what they show, marks the
    // selected slot selected and makes its picture the Tab stop.
    void describeRack();

    // The insertion index k (0 .. slotCount) lies between slots k - 1 and k; slotCount is on top.
    // Adds the model on show of pool type t at insertion index `index`, the items from there up
    // rising by one slot: the refusals and boxes of a double-click (no rack, 20 items, no room),
    // and silently nothing while another add is still gliding. The pool type is chosen first, as
    // the first click of a double-click chooses it. The picture is placed at once, without a
    // glide: the user has carried it there.
    void dropPoolItem(int t, int index);
    // Moves the item of slot `from` to insertion index `index`, as that many moves up or down
    // would, and selects it there. Nothing changes when it would stay where it is, or while an add
    // glides.
    void dropRackItem(int from, int index);

    // What the area shows besides the model (RackScene, editing/history.h), and showing a scene:
    // the rack-size options and the rack picture as the model's size gives them, the item pictures
    // laid out with the scene's sizing, the highlight; then the rack is announced.
    RackScene scene() const;
    void showScene(const RackScene& scene);

    // What the reports take from the area: the four ID texts, the image of a rack size and the
    // picture of slot i.
    std::array<std::string, 4> idTexts() const;
    AreaPicture rackImage(int sizeU) const;
    AreaPicture slotPicture(int i) const;
    // The status line: the name of the rack file last opened or saved.
    void setStatusText(const QString& text);

private:
    class DropTarget;

    // The size options and the rack picture for the size the rack model has chosen.
    void showChosenRack();
    // Lays out every item picture from the rack model and stackState(): the picture of its slot's
    // model, sized as its sizing says, stacked from the rack's floor (which sets stackLeft and
    // stackBaseline), shown unless it is still travelling, the border on the highlighted one; then
    // renames them for a screen reader. Pictures above the stack are hidden, with no size.
    void showRackSlots();
    void updateHighlight();
    // Rewrites the four totals fields from the rack model in the units of the options.
    void showRackTotals();

    void build(QWidget& w);
    void connectCommands();
    void installAccess();
    void followRackModel();
    void enableDragAndDrop();
    void chooseRackSize(int16_t sizeU);
    void showRackPicture(int sizeU);
    void showHighlight();
    void stepSlot(int step);
    void moveSelectedTo(int to);
    int focusedSlot() const;
    std::array<QLineEdit*, 4> totalsFields() const;

    ItemBrowser& browser;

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

    // The rack size choice, and the actions its options trigger.
    QGroupBox* SSFrame1 = nullptr;
    QRadioButton* NoRack = nullptr;
    QRadioButton* Rack24 = nullptr;
    QRadioButton* Rack44 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label18 = nullptr;
    QAction* chooseNoRack = nullptr;
    QAction* choose24U = nullptr;
    QAction* choose44U = nullptr;

    QLabel* SSPanel1 = nullptr; // the status line

    // Picture sources, never shown in place; movepic is the glide's working picture, temppic a
    // spare one that stays hidden.
    PictureBox* Pic24URack = nullptr;
    PictureBox* Pic44URack = nullptr;
    PictureBox* movepic = nullptr; // lies above the pool and the rack while it travels
    PictureBox* temppic = nullptr;
};
