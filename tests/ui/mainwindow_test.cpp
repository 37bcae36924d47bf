// The main window as the user first sees it: every control in its place with its text, the
// menus, the start-up state and the close request.
#include "catalog/program.h"
#include "kit/fonts.h"
#include "kit/pictures.h"
#include "kit/twips.h"
#include "tests/fresh_program.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>

namespace
{
// Tells isKind which widget class and state to demand. Label and Panel pass the same test there,
// and Field and Edit differ only in whether the line edit is read-only.
enum class Kind
{
    Label,
    Field,   // read-only one-line field
    Edit,    // one-line field the user types into
    TextBox, // read-only multi-line field
    Frame,   // frame with a caption
    Button,  // push button
    Option,  // option button
    Picture, // picture control
    Outline, // rectangular outline
    Panel,   // the status panel
};

// One expected control. LayoutRow runs once for each row of layoutRows, so a control added to the
// form is covered by adding a row.
struct ControlRow
{
    // Serves both as the object name to search for and as the last part of the test's name, so it
    // has to be unique in the table and consist of letters, digits and underscores only.
    const char* name;
    Kind kind;
    const char* container; // "client" is the window's client area
    // In twips, 1440 to the inch, and counted from the container's corner, not the window's. At 96
    // pixels to the inch 15 twips make a pixel, so a height of 285 is 19 pixels.
    int left, top, width, height;
    // Compared exactly, including blanks: the caption "Rack " of SSFrame1 ends in one. Controls
    // that show no text have an empty string here.
    const char* text;
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing row
// would be reported as the raw bytes of the struct.
void PrintTo(const ControlRow& row, std::ostream* os)
{
    *os << row.name;
}

// The rows agree with each other and with later tests. The status panel starts at 5955 and is 285
// high, which ends at 6240, the client height that ClientAreaIsFixedBelowTheMenuBar expects. The
// heights of Itempool0 to Itempool7 come back in PoolPicturesGetTheHeightOfTheirFirstModel, so a
// change to one of them has to be made in both places.
const ControlRow layoutRows[] = {
    {"Label2", Kind::Label, "client", 210, 60, 945, 255, "Items"},
    {"Shape1", Kind::Outline, "client", 60, 150, 1275, 4695, ""},
    {"Itempool0", Kind::Picture, "client", 150, 450, 1035, 720, ""},
    {"Itempool1", Kind::Picture, "client", 150, 1230, 1035, 630, ""},
    {"Itempool2", Kind::Picture, "client", 150, 1920, 1035, 450, ""},
    {"Itempool3", Kind::Picture, "client", 150, 2460, 1035, 720, ""},
    {"Itempool4", Kind::Picture, "client", 150, 3270, 1035, 90, ""},
    {"Itempool5", Kind::Picture, "client", 150, 3450, 1035, 90, ""},
    {"Itempool6", Kind::Picture, "client", 150, 3630, 1035, 270, ""},
    {"Itempool7", Kind::Picture, "client", 150, 3960, 1035, 720, ""},
    {"Frame1", Kind::Frame, "client", 1410, 30, 4575, 3465, "Available Item's Attributes"},
    {"Label10", Kind::Label, "Frame1", 240, 210, 615, 255, "Item:"},
    {"ItemText", Kind::Field, "Frame1", 960, 180, 3375, 285, ""},
    {"Label13", Kind::Label, "Frame1", 360, 510, 495, 255, "P/N:"},
    {"PNText", Kind::Field, "Frame1", 960, 450, 1185, 285, ""},
    {"Label5", Kind::Label, "Frame1", 120, 780, 735, 255, "Width:"},
    {"WidthText", Kind::Field, "Frame1", 960, 720, 1185, 285, ""},
    {"Label6", Kind::Label, "Frame1", 120, 1020, 735, 255, "Height:"},
    {"HeightText", Kind::Field, "Frame1", 960, 990, 1185, 285, ""},
    {"Label7", Kind::Label, "Frame1", 150, 1290, 735, 255, "Weight:"},
    {"WeightText", Kind::Field, "Frame1", 960, 1260, 1185, 285, ""},
    {"Label3", Kind::Label, "Frame1", 150, 1560, 735, 255, "Current:"},
    {"AmpsText", Kind::Field, "Frame1", 960, 1530, 1185, 285, ""},
    {"Label4", Kind::Label, "Frame1", 240, 1800, 615, 255, "Heat:"},
    {"BtusText", Kind::Field, "Frame1", 960, 1800, 1185, 285, ""},
    {"DescText", Kind::TextBox, "Frame1", 120, 2130, 4335, 1275, ""},
    {"Label16", Kind::Label, "Frame1", 2220, 480, 2085, 315, "Corsant"},
    {"Label20", Kind::Label, "Frame1", 2250, 750, 2205, 285, "Rack Configuration Items"},
    {"Frame3", Kind::Frame, "Frame1", 2280, 1050, 2115, 1005, "More Items"},
    {"MoreScrollLeft", Kind::Button, "Frame3", 150, 240, 525, 345, ""},
    {"MoreScrollRight", Kind::Button, "Frame3", 780, 240, 585, 345, ""},
    {"SubItemPic", Kind::Picture, "Frame3", 1470, 210, 495, 465, ""},
    {"Label15", Kind::Label, "Frame3", 210, 750, 495, 195, "Item:"},
    {"ItemNoText", Kind::Field, "Frame3", 780, 660, 375, 285, ""},
    {"Label1", Kind::Label, "Frame3", 1230, 750, 855, 225, "Sub-items"},
    {"Frame2", Kind::Frame, "client", 1410, 3510, 2115, 1335, "Rack Totals"},
    {"Label12", Kind::Label, "Frame2", 60, 240, 615, 255, "Current:"},
    {"AmpsTextTot", Kind::Field, "Frame2", 720, 210, 1215, 285, ""},
    {"Label11", Kind::Label, "Frame2", 180, 510, 495, 255, "Heat:"},
    {"BtusTextTot", Kind::Field, "Frame2", 720, 480, 1215, 285, ""},
    {"Label9", Kind::Label, "Frame2", 60, 780, 615, 255, "Height:"},
    {"HeightTextTot", Kind::Field, "Frame2", 720, 750, 1215, 285, ""},
    {"Label8", Kind::Label, "Frame2", 60, 1020, 615, 255, "Weight:"},
    {"WeightTextTot", Kind::Field, "Frame2", 720, 1020, 1215, 285, ""},
    {"Frame4", Kind::Frame, "client", 3630, 3510, 2355, 1335, "ID information"},
    {"idinfo0", Kind::Edit, "Frame4", 120, 210, 2175, 285, ""},
    {"idinfo1", Kind::Edit, "Frame4", 120, 480, 2175, 285, ""},
    {"idinfo2", Kind::Edit, "Frame4", 120, 750, 2175, 285, ""},
    {"idinfo3", Kind::Edit, "Frame4", 120, 1020, 2175, 285, ""},
    {"Label14", Kind::Label, "client", 6150, 60, 1215, 255, "Your Rack"},
    {"Shape3", Kind::Outline, "client", 6060, 150, 1455, 4725, ""},
    {"RackPic", Kind::Picture, "client", 6150, 390, 1245, 4365, ""},
    {"Frame5", Kind::Frame, "client", 6030, 4860, 1485, 1065, "Edit"},
    {"MoveUpButton", Kind::Button, "Frame5", 60, 210, 1335, 255, "Move Up"},
    {"DeleteButton", Kind::Button, "Frame5", 60, 480, 1335, 255, "Delete"},
    {"MoveDnButton", Kind::Button, "Frame5", 60, 780, 1335, 255, "Move Down"},
    {"SSFrame1", Kind::Frame, "client", 30, 4860, 1305, 735, "Rack "},
    {"NoRack", Kind::Option, "SSFrame1", 120, 210, 315, 255, ""},
    {"Rack24", Kind::Option, "SSFrame1", 510, 210, 255, 255, ""},
    {"Rack44", Kind::Option, "SSFrame1", 930, 210, 255, 255, ""},
    {"Label17", Kind::Label, "SSFrame1", 90, 480, 315, 195, "No"},
    {"Label19", Kind::Label, "SSFrame1", 450, 480, 435, 195, "24U"},
    {"Label18", Kind::Label, "SSFrame1", 900, 480, 435, 195, "44U"},
    {"Command1", Kind::Button, "client", 30, 5640, 1305, 285, "END"},
    {"logopic", Kind::Picture, "client", 1530, 4950, 4275, 975, ""},
    {"SSPanel1", Kind::Panel, "client", 0, 5955, 7545, 285, ""},
};

// The text a user sees on a control, whatever its kind.
QString shownText(QWidget* w)
{
    if (auto* c = qobject_cast<QLabel*>(w))
        return c->text();
    if (auto* c = qobject_cast<QLineEdit*>(w))
        return c->text();
    if (auto* c = qobject_cast<QPlainTextEdit*>(w))
        return c->toPlainText();
    if (auto* c = qobject_cast<QGroupBox*>(w))
        return c->title();
    // The common base class takes in both push buttons and option buttons. The text is returned
    // raw, so a mnemonic ampersand would show up in the comparison.
    if (auto* c = qobject_cast<QAbstractButton*>(w))
        return c->text();
    // Pictures and outlines end here and give an empty string, which is what their rows expect.
    return {};
}

bool isKind(QWidget* w, Kind kind)
{
    // There is no default branch: a kind without a case drops to the false at the end and its row
    // fails, and a compiler that checks enum switches can point out the gap.
    switch (kind)
    {
    case Kind::Label:
    case Kind::Panel:
        return qobject_cast<QLabel*>(w) != nullptr;
    case Kind::Field:
        // The static_cast is reached only after the qobject_cast has succeeded, so it never sees a
        // null pointer or another class.
        return qobject_cast<QLineEdit*>(w) && static_cast<QLineEdit*>(w)->isReadOnly();
    case Kind::Edit:
        return qobject_cast<QLineEdit*>(w) && !static_cast<QLineEdit*>(w)->isReadOnly();
    case Kind::TextBox:
        return qobject_cast<QPlainTextEdit*>(w) && static_cast<QPlainTextEdit*>(w)->isReadOnly();
    case Kind::Frame:
        return qobject_cast<QGroupBox*>(w) != nullptr;
    case Kind::Button:
        return qobject_cast<QPushButton*>(w) != nullptr;
    case Kind::Option:
        return qobject_cast<QRadioButton*>(w) != nullptr;
    case Kind::Picture:
        return qobject_cast<PictureBox*>(w) != nullptr;
    case Kind::Outline:
        // QFrame is also the base of QLabel and of the text boxes, so the class alone proves
        // little. The box shape and the line width of 2 are what mark out an outline.
        return qobject_cast<QFrame*>(w) && static_cast<QFrame*>(w)->frameShape() == QFrame::Box &&
               static_cast<QFrame*>(w)->lineWidth() == 2;
    }
    return false;
}

// Gives each test a window of its own, so a test may type, trigger actions or cut connections
// without the next one noticing.
class MainWindowTest : public ::testing::Test
{
protected:
    // Must stay ahead of window. Members are built in the order of declaration and destroyed in
    // reverse, so this object exists before the window's constructor runs and outlives the window.
    FreshProgram fresh;
    std::unique_ptr<RackMain> window = std::make_unique<RackMain>();
};

// All rows share one window, built before the first row and deleted after the last, because
// building one for each row would repeat the same work many times. This holds only as long as the
// row test reads the window and changes nothing.
class LayoutRow : public ::testing::TestWithParam<ControlRow>
{
protected:
    static void SetUpTestSuite() { window = new RackMain(); }
    static void TearDownTestSuite()
    {
        delete window;
        // Leaves no pointer to the deleted window behind. A repeated run of the suite gets a new
        // one from SetUpTestSuite.
        window = nullptr;
    }
    static RackMain* window;
};
RackMain* LayoutRow::window = nullptr;

TEST_P(LayoutRow, StandsInItsPlaceWithItsText)
{
    const ControlRow& row = GetParam();
    // The search goes through all levels, so it also finds the controls of Frame3, which itself
    // lies in Frame1. That the control hangs in the right container is therefore a separate check
    // below.
    auto* w = window->findChild<QWidget*>(QLatin1String(row.name));
    // Has to be an ASSERT, since everything after it uses the pointer.
    ASSERT_NE(w, nullptr) << row.name;
    EXPECT_TRUE(isKind(w, row.kind)) << row.name << " is a " << w->metaObject()->className();
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName().toStdString(), row.container);
    // A picture box reports its place in twips as well as in pixels, so both are checked. The
    // other controls have only the pixel geometry below to compare.
    if (auto* pic = qobject_cast<PictureBox*>(w))
    {
        EXPECT_EQ(pic->twipLeft(), row.left);
        EXPECT_EQ(pic->twipTop(), row.top);
        EXPECT_EQ(pic->twipWidth(), row.width);
        EXPECT_EQ(pic->twipHeight(), row.height);
    }
    // A widget's geometry is relative to its parent, the same origin the rows use. Hence ItemText
    // is expected at 960, 180 within Frame1, wherever Frame1 itself stands.
    EXPECT_EQ(w->geometry(), twipRect(row.left, row.top, row.width, row.height));
    EXPECT_EQ(shownText(w).toStdString(), row.text);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LayoutRow, ::testing::ValuesIn(layoutRows),
                         [](const ::testing::TestParamInfo<ControlRow>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ClientAreaIsFixedBelowTheMenuBar)
{
    window->show();
    // The size, the menu bar's height and the window's position are settled only once the window
    // is really on the screen, so the test stops here if it never gets there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(control<QWidget>(*window, "client")->size(), twipSize(7545, 6240));
    EXPECT_EQ(window->centralWidget(), control<QWidget>(*window, "client"));
    // Only a lower bound: the client area may begin at the menu bar's lower edge or further down,
    // but must not slide under it.
    EXPECT_GE(control<QWidget>(*window, "client")->y(), window->menuBar()->height());
    // Equal limits are what make the window impossible to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->pos(), twipPoint(1080, 690));
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(MainWindowTest, HasNoSystemMenuNorMinimizeOrMaximizeButton)
{
    const Qt::WindowFlags flags = window->windowFlags();
    // This hint switches off the title bar parts Qt would otherwise add by default, so the flags
    // that follow are absent only because nobody asked for them. The title hint has to be
    // requested again to keep a title.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(MainWindowTest, ControlArraysAreTheNamedChildren)
{
    // Each member of a control array is found by its numbered name and also carries its number in
    // the "index" property. A second child of the same name would go unnoticed by a lookup that
    // returns the first match, so the matches are counted.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(window->findChildren<PictureBox*>(QStringLiteral("Itempool%1").arg(i)).size(), 1)
            << "one name, one picture";
        EXPECT_EQ(pool(*window, i)->property("index").toInt(), i);
    }
    for (int i = 0; i < 20; ++i)
    {
        PictureBox* pic = rackPicture(*window, i);
        EXPECT_EQ(window->findChildren<PictureBox*>(QStringLiteral("RackItemPics%1").arg(i)).size(), 1);
        EXPECT_EQ(pic->property("index").toInt(), i);
        EXPECT_EQ(pic->parentWidget(), control<QWidget>(*window, "client"));
        // isHidden tells whether the widget itself was hidden. isVisible would be no use here,
        // since the window is not shown in this test and every child would count as invisible.
        EXPECT_TRUE(pic->isHidden());
        EXPECT_TRUE(pic->hasBorder());
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(window->findChildren<QLineEdit*>(QStringLiteral("idinfo%1").arg(i)).size(), 1);
        EXPECT_EQ(idField(*window, i)->property("index").toInt(), i);
    }
}

TEST_F(MainWindowTest, PicturesStartWithTheirBordersAndVisibility)
{
    for (PictureBox* pic : pools(*window))
    {
        EXPECT_TRUE(pic->hasBorder()) << pic->objectName().toStdString();
        // Not hidden although the window has never been shown: the picture will appear together
        // with its parent.
        EXPECT_FALSE(pic->isHidden());
    }
    EXPECT_TRUE(control<PictureBox>(*window, "RackPic")->hasBorder());
    EXPECT_TRUE(control<PictureBox>(*window, "RackPic")->isHidden());
    EXPECT_TRUE(control<PictureBox>(*window, "logopic")->hasBorder());
    // The ground is checked as a property of the picture box, independent of the image lying on
    // it.
    EXPECT_EQ(control<PictureBox>(*window, "logopic")->background(), QColor(Qt::white));
    EXPECT_FALSE(control<PictureBox>(*window, "SubItemPic")->hasBorder());
    EXPECT_TRUE(control<PictureBox>(*window, "SubItemPic")->pixmap().isNull());
    // Exactly one of the three option buttons is set at start, the one that stands for no rack,
    // which agrees with the rack size of 0 that ResetsTheProgramWideStateLeftByAnEarlierWindow
    // expects.
    EXPECT_TRUE(control<QRadioButton>(*window, "NoRack")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*window, "Rack24")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(*window, "Rack44")->isChecked());
    EXPECT_TRUE(control<QPushButton>(*window, "MoreScrollLeft")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, "MoreScrollRight")->isEnabled());
    // The layout rows require these two buttons to have no text, so the icon is all that tells the
    // user which way each one scrolls.
    EXPECT_FALSE(control<QPushButton>(*window, "MoreScrollLeft")->icon().isNull());
    EXPECT_FALSE(control<QPushButton>(*window, "MoreScrollRight")->icon().isNull());
}

// The picture sources are never shown, and each holds a picture of its stated size.
struct SourceRow
{
    const char* name;
    // In device-independent pixels, not in twips like the layout rows.
    int width, height;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one MainWindowTest already has. Each row gets a new window this way.
class PictureSource : public MainWindowTest, public ::testing::WithParamInterface<SourceRow>
{
};

TEST_P(PictureSource, IsHiddenAndHoldsItsPicture)
{
    const SourceRow& row = GetParam();
    auto* pic = window->findChild<PictureBox*>(QLatin1String(row.name));
    ASSERT_NE(pic, nullptr);
    EXPECT_TRUE(pic->isHidden());
    // Dividing out the device pixel ratio keeps the expected size the same on every screen: a 136
    // by 96 pixmap with a ratio of 2 still counts as 68 by 48.
    EXPECT_EQ(pic->pixmap().deviceIndependentSize().toSize(), QSize(row.width, row.height));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, PictureSource,
                         ::testing::Values(SourceRow{"cpu1", 68, 48}, SourceRow{"cpu2", 68, 48},
                                           SourceRow{"qhs2", 68, 42}, SourceRow{"qhs1", 68, 30},
                                           SourceRow{"msexp", 68, 30}, SourceRow{"ups5u", 68, 30},
                                           SourceRow{"ups3u", 68, 18}, SourceRow{"BulbOnPic", 32, 32},
                                           SourceRow{"BulbOffPic", 32, 32}, SourceRow{"Pic24URack", 80, 160},
                                           SourceRow{"Pic44URack", 79, 275}),
                         [](const ::testing::TestParamInfo<SourceRow>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, WorkingPicturesAreHiddenAndTheTravellingOneLiesOnTop)
{
    EXPECT_TRUE(control<PictureBox>(*window, "movepic")->isHidden());
    EXPECT_TRUE(control<PictureBox>(*window, "temppic")->isHidden());
    // Stacking order counts only among children of one parent, so the common parent has to hold
    // for the check of the last child to mean anything.
    EXPECT_EQ(control<PictureBox>(*window, "movepic")->parentWidget(), control<QWidget>(*window, "client"));
    // The last child is drawn above its siblings: the pool and the rack pictures.
    EXPECT_EQ(control<QWidget>(*window, "client")->children().constLast(), control<PictureBox>(*window, "movepic"));
}

TEST_F(MainWindowTest, PoolPicturesShowTheirSources)
{
    const QImage cpu2 = control<PictureBox>(*window, "cpu2")->pixmap().toImage();
    // Pixmaps are turned into images because QImage compares pixel by pixel. Type 0 starts with
    // the picture of cpu2, not of cpu1.
    EXPECT_EQ(pool(*window, 0)->pixmap().toImage(), cpu2);
    EXPECT_EQ(pool(*window, 1)->pixmap().toImage(), control<PictureBox>(*window, "qhs2")->pixmap().toImage());
    EXPECT_EQ(pool(*window, 2)->pixmap().toImage(), control<PictureBox>(*window, "ups5u")->pixmap().toImage());
    EXPECT_EQ(control<PictureBox>(*window, "RackPic")->pixmap().toImage(),
              control<PictureBox>(*window, "Pic24URack")->pixmap().toImage());
    // For types 3 to 7 the test names no source picture and asks only that they show something.
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(pool(*window, i)->pixmap().isNull()) << i;
    EXPECT_EQ(control<PictureBox>(*window, "logopic")->pixmap().deviceIndependentSize().toSize(), QSize(306, 61));
}

TEST_F(MainWindowTest, OnlyTheProgramWritesTheAttributeAndTotalsFields)
{
    // Clicks, focus and keys are sent as a user would send them, so the window has to be on the
    // screen first.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // These are the twelve controls that the layout table lists as Field. A new read-only field
    // belongs in both places.
    for (QLineEdit* field :
         {control<QLineEdit>(*window, "ItemText"), control<QLineEdit>(*window, "PNText"),
          control<QLineEdit>(*window, "WidthText"), control<QLineEdit>(*window, "HeightText"),
          control<QLineEdit>(*window, "WeightText"), control<QLineEdit>(*window, "AmpsText"),
          control<QLineEdit>(*window, "BtusText"), control<QLineEdit>(*window, "ItemNoText"),
          control<QLineEdit>(*window, "AmpsTextTot"), control<QLineEdit>(*window, "BtusTextTot"),
          control<QLineEdit>(*window, "HeightTextTot"), control<QLineEdit>(*window, "WeightTextTot")})
    {
        QTest::mouseClick(field, Qt::LeftButton);
        field->setFocus();
        QTest::keyClicks(field, "abc");
        // Comparing with an empty string works because the fields start empty, as
        // FieldsAndStatusLineStartEmpty checks for some of them. A window that filled one of them
        // at start would fail here without any typing.
        EXPECT_EQ(field->text(), QString()) << field->objectName().toStdString();
    }
    control<QPlainTextEdit>(*window, "DescText")->setFocus();
    // The multi-line box is a scroll area, and its viewport is the child that covers the text, so
    // the keys are sent there.
    QTest::keyClicks(control<QPlainTextEdit>(*window, "DescText")->viewport(), "abc");
    EXPECT_EQ(control<QPlainTextEdit>(*window, "DescText")->toPlainText(), QString());

    // The counter-check: the same way of typing does fill an ID field. Without it the checks above
    // could pass merely because no key ever arrived.
    idField(*window, 2)->setFocus();
    QTest::keyClicks(idField(*window, 2), "Order 4711");
    EXPECT_EQ(idField(*window, 2)->text(), QStringLiteral("Order 4711"));
}

// The faces the layouts name, in their order: the design face first, then its stand-ins.
const QStringList designFormFaces = {"MS Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans", "DejaVu Sans"};
// The headings Label16 and Label20 use this list. It lacks MS Sans Serif and puts Arial ahead of
// Liberation Sans, so it is not simply the tail of the form's list.
const QStringList designArialFaces = {"Arial", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"};

// A control asks for the design face: it heads the request wherever it is installed, the
// request keeps every face of the design list, and the face shown is the one the design list
// itself resolves to.
void expectDesignFace(const QFont& font, const QStringList& design)
{
    const QStringList families = font.families();
    // Equal length together with the search for each face proves that the request is the design
    // list in some order, with none dropped, doubled or added.
    EXPECT_EQ(families.size(), design.size());
    for (const QString& face : design)
        EXPECT_TRUE(families.contains(face)) << face.toStdString();
    if (QFontDatabase::hasFamily(design.constFirst()))
    {
        EXPECT_EQ(families.constFirst(), design.constFirst());
    }
    // The copy keeps size, weight and slant and changes only the list of faces, so a difference in
    // the resolved family can come only from the order of the faces. If Liberation Sans is the one
    // listed face installed, moving it to the front should not change what is shown.
    QFont asDesigned = font;
    asDesigned.setFamilies(design);
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(asDesigned).family());
}

// The ID fields show whatever the user types: a letter the form's face lacks comes from another
// installed face, not as an empty box.
TEST_F(MainWindowTest, IdFieldShowsALetterTheFormFaceLacks)
{
    const char32_t armenianAyb = 0x0531;
    // The length of 1 is needed, as the single code point has no terminator after it.
    const QString letter = QString::fromUcs4(&armenianAyb, 1);
    // If the form's own face can draw the letter, no other face has to step in and there is
    // nothing to observe, so the test is skipped instead of passing for the wrong reason.
    if (QFontMetrics(formFont(false)).inFontUcs4(armenianAyb))
        GTEST_SKIP() << "the form's face has the letter";
    QLineEdit* field = idField(*window, 0);
    // The event carries the letter as its text, which a line edit inserts. This way no keyboard
    // layout with that letter is needed.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
    QApplication::sendEvent(field, &typed);
    ASSERT_EQ(field->text(), letter);

    // Lays the text out again with the field's font, because a line edit does not reveal which
    // faces it draws with. The glyph runs of the layout do. At least one line has to be created,
    // or there would be no runs to read.
    QTextLayout layout(field->text(), field->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool shownByAnotherFace = false;
    for (const QGlyphRun& run : layout.glyphRuns())
    {
        // Runs in the form's own face do not count: the question is whether a different face
        // supplied the letter.
        if (run.rawFont().familyName() == QFontInfo(formFont(false)).family())
            continue;
        // Glyph index 0 is a font's sign for a missing character, the empty box. One other index
        // in a foreign face is enough.
        for (const quint32 glyph : run.glyphIndexes())
            shownByAnotherFace = shownByAnotherFace || glyph != 0;
    }
    // Skipped only when nothing was drawn and no installed family covers the script. Where such a
    // family exists, an empty box is a real failure and reaches the check below.
    if (!shownByAnotherFace && QFontDatabase::families(QFontDatabase::Armenian).isEmpty())
        GTEST_SKIP() << "no installed face has the letter";
    EXPECT_TRUE(shownByAnotherFace);
}

TEST_F(MainWindowTest, FontsAndColoursOfTheLabels)
{
    EXPECT_TRUE(control<QLabel>(*window, "Label1")->font().bold());
    // The sizes are fractions of a point, so pointSizeF is needed: the whole-number pointSize
    // could not tell 8.25 from 8.
    EXPECT_DOUBLE_EQ(control<QLabel>(*window, "Label1")->font().pointSizeF(), 8.25);
    expectDesignFace(control<QLabel>(*window, "Label1")->font(), designFormFaces);
    expectDesignFace(control<QLineEdit>(*window, "ItemText")->font(), designFormFaces);
    EXPECT_FALSE(control<QLabel>(*window, "Label10")->font().bold());
    // Alignment combines a horizontal and a vertical flag, so the test masks out the one it wants
    // instead of comparing the whole value.
    EXPECT_TRUE(control<QLabel>(*window, "Label10")->alignment() & Qt::AlignRight);
    EXPECT_FALSE(control<QLineEdit>(*window, "ItemText")->font().bold());
    EXPECT_FALSE(idField(*window, 0)->font().bold());

    expectDesignFace(control<QLabel>(*window, "Label16")->font(), designArialFaces);
    expectDesignFace(control<QLabel>(*window, "Label20")->font(), designArialFaces);
    EXPECT_DOUBLE_EQ(control<QLabel>(*window, "Label16")->font().pointSizeF(), 12.0);
    EXPECT_TRUE(control<QLabel>(*window, "Label16")->font().italic());
    // Reads only what the palette requests. HeadingsShowTheirLettersInTheirColours checks that the
    // same colour really reaches the pixels.
    EXPECT_EQ(control<QLabel>(*window, "Label16")->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0xFF));
    EXPECT_TRUE(control<QLabel>(*window, "Label16")->alignment() & Qt::AlignHCenter);
    EXPECT_DOUBLE_EQ(control<QLabel>(*window, "Label20")->font().pointSizeF(), 9.75);
    EXPECT_EQ(control<QLabel>(*window, "Label20")->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));

    // The two column titles are white on black within a box, the reverse of the usual label, so
    // ground, letters and border are each checked.
    for (QLabel* title : {control<QLabel>(*window, "Label2"), control<QLabel>(*window, "Label14")})
    {
        EXPECT_EQ(title->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(title->frameShape(), QFrame::Box);
        EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    }
    EXPECT_EQ(control<QLineEdit>(*window, "ItemText")->palette().color(QPalette::Base), QColor(Qt::white));
}

// What a frame shows of itself, read from its pixels: the border's outer edge, the inside within
// its lines, and the box round the caption's letters.
struct FrameShape
{
    // All three rectangles are in the frame's own pixel coordinates, the same ones its children's
    // positions use, so they can be compared directly.
    QRect border;
    QRect inside;
    QRect letters;
};

// Draws the frame alone onto a ground of the window's colour, then walks inwards from each of the
// four sides to find the border, and finally collects the dark pixels as the caption's letters.
FrameShape frameShape(QGroupBox* frame)
{
    const QColor window = frame->palette().color(QPalette::Window);
    QImage image(frame->size(), QImage::Format_RGB32);
    image.fill(window);
    // Empty render flags leave out the children, which would cover the border and the middle, and
    // the background, which has already been filled in.
    frame->render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // without its controls
    auto isWindow = [&](QPoint p) { return image.pixel(p) == window.rgb(); };
    // The middle pixel stands for the inside of the frame. That works only because the children
    // are not drawn, as Frame1 has its controls there.
    const QRgb interior = image.pixel(image.width() / 2, image.height() / 2);
    // From an edge inwards: the first pixel of the border's lines, and the first inside them.
    auto scan = [&](QPoint from, QPoint step, int& line, int& inside)
    {
        // Two walks in a row: over window-coloured pixels to the first line of the border, then
        // over the lines to the first pixel of the inside's colour. With lines at x 0 and 1 and
        // the inside from 2, line becomes 0 and inside 2. If the image ends first, the result lies
        // one pixel beyond its edge, so the bounds test has to come before each pixel read.
        QPoint p = from;
        while (image.rect().contains(p) && isWindow(p))
            p += step;
        // A walk changes only one coordinate, and the step tells which one to report.
        line = step.x() != 0 ? p.x() : p.y();
        while (image.rect().contains(p) && image.pixel(p) != interior)
            p += step;
        inside = step.x() != 0 ? p.x() : p.y();
    };
    const int w = image.width();
    const int h = image.height();
    int top, left, bottom, right, inTop, inLeft, inBottom, inRight;
    // The top border is looked for right of the caption, the others through the middle.
    scan({w - 4, 0}, {0, 1}, top, inTop);
    scan({w / 2, h - 1}, {0, -1}, bottom, inBottom);
    scan({0, h / 2}, {1, 0}, left, inLeft);
    scan({w - 1, h / 2}, {-1, 0}, right, inRight);
    FrameShape shape;
    // The QRect made from two points includes both corners, so the right and bottom values found
    // by the scans belong to the rectangle.
    shape.border = QRect(QPoint(left, top), QPoint(right, bottom));
    shape.inside = QRect(QPoint(inLeft, inTop), QPoint(inRight, inBottom));
    // Pixels darker than mid-grey count as letters. Uniting a pixel with a null rectangle gives
    // the pixel itself, so no starting value is needed, and without dark pixels the rectangle
    // stays empty, which the caller checks first.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                shape.letters |= QRect(x, y, 1, 1);
    return shape;
}

// What a control covers on the screen: a label its letters (a label's box may run past its
// frame, as on the form, where the frame clips it), any other control its whole box.
QRect shownArea(QWidget* control)
{
    // Label18 shows why labels are treated apart: it starts at 900 and is 435 wide, so its box
    // ends at 1335, past the 1305 of SSFrame1, while its letters "44U" are centred or set within
    // that box. The text rectangle is measured in the label's own coordinates and then moved by
    // its position into those of the frame.
    if (auto* label = qobject_cast<QLabel*>(control); label != nullptr && !label->text().isEmpty())
        return label->style()
            ->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()), true, label->text())
            .translated(label->pos());
    return control->geometry();
}

// A frame's caption sits on its top border; every control of the frame lies inside the border
// and clear of the caption's letters, as the twips of the layout place them on a form.
TEST_F(MainWindowTest, EveryControlOfAFrameLiesInsideItsBorderBelowTheCaption)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QList<QGroupBox*> frames = window->findChildren<QGroupBox*>();
    // Five numbered frames and SSFrame1. The fixed number makes a new frame show up here, and
    // stops the loop from passing over an empty list.
    ASSERT_EQ(frames.size(), 6);
    for (QGroupBox* frame : frames)
    {
        const FrameShape shape = frameShape(frame);
        const std::string name = frame->objectName().toStdString();
        // An empty rectangle would make the comparisons that follow meaningless, so a frame
        // without visible letters ends the test.
        ASSERT_FALSE(shape.letters.isEmpty()) << name << " shows its caption";
        // The caption's letters straddle the top border.
        EXPECT_LT(shape.letters.top(), shape.border.top()) << name;
        EXPECT_GT(shape.letters.bottom(), shape.border.top()) << name;
        EXPECT_GT(shape.letters.left(), shape.border.left()) << name << ": the caption starts in from the corner";
        const QRect& inside = shape.inside;
        // Direct children only, since their positions are relative to this frame. The controls
        // within Frame3 are measured against Frame3 when its own turn comes, not against Frame1.
        for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        {
            const QRect area = shownArea(control);
            const std::string what = name + "/" + control->objectName().toStdString();
            EXPECT_TRUE(inside.contains(area))
                << what << " at " << area.x() << "," << area.y() << " " << area.width() << "x" << area.height()
                << " outside " << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
            // Being inside the border is not enough: the lower half of the caption reaches below
            // the top line, and a control placed high in the frame could still touch it.
            EXPECT_FALSE(area.intersects(shape.letters)) << what << " covers the caption";
        }
    }
}

