#pragma once
// The Available Items browser: selecting an item type in the pool, stepping through its models
// with the arrow buttons, and the attribute panel of the model on show.

#include "core/editing/geometry.h"
#include "kit/pictures.h"

#include <QObject>

class PictureBox;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// What the rack takes from a pool picture: where it stands, its size and the image on show.
struct PoolPicture
{
    TwipPoint at;
    TwipSize size;
    ShownPicture shown;
};

// The left of the main window: the item pool, the attribute panel of the model on show and the
// hidden pictures the pool takes its images from. It builds its controls on the main window's
// client area and connects them to its commands.
//
// Each pool picture has two actions: choosing its type (a click on it, Up or Down onto it, the
// rack file's replay) and adding the model on show (a double-click on it, Enter on it, the
// replay); the arrow buttons and Left / Right are the model actions. The add is the rack's
// command, which connects it (RackArea).
class ItemBrowser : public QObject
{
    Q_OBJECT
public:
    explicit ItemBrowser(QWidget& client);

    void ItemPool_Click(int t);
    void MoreScrollRight_Click();
    void MoreScrollLeft_Click();
    // Rewrites the attribute panel, the item number and the pool picture of the selected type.
    void showItemAttributes();
    // Renames the Available Items pictures and the bulb after what they show, marks the chosen type
    // selected and makes its picture the Tab stop (the keyboard focus follows it there).
    void describePool();
    // Start-up: each pool picture as tall as the first model of its type.
    void sizePoolPictures();

    QAction* chooseTypeAction(int t) const { return chooseType_[t]; }
    QAction* addTypeAction(int t) const { return addType_[t]; }
    QAction* nextModelAction() const { return nextModel_; }

    PoolPicture poolPicture(int t) const;
    // Lets the pool pictures be dragged; dragStarted(t) tells that picture t is.
    void letPicturesBeDragged();

Q_SIGNALS:
    void dragStarted(int t);

private:
    void build(QWidget& w);
    void connectCommands();
    void installAccess();
    // The chosen type: the only pool picture with the border; -1 before the first click, when all
    // have it.
    int chosenPoolType() const;
    void stepType(int step);
    void showModel(int16_t s);
    PictureBox* imageSource(PoolImage image) const;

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

    QAction* chooseType_[8] = {};
    QAction* addType_[8] = {};
    // The arrow buttons' commands, enabled where the type on show has several models.
    QAction* previousModel_ = nullptr;
    QAction* nextModel_ = nullptr;
};
