#pragma once
// The three report windows. Each is a top-level window whose client area is a text surface with
// an OK and a Print Me button near its top-right corner; the graphical report adds the rack
// picture, one picture and one caption per rack slot, and four fixed captions.
//
// The surface and the graphical report's pictures and captions lie on the window's page, which
// is as large as the window, or taller when its content runs past the window's bottom; then a
// vertical scroll bar below the buttons moves the page, and the buttons stay where they are. The
// bar stands beside the text: the report text's font leaves it room right of the widest line.

#include "kit/picturebox.h"
#include "reports/textsurface.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;

class ReportForm : public QWidget
{
    Q_OBJECT
public:
    QWidget* page = nullptr;
    TextSurface* surface = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* printmebutton = nullptr;
    QScrollBar* scrollBar = nullptr;

    // Sizes the page to its content, at least the window's size, and shows the scroll bar only
    // when the page is taller than the window. Call after changing the page's content.
    void fitPage();
    // The height of the page's content in pixels: the text's lines and every control shown on
    // the page.
    int contentHeight() const;

Q_SIGNALS:
    // Return, Enter or Escape pressed OK: the window is hidden.
    void closedByKey();

protected:
    // Geometry of the client area and of the two buttons, in twips.
    ReportForm(const char* name, const char* caption, int left, int top, int width, int height, int okLeft,
               int printLeft, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class ItemReportForm : public ReportForm
{
    Q_OBJECT
public:
    explicit ItemReportForm(QWidget* parent = nullptr);
};

class MessageReportForm : public ReportForm
{
    Q_OBJECT
public:
    explicit MessageReportForm(QWidget* parent = nullptr);
};

// The graphical report window, objectName "grForm".
class GrForm : public ReportForm
{
    Q_OBJECT
public:
    explicit GrForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    PictureBox* grRackPic = nullptr;
    PictureBox* grpic[20] = {};
    QLabel* itemdesc[20] = {};
    // Twip geometry of each caption, as last set (captions are labels, not picture controls).
    struct CaptionBox
    {
        int left = 0, top = 0, width = 0, height = 0;
    } itemdescTwips[20];
    void setCaptionTwips(int i, int left, int top, int width, int height);
};

// The purple of the graphical report's captions.
QColor captionPurple();