// The menus, item by item: name, caption, shortcut (the first), whether it can be chosen at
// start; a separator has no caption.
struct MenuItemRow
{
    const char* name;
    const char* caption;
    const char* shortcut;
    // Defaults to true so that only exceptions name it: Undo, Redo, ArrangeItems and
    // FillWithFillers give false.
    bool availableAtStart = true;
};

struct MenuRow
{
    const char* name;
    const char* caption;
    std::vector<MenuItemRow> items;
};

// The order of menus and items matters, because the test goes through the table and the menu bar
// side by side by index.
const MenuRow menuRows[] = {
    {"File",
     "&File",
     {{"Open", "&Open", "Ctrl+O"},
      {"ignore1", "", ""},
      {"Save", "&Save", "Ctrl+S"},
      {"SaveAs", "Save &As", ""},
      {"ignore2", "", ""},
      {"Exit", "E&xit", ""}}},
    // Nothing to undo or redo at start, and no rack to arrange or fill.
    {"Edit", "&Edit", {{"Undo", "&Undo", "Ctrl+Z", false}, {"Redo", "&Redo", "Ctrl+Shift+Z", false}}},
    {"Rack",
     "&Rack",
     {{"RackClear", "&Clear Rack", ""},
      {"ReportRack", "&Report Rack", ""},
      {"ArrangeItems", "&Arrange Items", "", false},
      {"FillWithFillers", "&Fill With Fillers", "", false}}},
    {"options",
     "&Options",
     {{"autoplace", "&Autoplace", ""},
      {"instant", "&Instant Move", ""},
      {"metric", "&Metric Units", ""},
      {"curr120", "&Current at 120V", ""}}},
    {"Help",
     "&Help",
     {{"Basics", "&Basics", ""},
      {"whatU", "&What's a U?", ""},
      {"whatid", "What's &ID Information?", ""},
      {"contactKelvane", "&Contacting Kelvane", ""},
      {"About", "&About", ""}}},
};

