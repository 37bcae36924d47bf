#include "reports/reportwindows.h"

#include "ui/access.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/twips.h"

#include <QLabel>
#include <QPushButton>

namespace
{
constexpr int buttonTop = 120;
constexpr int buttonWidth = 975;
constexpr int buttonHeight = 495;

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(formFont());
    b->setGeometry(twipRect(left, buttonTop, buttonWidth, buttonHeight));
    return b;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, QRect geometry, const QFont& font)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    return label;
}

} // namespace

QColor captionPurple()
{
    return QColor(128, 0, 128);
}

ReportForm::ReportForm(const char* name, const char* caption, int left, int top, int width, int height, int okLeft,
                       int printLeft, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QString::fromLatin1(caption));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    setPalette(p);
    surface = new TextSurface(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setGeometry(rect());
    okbutton = button(this, "okbutton", "OK", okLeft);
    printmebutton = button(this, "printmebutton", "Print Me", printLeft);
    setGeometry(twipRect(left, top, width, height));
    useDialogKeys(*this, *okbutton);
}

void ReportForm::resizeEvent(QResizeEvent* event)
{
    surface->setGeometry(rect());
    QWidget::resizeEvent(event);
}

ItemReportForm::ItemReportForm(QWidget* parent)
    : ReportForm("ItemReportForm", "Item Report", 195, 345, 8175, 6315, 6000, 7080, parent)
{
}

MessageReportForm::MessageReportForm(QWidget* parent)
    : ReportForm("MessageReportForm", "Message Report", 90, 375, 8115, 6225, 5880, 6960, parent)
{
}

GrForm::GrForm(QWidget* parent) : ReportForm("grForm", "Graphical Report", 300, 540, 8310, 6300, 6120, 7200, parent)
{
    Label1 = caption(this, "Label1", "Kelvane", twipRect(150, 1680, 1635, 420), bookmanFont(15.75, 600));
    Label2 = caption(this, "Label2", "24U/44U", twipRect(150, 2220, 1995, 345), britannicFont(11.25, false));
    Label3 = caption(this, "Label3", "Corsant Rack", twipRect(120, 2490, 2085, 345), britannicFont(14.25, true));
    Label4 =
        caption(this, "Label4", "Configuration Display", twipRect(120, 2880, 2145, 345), britannicFont(9.75, true));
    setTextColour(Label3, captionPurple());
    setTextColour(Label4, captionPurple());

    grRackPic = new PictureBox(this);
    grRackPic->setObjectName(QStringLiteral("grRackPic"));
    grRackPic->setTwips(2370, 1740, 0, 0);
    for (int i = 0; i < 20; ++i)
    {
        grpic[i] = new PictureBox(this);
        grpic[i]->setObjectName(QStringLiteral("grpic%1").arg(i));
        grpic[i]->setProperty("index", i);
        grpic[i]->hide();
        itemdesc[i] = caption(this, "itemdesc", "", QRect(), arialFont(6.75));
        itemdesc[i]->setObjectName(QStringLiteral("itemdesc%1").arg(i));
        itemdesc[i]->setProperty("index", i);
        itemdesc[i]->hide();
    }
    okbutton->raise();
    printmebutton->raise();
}

void GrForm::setCaptionTwips(int i, int left, int top, int width, int height)
{
    itemdescTwips[i] = {left, top, width, height};
    itemdesc[i]->setGeometry(twipRect(left, top, width, height));
}
