/*
 * Builds the report windows and keeps their page in step with its content. The shared constructor
 * puts the text surface on a page, and the page, buttons and scroll bar on the window; the derived
 * forms pass in their geometry in twips, and the graphical one adds pictures and captions to the
 * page. A resize runs fitPage, which measures the content, sizes page and surface and sets the
 * bar's range, and the bar's value in turn moves the page. New lines or captions do not trigger
 * this themselves, so fitPage has to follow them.
 */
#include "reports/reportwindows.h"
#include "reports/textaccess.h"

#include "core/reports/producers.h"
#include "kit/access.h"
#include "kit/colours.h"
#include "kit/fonts.h"
#include "kit/twips.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace
{
// Twips, shared by both buttons. Their bottom edge, 120 + 495 = 615 twips, also decides where
// fitPage starts the scroll bar.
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
    // Lets the report lines painted by the surface underneath show around the caption's letters.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    return label;
}

QRect designRect(const TwipBox& box)
{
    return twipRect(box.left, box.top, box.width, box.height);
}

// A report window shows its text on the palette's ground for text (white under the usual
// colours), also after the desktop's colours change.
void groundAsText(QWidget& window)
{
    QPalette p = window.palette();
    // setPalette below raises another PaletteChange, which brings changeEvent back here; once the
    // two colours agree, this return ends the round.
    if (p.color(QPalette::Window) == p.color(QPalette::Base))
        return;
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    window.setPalette(p);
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
    groundAsText(*this);
    // The page is made before the buttons and the bar, so these siblings are stacked above it, and
    // scrolling the page leaves them in place.
    page = new QWidget(this);
    page->setObjectName(QStringLiteral("page"));
    page->setAutoFillBackground(true);
    surface = new TextSurface(page);
    surface->setObjectName(QStringLiteral("surface"));
    okbutton = button(this, "okbutton", "OK", okLeft);
    printmebutton = button(this, "printmebutton", "Print Me", printLeft);
    scrollBar = new QScrollBar(Qt::Vertical, this);
    scrollBar->setObjectName(QStringLiteral("scrollBar"));
    scrollBar->setAccessibleName(QStringLiteral("Lines of the report"));
    scrollBar->hide();
    // A screen reader reads a report aloud (say-all) from the text with the focus: the text takes the
    // focus by Tab, after Print Me, and shows no focus of its own. The window opens on OK.
    surface->setFocusPolicy(Qt::TabFocus);
    setTabOrder(printmebutton, surface);
    okbutton->setFocus();
    // A bar value of 200 puts the page's top 200 pixels above the window's, bringing lower lines
    // into view.
    connect(scrollBar, &QScrollBar::valueChanged, page, [this](int value) { page->move(0, -value); });
    // Comes after the children are made, because a resize runs fitPage, which uses page, surface
    // and bar.
    setGeometry(twipRect(left, top, width, height));
    useReportTextAccessible();
    useDialogKeys(*this, *okbutton, [this] { Q_EMIT closedByKey(); });
}

int ReportForm::contentHeight() const
{
    // Rounded up so that a fractional line height does not cut the last line: 41 lines of 17.5
    // pixels need 718.
    int bottom = int(std::ceil(qreal(surface->lines().size()) * surface->lineHeight()));
    // The surface is left out because fitPage stretches it over the page; counted, it would keep
    // the page from shrinking again. isHidden, unlike isVisible, also counts controls while the
    // window itself is not yet shown. QRect's bottom is the last row inside, hence the + 1.
    for (const QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != surface && !child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    return bottom;
}

void ReportForm::fitPage()
{
    const int pageHeight = std::max(height(), contentHeight());
    page->resize(width(), pageHeight);
    surface->setGeometry(page->rect());
    // The bar starts below the buttons, which stay in the window's corner.
    const int top = toPixels(buttonTop + buttonHeight) + 4;
    const int barWidth = scrollBar->sizeHint().width();
    scrollBar->setGeometry(width() - barWidth, top, barWidth, std::max(0, height() - top));
    // The page is at least as high as the window, so the range never turns negative. With a page
    // of 1000 pixels in a window of 420 it runs from 0 to 580; a shorter report pulls an older,
    // larger value back into range.
    scrollBar->setRange(0, pageHeight - height());
    scrollBar->setPageStep(height());
    scrollBar->setSingleStep(std::max(1, int(surface->lineHeight())));
    scrollBar->setVisible(pageHeight > height());
    page->move(0, -scrollBar->value());
}

void ReportForm::resizeEvent(QResizeEvent* event)
{
    fitPage();
    QWidget::resizeEvent(event);
}

void ReportForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        groundAsText(*this);
    QWidget::changeEvent(event);
}

void ReportForm::wheelEvent(QWheelEvent* event)
{
    if (!scrollBar->isVisible())
        return QWidget::wheelEvent(event);
    // One wheel notch is an angle of 120 and scrolls three steps: with a step of 17 pixels, 51
    // pixels. Turning away from the user gives a positive angle and lowers the value; setValue
    // stops at the ends of the range.
    scrollBar->setValue(scrollBar->value() - event->angleDelta().y() * 3 * scrollBar->singleStep() / 120);
    event->accept();
}

// The last two numbers are the left edges of OK and Print Me: OK ends at 6000 + 975 = 6975, 105
// twips before Print Me.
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
    Label1 = caption(page, "Label1", "Kelvane", designRect(fixedCaptionBoxes[0]), bookmanFont(15.75, 600));
    Label2 = caption(page, "Label2", "24U/44U", designRect(fixedCaptionBoxes[1]), britannicFont(11.25, false));
    Label3 = caption(page, "Label3", "Corsant Rack", designRect(fixedCaptionBoxes[2]), britannicFont(14.25, true));
    Label4 =
        caption(page, "Label4", "Configuration Display", designRect(fixedCaptionBoxes[3]), britannicFont(9.75, true));
    setCaptionColour(Label3, captionPurple());
    setCaptionColour(Label4, captionPurple());

    grRackPic = new PictureBox(page);
    grRackPic->setObjectName(QStringLiteral("grRackPic"));
    grRackPic->setTwips(2370, 1740, 0, 0);
    // Slots 0 to 19, numbered in both the object names and the index property. Pictures and
    // captions start hidden, so contentHeight ignores them until they are shown.
    for (int i = 0; i < 20; ++i)
    {
        grpic[i] = new PictureBox(page);
        grpic[i]->setObjectName(QStringLiteral("grpic%1").arg(i));
        grpic[i]->setProperty("index", i);
        grpic[i]->hide();
        itemdesc[i] = caption(page, "itemdesc", "", QRect(), arialFont(6.75));
        itemdesc[i]->setObjectName(QStringLiteral("itemdesc%1").arg(i));
        itemdesc[i]->setProperty("index", i);
        itemdesc[i]->hide();
    }
    okbutton->raise();
    printmebutton->raise();
}

// Stores the twips beside the pixel geometry, which is rounded and could not give them back. i
// must be 0 to 19, and the page is not refitted here.
void GrForm::setCaptionTwips(int i, int left, int top, int width, int height)
{
    itemdescTwips[i] = {left, top, width, height};
    itemdesc[i]->setGeometry(twipRect(left, top, width, height));
}