TEST_F(MainWindowTest, MenuBarHoldsTheFiveMenusInOrder)
{
    const QList<QAction*> menus = window->menuBar()->actions();
    // Guards the indexing below: five menus on the bar for the five rows of the table.
    ASSERT_EQ(menus.size(), 5);
    for (int m = 0; m < 5; ++m)
    {
        const MenuRow& row = menuRows[m];
        QMenu* menu = menus[m]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName().toStdString(), row.name);
        EXPECT_EQ(menu->title().toStdString(), row.caption);
        const QList<QAction*> items = menu->actions();
        // Has to stop the test when the counts differ, as the loop indexes both lists with the
        // same number.
        ASSERT_EQ(items.size(), int(row.items.size())) << row.name;
        for (int i = 0; i < items.size(); ++i)
        {
            const MenuItemRow& item = row.items[i];
            // Names the item in any failure message of this pass, since the checks below would
            // otherwise show only two differing values.
            SCOPED_TRACE(item.name);
            EXPECT_EQ(items[i]->objectName().toStdString(), item.name);
            // An empty caption in the table means separator, so ignore1 must be one and Open must
            // not. The text is then compared for real items only.
            EXPECT_EQ(items[i]->isSeparator(), item.caption[0] == '\0');
            if (!items[i]->isSeparator())
            {
                EXPECT_EQ(items[i]->text().toStdString(), item.caption);
            }
            // The portable form reads "Ctrl+O" on every platform and in every language. An action
            // without a shortcut gives an empty string, matching the empty entry in the table.
            EXPECT_EQ(items[i]->shortcut().toString(QKeySequence::PortableText).toStdString(), item.shortcut);
            EXPECT_EQ(items[i]->isEnabled(), item.availableAtStart);
        }
    }
}

