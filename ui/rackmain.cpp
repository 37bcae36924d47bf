#include "ui/rackmain.h"

#include "catalog/program.h"
#include "catalog/rackmodel.h"
#include "checks/arrangeitems.h"
#include "checks/reportrack.h"
#include "core/catalog/message.h"
#include "core/editing/geometry.h"
#include "editing/dragdrop.h"
#include "editing/history.h"
#include "editing/rackaccess.h"
#include "editing/rackediting.h"
#include "editing/rackfill.h"
#include "files/filecommands.h"
#include "kit/access.h"
#include "kit/colours.h"
#include "kit/fonts.h"
#include "kit/hooks.h"
#include "kit/pictures.h"
#include "kit/twips.h"
#include "ui/helpwindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStylePainter>
#include <QTextDocument>
#include <QUndoStack>

namespace
{
template <typename W> W* place(W* widget, const QString& name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twipRect(left, top, width, height));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text)
{
    return place(new QLabel(QString::fromLatin1(text), parent), QLatin1String(name), l, t, w, h);
}

// "Corsant" or "Rack Configuration Items", in the layouts' Arial and its colour (a light shade of
// it under a dark colour scheme).
QLabel* headingLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text, qreal pointSize,
                     bool italic, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setFont(arialFont(pointSize, italic));
    c->setAlignment(alignment);
    setCaptionColour(c, colour);
    return c;
}

// The regular-weight, right-aligned caption of an attribute or totals field.
QLabel* fieldLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setFont(formFont(false));
    c->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return c;
}

// A field only the program writes. Its ground and text are the palette's, as in every text field
// (white and black under the usual colours).
QLineEdit* readOnlyField(QWidget* parent, const char* name, int l, int t, int w, int h, bool bold = false)
{
    auto* c = place(new QLineEdit(parent), QLatin1String(name), l, t, w, h);
    c->setReadOnly(true);
    c->setFont(formFont(bold));
    c->setFocusPolicy(Qt::NoFocus);
    c->setTextMargins(0, 0, 0, 0);
    return c;
}

// The "Items" and "Your Rack" titles: white on black, centred, with a border.
QLabel* titleLabel(QWidget* parent, const char* name, int l, int t, int w, int h, const char* text)
{
    QLabel* c = label(parent, name, l, t, w, h, text);
    c->setAlignment(Qt::AlignCenter);
    c->setFrameStyle(QFrame::Box | QFrame::Plain);
    c->setLineWidth(1);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(pal);
    c->setAutoFillBackground(true);
    return c;
}

// In the window-text colour: black under the usual colours, light under a dark colour scheme.
QFrame* outline(QWidget* parent, const char* name, int l, int t, int w, int h)
{
    auto* c = place(new QFrame(parent), QLatin1String(name), l, t, w, h);
    c->setFrameStyle(QFrame::Box | QFrame::Plain);
    c->setLineWidth(2);
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    return c;
}

// A frame as on a form: its caption sits on the top border, a few pixels in from the corner, so
// the border runs through the middle of the caption's line and the controls that the layout
// places just below the caption lie inside it. (The platform styles draw the border below the
// caption, through that first row of controls.) The frame itself is a one-pixel outline a shade
// darker than the window (lighter on a dark window) round a ground a shade darker still at its
// top and left; drawn as plain lines on the pixel grid, it looks the same under every style.
class FormFrame : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        const QFontMetrics metrics = fontMetrics();
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        const QRect r = rect().adjusted(0, caption.center().y(), 0, 0);
        const QColor window = palette().window().color();
        if (r.width() > 2 && r.height() > 2)
        {
            p.fillRect(r.adjusted(1, 1, -1, -1), window.darker(101));
            p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), window.darker(103));
            p.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), window.darker(103));
            // The outline's corner pixels are left out, which reads as a slightly rounded corner.
            // On a dark ground a shade darker would not show: there it is a shade lighter.
            const QColor edge = isDarkGround(window) ? window.lighter(150) : window.darker(111);
            p.fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), edge);
            p.fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), edge);
            p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), edge);
            p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), edge);
        }
        // The caption breaks the border where it sits.
        p.fillRect(QRect(caption.left(), r.top(), caption.width(), 1), window);
        p.fillRect(QRect(caption.left(), r.top() + 1, caption.width(), 1), window.darker(101));
        style()->drawItemText(&p, caption, Qt::AlignCenter, palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption)
{
    return place(new FormFrame(QString::fromLatin1(caption), parent), QLatin1String(name), l, t, w, h);
}

