#pragma once
// The Available Items browser: selecting an item type in the pool, stepping through its models
// with the arrow buttons, and the attribute panel of the model on show.

class PictureBox;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The left of the main window: the item pool, the attribute panel of the model on show and the
// hidden pictures the pool takes its images from. The main window builds the controls.
struct ItemBrowser
{
    QLabel* Label2 = nullptr;
    QFrame* Shape1 = nullptr;
    PictureBox* Itempool[8] = {};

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
    // The arrow buttons' commands, enabled where the type on show has several models.
    QAction* previousModel = nullptr;
    QAction* nextModel = nullptr;
    PictureBox* SubItemPic = nullptr;
    QLabel* Label15 = nullptr;
    QLineEdit* ItemNoText = nullptr;
    QLabel* Label1 = nullptr;

    // Picture sources, never shown in place.
    PictureBox* cpu1 = nullptr;
    PictureBox* cpu2 = nullptr;
    PictureBox* qhs1 = nullptr;
    PictureBox* qhs2 = nullptr;
    PictureBox* msexp = nullptr;
    PictureBox* ups5u = nullptr;
    PictureBox* ups3u = nullptr;
    PictureBox* BulbOnPic = nullptr;
    PictureBox* BulbOffPic = nullptr;
};

void ItemPool_Click(ItemBrowser& b, int t);
void MoreScrollRight_Click(ItemBrowser& b);
void MoreScrollLeft_Click(ItemBrowser& b);
// Rewrites the attribute panel, the item number and the pool picture of the selected type.
void showItemAttributes(ItemBrowser& b);
// The chosen type: the only pool picture with the border; -1 before the first click, when all
// have it.
int chosenPoolType(const ItemBrowser& b);
// Renames the Available Items pictures and the bulb after what they show, marks the chosen type
// selected and makes its picture the Tab stop (the keyboard focus follows it there).
void describePool(ItemBrowser& b);