TEST_F(MainWindowTest, EachMenuItemHasANameOfItsOwn)
{
    // Other tests look actions up by name, so a second action with the same name would leave it
    // open which of them they trigger.
    EXPECT_EQ(window->findChildren<QAction*>(QStringLiteral("Open")).size(), 1);
    EXPECT_EQ(window->findChildren<QAction*>(QStringLiteral("Save")).size(), 1);
    EXPECT_EQ(window->findChildren<QAction*>(QStringLiteral("ReportRack")).size(), 1);
    EXPECT_EQ(window->findChildren<QAction*>(QStringLiteral("curr120")).size(), 1);
    // The four options carry a check mark, so they must be checkable. The commands in the loop
    // after this one must not be, or choosing them would toggle a mark.
    for (QAction* a : {action(*window, "autoplace"), action(*window, "instant"), action(*window, "metric"),
                       action(*window, "curr120")})
        EXPECT_TRUE(a->isCheckable());
    for (QAction* a : {action(*window, "Open"), action(*window, "Save"), action(*window, "SaveAs"),
                       action(*window, "Exit"), action(*window, "RackClear"), action(*window, "ReportRack"),
                       action(*window, "Basics"), action(*window, "About")})
        EXPECT_FALSE(a->isCheckable());
}

TEST_F(MainWindowTest, CtrlOAndCtrlSReachOpenAndSaveFromAField)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Shortcuts of a window take effect only while it is the active one.
    window->activateWindow();
    // Only the routing of the keys is under test here, not the file commands behind them.
    QObject::disconnect(action(*window, "Open"), &QAction::triggered, nullptr, nullptr);
    // Null receiver and method cut every connection of the signal. This must come before the
    // counters are connected, or they would be cut as well.
    QObject::disconnect(action(*window, "Save"), &QAction::triggered, nullptr, nullptr);
    int opened = 0, saved = 0;
    QObject::connect(action(*window, "Open"), &QAction::triggered, [&] { ++opened; });
    QObject::connect(action(*window, "Save"), &QAction::triggered, [&] { ++saved; });
    // The keys start in a line edit that has the focus, the case in which the field might swallow
    // them before the menu sees them.
    idField(*window, 0)->setFocus();
    QTest::keyClick(idField(*window, 0), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(idField(*window, 0), Qt::Key_S, Qt::ControlModifier);
    // Exactly one: none would mean that the field kept the key, two that the shortcut fired twice.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(saved, 1);
}