QPushButton* button(QWidget* parent, const char* name, int l, int t, int w, int h, const char* caption)
{
    return place(new QPushButton(QString::fromLatin1(caption), parent), QLatin1String(name), l, t, w, h);
}

PictureBox* pictureBox(QWidget* parent, const QString& name, int l, int t, int w, int h, bool border)
{
    auto* c = new PictureBox(parent);
    c->setObjectName(name);
    c->setTwips(l, t, w, h);
    c->setBorder(border);
    return c;
}

// A picture source: hidden, sized to its picture, which is drawn when it is first asked for.
PictureBox* source(QWidget* parent, const char* name, Pic pic)
{
    const QSize size = pictureSize(pic);
    PictureBox* c = pictureBox(parent, QLatin1String(name), 0, 0, toTwips(size.width()), toTwips(size.height()), false);
    c->setPicture(pic);
    c->hide();
    return c;
}

QAction* action(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction* separator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}
} // namespace

RackMain::RackMain(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("RackMain"));
    setWindowTitle(QString::fromLatin1(productTitle));
    setFont(formFont());
    buildControls();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(twipPoint(1080, 690));

    mainWindow = this;
    connectCommands();
    Form_Load();

    installAccess(*this, *this);
    QWidget::setTabOrder(MoveDnButton, Command1);
    logopic->setAccessibleName(QStringLiteral("Kelvane, Systems for the rack; Corsant rack systems"));
    menuBar()->setAccessibleName(QStringLiteral("Menu bar"));
    showFocusFromStart(*this);
}