TEST(StartUp, TitleIsProductAndVersionJoinedByOneBlank)
{
    RackMain window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelvane Tierwright Version 1.0"));
}

TEST(StartUp, OptionsAndTheirCheckMarks)
{
    // Built without a FreshProgram, so the values read below are those that building the window
    // leaves in the shared state. Each option is checked together with its menu mark, because the
    // two are stored apart and could disagree.
    RackMain window;
    EXPECT_TRUE(program().options.autoPlace);
    EXPECT_TRUE(action(window, "autoplace")->isChecked());
    EXPECT_FALSE(program().options.instantMove);
    EXPECT_FALSE(action(window, "instant")->isChecked());
    EXPECT_FALSE(program().options.metricUnits);
    EXPECT_FALSE(action(window, "metric")->isChecked());
    EXPECT_TRUE(program().options.currentAt120V);
    EXPECT_TRUE(action(window, "curr120")->isChecked());
}

// The rack picture keeps its place of the layout for a 44U rack, stands lower by the difference of
// the two images for a 24U rack, and goes back to its place with Clear Rack.
TEST(StartUp, RecordsTheRackPicturePositionAndDrop)
{
    // The steps build on each other: start, 24U, cleared, 44U. Clearing in between proves that the
    // drop is taken back and not added up.
    RackMain window;
    PictureBox* rackPic = control<PictureBox>(window, "RackPic");
    EXPECT_EQ(rackPic->twipLeft(), 6150);
    EXPECT_EQ(rackPic->twipTop(), 390);
    action(window, "choose24U")->trigger();
    EXPECT_EQ(rackPic->twipLeft(), 6150);
    // 390 plus 1710 puts the top at 2100. As 1710 is also the difference in height between the two
    // rack images, checked below, the lower edge of the short rack falls on the line where the
    // tall one ends.
    EXPECT_EQ(rackPic->twipTop(), 390 + 1710);
    action(window, "RackClear")->trigger();
    EXPECT_EQ(rackPic->twipLeft(), 6150);
    EXPECT_EQ(rackPic->twipTop(), 390);
    action(window, "choose44U")->trigger();
    EXPECT_EQ(rackPic->twipTop(), 390);
    EXPECT_EQ(control<PictureBox>(window, "Pic44URack")->twipHeight() -
                  control<PictureBox>(window, "Pic24URack")->twipHeight(),
              1710);
    // The graphical report gives its rack image the size of these sources.
    EXPECT_EQ(control<PictureBox>(window, "Pic24URack")->twipWidth(), 1215);
    // The widths differ between the two sources, 1215 for 24U and 1185 for 44U, so neither may be
    // used for the other.
    EXPECT_EQ(control<PictureBox>(window, "Pic44URack")->twipWidth(), 1185);
}

TEST(StartUp, PoolPicturesGetTheHeightOfTheirFirstModel)
{
    RackMain window;
    // In twips, indexed by item type, with the same numbers as the layout rows. At 15 twips to the
    // pixel, type 1 with 630 comes to 42 pixels, the height of its source qhs2.
    const int heights[8] = {720, 630, 450, 720, 90, 90, 270, 720};
    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ(pool(window, t)->twipHeight(), heights[t]) << "type " << t;
        EXPECT_EQ(pool(window, t)->twipWidth(), 1035);
        // The twip value and the real pixel height are held apart, so both are checked: one could
        // be updated without the other.
        EXPECT_EQ(pool(window, t)->height(), toPixels(heights[t]));
    }
}

// Dirties the shared state through a first window, lets that window go and then expects a second
// one to start from scratch. It proves that the tests above do not depend on being the first to
// run.
TEST(StartUp, ResetsTheProgramWideStateLeftByAnEarlierWindow)
{
    {
        RackMain earlier;
        Program& p = program();
        chooseRack(p.rack, 44);
        // An ASSERT, because the later checks for no slots, no height and no heat say nothing
        // unless an item was really added.
        ASSERT_EQ(addItem(p.rack, p.catalog, Server, 3), AddCheck::Ok);
        p.rack.selectedPoolType = 5;
        p.rack.addInProgress = true;
        setShownSubItem(p.catalog, Ups, 2);
        p.options = Options{false, true, true, false};
        // Messages, the warning flag and the file name live outside the rack, so clearing the rack
        // alone would not pass this test.
        addMessage(p.messages, "a finding");
        p.messages.warningsFound = true;
        p.currentFileName = "old.rmf";
    }
    RackMain window;
    const Program& p = program();
    EXPECT_EQ(p.rack.rackSizeU, 0);
    EXPECT_FALSE(p.rack.rackChosen);
    EXPECT_FALSE(p.rack.modified);
    EXPECT_FALSE(p.rack.addInProgress);
    EXPECT_EQ(p.rack.slotCount, 0);
    EXPECT_EQ(p.rack.totalHeightU, 0);
    EXPECT_EQ(p.rack.totalHeatBtu, 0);
    EXPECT_EQ(p.rack.selectedPoolType, 0);
    EXPECT_EQ(p.messages.messageCount, 0);
    EXPECT_FALSE(p.messages.warningsFound);
    EXPECT_TRUE(p.currentFileName.empty());
    EXPECT_EQ(shownSubItem(p.catalog, Ups), 0);
    // The model count shows that the catalog is still filled after the second start and has not
    // grown by being loaded on top of the first.
    EXPECT_EQ(modelCount(p.catalog, Server), 9);
    EXPECT_TRUE(p.options.autoPlace && p.options.currentAt120V);
    EXPECT_FALSE(p.options.instantMove || p.options.metricUnits);
    // An empty string means that no broken rule was found. This covers agreements between rack and
    // catalog that the single checks above do not name.
    EXPECT_EQ(checkInvariants(p.rack, p.catalog), "");
}