void RackMain::connectCommands()
{
    followRackModel(*this, *this);
    connectAreaCommands(*this, *this);
    enableDragAndDrop(*this, *this);
    movepic->raise(); // the travelling picture goes above the drop line too
    for (int i = 0; i < usedItemTypes; ++i)
    {
        connect(Itempool[i], &PictureBox::clicked, this, [this, i] { ItemPool_Click(*this, i); });
        connect(Itempool[i], &PictureBox::doubleClicked, this, [this, i] { ItemPool_DblClick(*this, *this, i); });
    }

    for (int i = 0; i < maxItems; ++i)
        connect(RackItemPics[i], &PictureBox::clicked, this, [this, i] { selectRackItem(*this, i); });
    connect(NoRack, &QRadioButton::clicked, this, [this] { NoRack_Click(*this); });
    // A click on the size already chosen changes nothing: the option was selected already, and
    // choosing again would drop the stacking point back to the floor under the items.
    connect(Rack24, &QRadioButton::clicked, this,
            [this]
            {
                if (program().rack.rackSizeU != 24)
                    Rack24_Click(*this);
            });
    connect(Rack44, &QRadioButton::clicked, this,
            [this]
            {
                if (program().rack.rackSizeU != 44)
                    Rack44_Click(*this);
            });

    connect(autoplace, &QAction::triggered, this, [this] { autoplace_Click(*this, *this); });
    connect(instant, &QAction::triggered, this, [this] { instant_Click(*this); });
    connect(metric, &QAction::triggered, this, [this] { metric_Click(*this); });
    connect(curr120, &QAction::triggered, this, [this] { curr120_Click(*this); });

    connect(Open, &QAction::triggered, this, [this] { Open_Click(documentParts()); });
    connect(Save, &QAction::triggered, this, [this] { Save_Click(documentParts()); });
    connect(SaveAs, &QAction::triggered, this, [this] { SaveAs_Click(documentParts()); });
    connect(RackClear, &QAction::triggered, this, [this] { RackClear_Click(*this); });
    connect(Exit, &QAction::triggered, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    acceptRackFileDrops(documentParts());

    connect(ReportRack, &QAction::triggered, this, [this] { reportRack(*this); });
    connect(ArrangeItems, &QAction::triggered, this, [this] { arrangeItems(*this); });
    connect(FillWithFillers, &QAction::triggered, this, [this] { fillWithFillers(*this, *this); });
    const auto offerRackCommands = [this]
    {
        ArrangeItems->setEnabled(canArrangeItems());
        FillWithFillers->setEnabled(canFillWithFillers());
    };
    connect(&rackModel(), &RackModel::rackChanged, this, offerRackCommands);
    connect(&rackHistory(), &QUndoStack::indexChanged, this, offerRackCommands);
    connect(Rack, &QMenu::aboutToShow, this, offerRackCommands);
    offerRackCommands();
    installHelpCommands(*this, HelpMenu{Basics, whatU, whatid, contactKelvane, About});
}

RackMain::~RackMain() = default;

void RackMain::buildControls()
{
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twipSize(7545, 6240));
    setCentralWidget(client);
    QWidget* w = client;

    // The item pool. The outline lies below its title and the pictures.
    Shape1 = outline(w, "Shape1", 60, 150, 1275, 4695);
    Label2 = titleLabel(w, "Label2", 210, 60, 945, 255, "Items");
    const int poolTops[8] = {450, 1230, 1920, 2460, 3270, 3450, 3630, 3960};
    const Pic poolPics[8] = {Pic::Cpu2,         Pic::Qhs2,      Pic::Ups5u,     Pic::MonitorAlcove,
                             Pic::KeyboardTray, Pic::SwitchBox, Pic::DatDrawer, Pic::Filler};
    const int poolHeights[8] = {720, 630, 450, 720, 90, 90, 270, 720};
    for (int i = 0; i < 8; ++i)
    {
        Itempool[i] = pictureBox(w, QStringLiteral("Itempool%1").arg(i), 150, poolTops[i], 1035, poolHeights[i], true);
        Itempool[i]->setProperty("index", i);
        Itempool[i]->setPicture(poolPics[i]);
    }

    // The attribute panel.
    Frame1 = frame(w, "Frame1", 1410, 30, 4575, 3465, "Available Item's Attributes");
    Label10 = fieldLabel(Frame1, "Label10", 240, 210, 615, 255, "Item:");
    ItemText = readOnlyField(Frame1, "ItemText", 960, 180, 3375, 285);
    Label13 = fieldLabel(Frame1, "Label13", 360, 510, 495, 255, "P/N:");
    PNText = readOnlyField(Frame1, "PNText", 960, 450, 1185, 285);
    Label5 = fieldLabel(Frame1, "Label5", 120, 780, 735, 255, "Width:");
    WidthText = readOnlyField(Frame1, "WidthText", 960, 720, 1185, 285);
    Label6 = fieldLabel(Frame1, "Label6", 120, 1020, 735, 255, "Height:");
    HeightText = readOnlyField(Frame1, "HeightText", 960, 990, 1185, 285);
    Label7 = fieldLabel(Frame1, "Label7", 150, 1290, 735, 255, "Weight:");
    WeightText = readOnlyField(Frame1, "WeightText", 960, 1260, 1185, 285);
    Label3 = fieldLabel(Frame1, "Label3", 150, 1560, 735, 255, "Current:");
    AmpsText = readOnlyField(Frame1, "AmpsText", 960, 1530, 1185, 285);
    Label4 = fieldLabel(Frame1, "Label4", 240, 1800, 615, 255, "Heat:");
    BtusText = readOnlyField(Frame1, "BtusText", 960, 1800, 1185, 285);
    DescText = place(new QPlainTextEdit(Frame1), QStringLiteral("DescText"), 120, 2130, 4335, 1275);
    DescText->setReadOnly(true);
    DescText->setFont(formFont(false));
    DescText->setFocusPolicy(Qt::NoFocus);
    // A form's text box keeps its text a pixel or two from the border. The toolkit's wider margin
    // would run the last line of a six-line description into the bottom margin, and the field
    // would offer a scroll bar for a text the user can read whole.
    DescText->document()->setDocumentMargin(2);
    DescText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    DescText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Label16 = headingLabel(Frame1, "Label16", 2220, 480, 2085, 315, "Corsant", 12, true, QColor(0xFF, 0x00, 0xFF),
                           Qt::AlignCenter);
    Label20 = headingLabel(Frame1, "Label20", 2250, 750, 2205, 285, "Rack Configuration Items", 9.75, false,
                           QColor(0x80, 0x00, 0x80), Qt::AlignLeft | Qt::AlignVCenter);

    Frame3 = frame(Frame1, "Frame3", 2280, 1050, 2115, 1005, "More Items");
    MoreScrollLeft = button(Frame3, "MoreScrollLeft", 150, 240, 525, 345, "");
    MoreScrollLeft->setIcon(QIcon(picture(Pic::ArrowLeft)));
    MoreScrollRight = button(Frame3, "MoreScrollRight", 780, 240, 585, 345, "");
    MoreScrollRight->setIcon(QIcon(picture(Pic::ArrowRight)));
    SubItemPic = pictureBox(Frame3, QStringLiteral("SubItemPic"), 1470, 210, 495, 465, false);
    Label15 = label(Frame3, "Label15", 210, 750, 495, 195, "Item:");
    ItemNoText = readOnlyField(Frame3, "ItemNoText", 780, 660, 375, 285, true);
    Label1 = label(Frame3, "Label1", 1230, 750, 855, 225, "Sub-items");

    // The rack totals.
    Frame2 = frame(w, "Frame2", 1410, 3510, 2115, 1335, "Rack Totals");
    Label12 = fieldLabel(Frame2, "Label12", 60, 240, 615, 255, "Current:");
    AmpsTextTot = readOnlyField(Frame2, "AmpsTextTot", 720, 210, 1215, 285);
    Label11 = fieldLabel(Frame2, "Label11", 180, 510, 495, 255, "Heat:");
    BtusTextTot = readOnlyField(Frame2, "BtusTextTot", 720, 480, 1215, 285);
    Label9 = fieldLabel(Frame2, "Label9", 60, 780, 615, 255, "Height:");
    HeightTextTot = readOnlyField(Frame2, "HeightTextTot", 720, 750, 1215, 285);
    Label8 = fieldLabel(Frame2, "Label8", 60, 1020, 615, 255, "Weight:");
    WeightTextTot = readOnlyField(Frame2, "WeightTextTot", 720, 1020, 1215, 285);

    // The identification fields, typed by the user.
    Frame4 = frame(w, "Frame4", 3630, 3510, 2355, 1335, "ID information");
    const int idTops[4] = {210, 480, 750, 1020};
    for (int i = 0; i < 4; ++i)
    {
        idinfo[i] = place(new QLineEdit(Frame4), QStringLiteral("idinfo%1").arg(i), 120, idTops[i], 2175, 285);
        idinfo[i]->setProperty("index", i);
        idinfo[i]->setFont(formFont(false));
        idinfo[i]->setTextMargins(0, 0, 0, 0);
    }

    // The rack.
    Shape3 = outline(w, "Shape3", 6060, 150, 1455, 4725);
    Label14 = titleLabel(w, "Label14", 6150, 60, 1215, 255, "Your Rack");
    Pic24URack = source(w, "Pic24URack", Pic::Rack24);
    Pic24URack->setTwips(6150, 390, 1215, 2505);
    Pic44URack = source(w, "Pic44URack", Pic::Rack44);
    Pic44URack->setTwips(6150, 390, 1185, 4215);
    RackPic = pictureBox(w, QStringLiteral("RackPic"), 6150, 390, 1245, 4365, true);
    RackPic->setPicture(Pic::Rack24);
    RackPic->hide();
    for (int i = 0; i < 20; ++i)
    {
        RackItemPics[i] = pictureBox(w, QStringLiteral("RackItemPics%1").arg(i), 6250, 390, 1035, 90, true);
        RackItemPics[i]->setProperty("index", i);
        RackItemPics[i]->hide();
    }

    // The edit buttons.
    Frame5 = frame(w, "Frame5", 6030, 4860, 1485, 1065, "Edit");
    MoveUpButton = button(Frame5, "MoveUpButton", 60, 210, 1335, 255, "Move Up");
    DeleteButton = button(Frame5, "DeleteButton", 60, 480, 1335, 255, "Delete");
    MoveDnButton = button(Frame5, "MoveDnButton", 60, 780, 1335, 255, "Move Down");

    // The rack size choice.
    SSFrame1 = frame(w, "SSFrame1", 30, 4860, 1305, 735, "Rack ");
    NoRack = place(new SizeOption(SSFrame1), QStringLiteral("NoRack"), 120, 210, 315, 255);
    Rack24 = place(new SizeOption(SSFrame1), QStringLiteral("Rack24"), 510, 210, 255, 255);
    Rack44 = place(new SizeOption(SSFrame1), QStringLiteral("Rack44"), 930, 210, 255, 255);
    NoRack->setChecked(true);
    Label17 = label(SSFrame1, "Label17", 90, 480, 315, 195, "No");
    Label19 = label(SSFrame1, "Label19", 450, 480, 435, 195, "24U");
    Label18 = label(SSFrame1, "Label18", 900, 480, 435, 195, "44U");

    Command1 = button(w, "Command1", 30, 5640, 1305, 285, "END");
    logopic = pictureBox(w, QStringLiteral("logopic"), 1530, 4950, 4275, 975, true);
    logopic->setBackground(Qt::white);
    logopic->setPicture(Pic::Logo);

    SSPanel1 = place(new QLabel(w), QStringLiteral("SSPanel1"), 0, 5955, 7545, 285);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(1);
    SSPanel1->setAlignment(Qt::AlignCenter);
    SSPanel1->setFont(formFont());

    // The picture sources, and the working pictures above everything else.
    cpu1 = source(w, "cpu1", Pic::Cpu1);
    cpu2 = source(w, "cpu2", Pic::Cpu2);
    qhs1 = source(w, "qhs1", Pic::Qhs1);
    qhs2 = source(w, "qhs2", Pic::Qhs2);
    msexp = source(w, "msexp", Pic::Msexp);
    ups5u = source(w, "ups5u", Pic::Ups5u);
    ups3u = source(w, "ups3u", Pic::Ups3u);
    BulbOnPic = source(w, "BulbOnPic", Pic::BulbOn);
    BulbOffPic = source(w, "BulbOffPic", Pic::BulbOff);
    temppic = pictureBox(w, QStringLiteral("temppic"), 0, 0, 1035, 90, false);
    temppic->hide();
    movepic = pictureBox(w, QStringLiteral("movepic"), 0, 0, 1035, 90, true);
    movepic->hide();
    movepic->raise();
}

void RackMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(formFont(false));

    File = bar->addMenu(QStringLiteral("&File"));
    File->setObjectName(QStringLiteral("File"));
    Open = action(File, "Open", "&Open");
    Open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ignore1 = separator(File, "ignore1");
    Save = action(File, "Save", "&Save");
    Save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAs = action(File, "SaveAs", "Save &As");
    ignore2 = separator(File, "ignore2");
    Exit = action(File, "Exit", "E&xit");

    Edit = bar->addMenu(QStringLiteral("&Edit"));
    Edit->setObjectName(QStringLiteral("Edit"));
    Undo = createUndoAction(Edit);
    Undo->setObjectName(QStringLiteral("Undo"));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = createRedoAction(Edit);
    Redo->setObjectName(QStringLiteral("Redo"));
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Edit->addAction(Undo);
    Edit->addAction(Redo);

    Rack = bar->addMenu(QStringLiteral("&Rack"));
    Rack->setObjectName(QStringLiteral("Rack"));
    RackClear = action(Rack, "RackClear", "&Clear Rack");
    ReportRack = action(Rack, "ReportRack", "&Report Rack");
    ArrangeItems = action(Rack, "ArrangeItems", "&Arrange Items");
    FillWithFillers = action(Rack, "FillWithFillers", "&Fill With Fillers");

    options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("options"));
    autoplace = action(options, "autoplace", "&Autoplace");
    instant = action(options, "instant", "&Instant Move");
    metric = action(options, "metric", "&Metric Units");
    curr120 = action(options, "curr120", "&Current at 120V");
    for (QAction* a : {autoplace, instant, metric, curr120})
        a->setCheckable(true);

    Help = bar->addMenu(QStringLiteral("&Help"));
    Help->setObjectName(QStringLiteral("Help"));
    Basics = action(Help, "Basics", "&Basics");
    whatU = action(Help, "whatU", "&What's a U?");
    whatid = action(Help, "whatid", "What's &ID Information?");
    contactKelvane = action(Help, "contactKelvane", "&Contacting Kelvane");
    About = action(Help, "About", "&About");
}