TEST(StartUp, FieldsAndStatusLineStartEmpty)
{
    RackMain window;
    for (QLineEdit* field :
         {control<QLineEdit>(window, "ItemText"), control<QLineEdit>(window, "PNText"),
          control<QLineEdit>(window, "AmpsTextTot"), control<QLineEdit>(window, "ItemNoText"), idField(window, 0)})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    // The status panel is a label underneath, as isKind also assumes, so it can be fetched and
    // read as one.
    EXPECT_TRUE(control<QLabel>(window, "SSPanel1")->text().isEmpty());
}

// File > Exit and the END button both ask the window to close, and every close request passes the guard.
struct CloseRow
{
    const char* name;
    // Carries out one way of asking for the close. The test body is the same for all of them and
    // knows only this call.
    std::function<void(RackMain&)> request;
};

void PrintTo(const CloseRow& row, std::ostream* os)
{
    *os << row.name;
}

class CloseRequest : public ::testing::TestWithParam<CloseRow>
{
protected:
    // The closing tests replace a hook that belongs to the whole program, so each starts with a
    // FreshProgram set up ahead of its window.
    FreshProgram fresh;
};

TEST_P(CloseRequest, IsRefusedByTheGuardAndOtherwiseClosesTheWindow)
{
    RackMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Counts how often the window reports that it has closed, which tells a real close from a
    // window that was merely hidden.
    QSignalSpy closed(&window, &RackMain::closed);
    int asked = 0;
    bool allow = false;
    // Captures both locals by reference, so the second request sees the new value of allow without
    // the guard being installed again.
    hooks().closeGuard = [&]
    {
        ++asked;
        return allow;
    };
    GetParam().request(window);
    // Exactly once per request. A menu command or button that asked the guard itself and then
    // called close, which asks again, would count two.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(closed.count(), 0);
    allow = true;
    // The same window is asked again after a refusal, so a refused close must leave nothing behind
    // that blocks or skips the next one.
    GetParam().request(window);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

// The three requests reach the window by different routes: a menu action, a mouse click on the
// button and a direct call of close.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, CloseRequest,
    ::testing::Values(CloseRow{"FileExit", [](RackMain& w) { action(w, "Exit")->trigger(); }},
                      CloseRow{"EndButton", [](RackMain& w)
                               { QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton); }},
                      CloseRow{"WindowManager", [](RackMain& w) { w.close(); }}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

TEST(CloseRequest, EveryWindowTheMainWindowOwnsClosesWithIt)
{
    // Plain tests get no fixture even though they share the name CloseRequest, so each creates its
    // own FreshProgram, again ahead of the window.
    FreshProgram fresh;
    hooks().closeGuard = [] { return true; };
    RackMain window;
    window.show();
    // Owned by the main window yet a window of its own, because of the Qt::Window flag. It must be
    // declared after the main window: locals are destroyed in reverse order, so it leaves its
    // parent first. The other way round, the parent would delete an object that lives on the
    // stack.
    QWidget report(&window, Qt::Window);
    report.show();
    QWidget notOwned;
    notOwned.show();
    window.close();
    EXPECT_FALSE(report.isVisible());
    // The counter-check: only owned windows go along, the close does not sweep up every window of
    // the program.
    EXPECT_TRUE(notOwned.isVisible());
}

TEST(CloseRequest, AGuardThatAllowsLetsTheWindowClose)
{
    FreshProgram fresh;
    hooks().closeGuard = [] { return true; };
    RackMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    action(window, "Exit")->trigger();
    EXPECT_FALSE(window.isVisible());
}
// Where the design face is missing, the first installed stand-in goes ahead of it; nothing else
// moves.
struct FaceOrderRow
{
    const char* name;
    // The list a machine would report. The test passes it in, so the outcome does not depend on
    // the fonts really installed.
    QStringList installed;
    QStringList expected;
};

class FaceOrder : public ::testing::TestWithParam<FaceOrderRow>
{
};

TEST_P(FaceOrder, PutsTheFirstInstalledFaceFirst)
{
    // Compares the whole list, so a face that is lost, doubled or moved without need fails just as
    // a wrong first face does.
    EXPECT_EQ(installedFirst(designFormFaces, GetParam().installed), GetParam().expected);
}

// The design order decides, not the order of installation: with DejaVu Sans and Liberation Sans
// installed, Liberation Sans moves to the front because the design list has it earlier. A foundry
// in brackets and the letter case are ignored in the match, and the result keeps the design list's
// spelling. The rest of the name must match in full, so Liberation Sans Narrow does not stand for
// Liberation Sans.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FaceOrder,
    ::testing::Values(
        FaceOrderRow{
            "DesignFaceInstalledKeepsTheOrder", {"DejaVu Sans", "MS Sans Serif", "Liberation Sans"}, designFormFaces},
        FaceOrderRow{"MissingDesignFaceFollowsTheFirstStandIn",
                     {"DejaVu Sans", "Liberation Sans"},
                     {"Liberation Sans", "MS Sans Serif", "Arial", "Nimbus Sans", "DejaVu Sans"}},
        FaceOrderRow{"OnlyTheLastStandInInstalled",
                     {"DejaVu Sans"},
                     {"DejaVu Sans", "MS Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans"}},
        FaceOrderRow{"FoundryNamedFamily",
                     {"Nimbus Sans [urw]"},
                     {"Nimbus Sans", "MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}},
        FaceOrderRow{"LetterCaseIgnored",
                     {"arial"},
                     {"Arial", "MS Sans Serif", "Liberation Sans", "Nimbus Sans", "DejaVu Sans"}},
        FaceOrderRow{"NothingInstalledKeepsTheOrder", {}, designFormFaces},
        FaceOrderRow{"OtherFacesOnlyKeepTheOrder", {"Noto Mono", "Liberation Sans Narrow"}, designFormFaces}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
// How far a pixel is from the window's ground, in grey levels.
int contrast(QRgb pixel, const QColor& ground)
{
    // Works on brightness alone, so two different colours of equal grey count as no contrast.
    // Black on white gives 255, the largest value.
    return qAbs(qGray(pixel) - qGray(ground.rgb()));
}

// Whether some pixel of the column x, rows top to bottom, stands out from the ground.
bool columnShowsALine(const QImage& shot, int x, int top, int bottom, const QColor& ground)
{
    // Both ends belong to the range. The threshold of 12 grey levels lets faint shades of the
    // ground pass as ground while a light grey line still counts.
    for (int y = top; y <= bottom; ++y)
        if (contrast(shot.pixel(x, y), ground) >= 12)
            return true;
    return false;
}

bool rowShowsALine(const QImage& shot, int y, int left, int right, const QColor& ground)
{
    // The counterpart for a horizontal edge. A short stretch is enough, since one pixel that
    // stands out decides.
    for (int x = left; x <= right; ++x)
        if (contrast(shot.pixel(x, y), ground) >= 12)
            return true;
    return false;
}
} // namespace

// The fields as the platform style draws them: white inside, a frame that stands out from the
// window round them.
TEST_F(MainWindowTest, FieldsShowAWhiteInsideWithinAFrame)
{
    const QColor ground = window->palette().window().color();
    QWidget* fields[] = {control<QLineEdit>(*window, "ItemText"),
                         control<QLineEdit>(*window, "PNText"),
                         control<QLineEdit>(*window, "AmpsTextTot"),
                         control<QLineEdit>(*window, "ItemNoText"),
                         idField(*window, 0),
                         idField(*window, 3),
                         control<QPlainTextEdit>(*window, "DescText")};
    for (QWidget* field : fields)
    {
        const QImage shot = field->grab().toImage();
        const std::string name = field->objectName().toStdString();
        // The strips below reach two pixels to either side of the middle. With a height of 7 the
        // middle is row 3 and the strip covers rows 1 to 5, still within the image.
        ASSERT_GT(shot.height(), 6) << name;
        const int midX = shot.width() / 2;
        const int midY = shot.height() / 2;
        // The middle pixel can stand for the ground of the field because the fields are empty at
        // start and no letter lies there.
        EXPECT_EQ(shot.pixel(midX, midY), QColor(Qt::white).rgb()) << name;
        // Either of the two outermost rows will do, because styles differ in whether the very
        // first one is drawn or left in the window's colour.
        EXPECT_TRUE(rowShowsALine(shot, 0, midX - 2, midX + 2, ground) ||
                    rowShowsALine(shot, 1, midX - 2, midX + 2, ground))
            << name << ": top edge";
        EXPECT_TRUE(columnShowsALine(shot, 0, midY - 2, midY + 2, ground) ||
                    columnShowsALine(shot, 1, midY - 2, midY + 2, ground))
            << name << ": left edge";
    }
}

// Every frame with a caption shows its caption's letters on the top edge of a frame round its
// controls, the edge running through the middle of the caption's line, as on a form.
TEST_F(MainWindowTest, FramesShowTheirCaptionOnTheTopEdgeOfAnOutline)
{
    const QColor ground = window->palette().window().color();
    QGroupBox* frames[] = {control<QGroupBox>(*window, "Frame1"), control<QGroupBox>(*window, "Frame2"),
                           control<QGroupBox>(*window, "Frame3"), control<QGroupBox>(*window, "Frame4"),
                           control<QGroupBox>(*window, "Frame5"), control<QGroupBox>(*window, "SSFrame1")};
    for (QGroupBox* frame : frames)
    {
        const QImage shot = frame->grab().toImage();
        const std::string name = frame->objectName().toStdString();
        // The height of one line of text tells where the caption ends and, halved, where the top
        // edge should run.
        const int title = frame->fontMetrics().height();
        ASSERT_GT(shot.height(), title + 8) << name;
        bool letters = false;
        // Looks only at the left end of the caption's line, up to column 40, and stops at the
        // first row that shows something.
        for (int y = 0; y < title && !letters; ++y)
            letters = rowShowsALine(shot, y, 0, qMin(shot.width() - 1, 40), ground);
        EXPECT_TRUE(letters) << name << ": the caption";
        bool top = false;
        // Taken near the right end, away from the caption, so that letters are not mistaken for
        // the edge. With a line height of 13 the rows 4 to 8 are searched, two to either side of
        // row 6.
        for (int y = title / 2 - 2; y <= title / 2 + 2 && !top; ++y)
            top = rowShowsALine(shot, y, shot.width() - 8, shot.width() - 4, ground);
        EXPECT_TRUE(top) << name << ": top edge, through the caption's line";
        // The middle of the part below the caption's line, so the strip for the left edge stays
        // clear of the caption.
        const int midY = (title + shot.height()) / 2;
        EXPECT_TRUE(columnShowsALine(shot, 0, midY - 2, midY + 2, ground) ||
                    columnShowsALine(shot, 1, midY - 2, midY + 2, ground))
            << name << ": left edge";
        bool bottom = false;
        // One of the last three rows is enough, which leaves room for styles that keep a margin
        // under the line.
        for (int y = shot.height() - 3; y < shot.height() && !bottom; ++y)
            bottom = rowShowsALine(shot, y, shot.width() / 2 - 2, shot.width() / 2 + 2, ground);
        EXPECT_TRUE(bottom) << name << ": bottom edge";
    }
}

// A button held down looks different from one at rest.
TEST_F(MainWindowTest, ButtonsLookPressedWhileHeldDown)
{
    for (QPushButton* button :
         {control<QPushButton>(*window, "MoveUpButton"), control<QPushButton>(*window, "Command1")})
    {
        const QImage atRest = button->grab().toImage();
        // Changes only the look. No click is emitted, so Command1 does not close the window here.
        button->setDown(true);
        const QImage pressed = button->grab().toImage();
        button->setDown(false);
        EXPECT_NE(atRest, pressed) << button->objectName().toStdString();
        // Back at rest the button must match the first picture exactly. This also shows that the
        // difference above came from the pressed state and not from two pictures that never come
        // out alike.
        EXPECT_EQ(button->grab().toImage(), atRest) << button->objectName().toStdString();
    }
}

// The two headings are drawn in their colours: "Corsant" in magenta, the heading under it in
// purple.
TEST_F(MainWindowTest, HeadingsShowTheirLettersInTheirColours)
{
    // True as soon as one pixel comes within 24 of the colour in each of red, green and blue. The
    // margin allows for smoothed letters, whose edge pixels are mixed with the ground.
    auto shows = [](QWidget* label, const QColor& colour)
    {
        const QImage shot = label->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
            {
                const QColor c = shot.pixelColor(x, y);
                if (qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24 &&
                    qAbs(c.blue() - colour.blue()) < 24)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(shows(control<QLabel>(*window, "Label16"), QColor(0xFF, 0x00, 0xFF)));
    EXPECT_TRUE(shows(control<QLabel>(*window, "Label20"), QColor(0x80, 0x00, 0x80)));
    // Shows that the test can tell the two colours apart: their red values 0xFF and 0x80 differ by
    // 127, far more than the margin, so a magenta pixel cannot pass for purple.
    EXPECT_FALSE(shows(control<QLabel>(*window, "Label16"), QColor(0x80, 0x00, 0x80)));
}