void RackMain::Form_Load()
{
    Program& prog = program();
    // An empty rack, no messages, no file and the start-up options, ticked to match.
    prog.rack = RackState{};
    prog.options = Options{};
    clearMessages(prog.messages);
    prog.currentFileName.clear();
    prog.currentFileRefused = false;
    rackHistory().clear();
    autoplace->setChecked(prog.options.autoPlace);
    instant->setChecked(prog.options.instantMove);
    metric->setChecked(prog.options.metricUnits);
    curr120->setChecked(prog.options.currentAt120V);

    setWindowTitle(QString::fromLatin1(productTitle) + QLatin1Char(' ') + QString::fromLatin1(versionText));

    rackPicLeft = static_cast<int16_t>(RackPic->twipLeft());
    rackPicTop = static_cast<int16_t>(RackPic->twipTop());
    rackPicDrop = static_cast<int16_t>(Pic44URack->twipHeight() - Pic24URack->twipHeight());

    fill(prog.catalog);

    for (int t = 0; t < usedItemTypes; ++t)
        Itempool[t]->setTwipHeight(item(prog.catalog, t, 0).heightU * twipsPerU);
}

void RackMain::closeEvent(QCloseEvent* event)
{
    if (!(hooks().closeGuard ? hooks().closeGuard() : confirmClose(*this)))
    {
        event->ignore();
        return;
    }
    // The program ends with its main window: the secondary windows go with it.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            child->hide();
    event->accept();
    emit closed();
}
