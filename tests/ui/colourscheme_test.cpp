// Every window under the usual colours and under a dark colour scheme, as a user's desktop may
// set it: each text is measured on a screenshot of its window against the ground drawn behind it.
#include "kit/colours.h"
#include "reports/reportcommands.h"
#include "reports/reportwindows.h"
#include "tests/colour_scheme.h"
#include "tests/gui_fixture.h"
#include "ui/helpwindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace
{
enum class Scheme
{
    Usual,
    DarkFromStart, // the desktop's colours before the first window
    DarkLater,     // the desktop switched to dark colours while the windows are open
};

// The windows of a planned 44U rack with its reports and the About and Contacting Kelvane windows
// open, under the scheme of the test's parameter.
class ColourScheme : public MainWindowTest, public ::testing::WithParamInterface<Scheme>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Scheme::DarkFromStart)
            dark.emplace(darkPalette());
        MainWindowTest::SetUp();
        hooks().clock = [] { return ReportClock{"12-22-2026", "14:05:09"}; };
        instantMoveOn();
        click(control<QRadioButton>(*w, "Rack44"));
        for (int t : {Server, Ups, KeyboardTray, SwitchBox, Filler})
            add(t);
        click(pool(*w, StorageDrawer));
        idField(*w, 0)->setText(QStringLiteral("Customer 4711"));
        control<QLabel>(*w, "SSPanel1")->setText(QStringLiteral("rack.rmf"));
        action(*w, "ReportRack")->trigger();
        action(*w, "About")->trigger();
        action(*w, "contactKelvane")->trigger();
        if (GetParam() == Scheme::DarkLater)
            dark.emplace(darkPalette());
        ASSERT_EQ(darkGround(w->palette().color(QPalette::Window).rgb()), GetParam() != Scheme::Usual);
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        dark.reset();
    }

    std::vector<QWidget*> windows()
    {
        return {w.get(),
                part<ItemReportForm>(*w, "ItemReportForm"),
                part<MessageReportForm>(*w, "MessageReportForm"),
                part<GrForm>(*w, "grForm"),
                part<AboutForm>(*w, "AboutForm"),
                part<ContactForm>(*w, "ContactForm")};
    }

    std::optional<ApplicationPalette> dark;
};

// Where a text control draws its letters, in its own coordinates; empty for a control without text
// or one the user cannot use (whose text may be dimmed).
QRect textArea(QWidget* widget)
{
    if (!widget->isVisible() || !widget->isEnabled())
        return {};
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().isEmpty() ? QRect() : label->contentsRect();
    if (auto* frame = qobject_cast<QGroupBox*>(widget))
    {
        const QFontMetrics metrics = frame->fontMetrics();
        return QRect(6, 0, metrics.horizontalAdvance(frame->title()) + 4, metrics.height());
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text().isEmpty() ? QRect() : field->rect().adjusted(3, 3, -3, -3);
    if (auto* box = qobject_cast<QPlainTextEdit*>(widget))
        return box->toPlainText().isEmpty() ? QRect() : box->viewport()->geometry();
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button->text().isEmpty() ? QRect() : button->rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QMenuBar*>(widget) != nullptr)
        return widget->rect();
    return {};
}

struct MeasuredText
{
    std::string window;
    std::string control;
    TextContrast contrast;
};

// Every text of the window measured on its screenshot; a report window's text left of its buttons.
std::vector<MeasuredText> measureWindow(QWidget* window)
{
    const QImage shot = window->grab().toImage();
    std::vector<MeasuredText> found;
    auto measure = [&](QWidget* control, const QRect& area)
    {
        if (area.isEmpty())
            return;
        const QRect onShot(control->mapTo(window, area.topLeft()), area.size());
        found.push_back(
            {window->objectName().toStdString(), control->objectName().toStdString(), measureText(shot, onShot)});
    };
    for (QWidget* control : window->findChildren<QWidget*>())
        if (control->window() == window)
            measure(control, textArea(control));
    if (auto* report = qobject_cast<ReportForm*>(window))
    {
        const int lines = int(report->surface->lines().size());
        measure(report->surface,
                QRect(0, 0, report->okbutton->x() - 4, int(std::ceil(lines * report->surface->lineHeight()))));
    }
    return found;
}

std::string hex(QRgb rgb)
{
    return QColor(rgb).name().toStdString();
}

// The layout's magenta "Corsant" heading keeps its colour on the usual light grey, where it reads
// at about 2.7:1; the usual look of the window stays as it is designed.
bool designedBrandHeading(const MeasuredText& m)
{
    return m.window == "RackMain" && m.control == "Label16" && !darkGround(m.contrast.ground);
}

TEST_P(ColourScheme, EveryTextReadsOnItsGround)
{
    std::ostringstream table;
    int measured = 0;
    for (QWidget* window : windows())
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible()) << window->objectName().toStdString();
        for (const MeasuredText& m : measureWindow(window))
        {
            ++measured;
            const bool readable = m.contrast.ratio >= leastTextContrast || designedBrandHeading(m);
            table << (readable ? "  " : "! ") << m.window << " " << m.control << ": " << hex(m.contrast.ink) << " on "
                  << hex(m.contrast.ground) << " " << m.contrast.ratio << ":1\n";
            EXPECT_TRUE(readable) << m.window << " " << m.control;
        }
    }
    EXPECT_GT(measured, 60);
    if (HasFailure())
        std::cout << table.str();
}

// The captions in a colour of their own, and the outlines, borders and fields, under the scheme:
// what a dark scheme changes and what it leaves.
TEST_P(ColourScheme, CaptionsOutlinesAndFieldsFollowTheScheme)
{
    const bool isDark = GetParam() != Scheme::Usual;
    const QPalette& shown = w->palette();
    GrForm* g = part<GrForm>(*w, "grForm");
    // The layout's colour under the usual scheme; a lighter shade of the same hue on a dark one.
    const std::pair<QLabel*, QColor> captions[] = {
        {control<QLabel>(*w, "Label16"), QColor(0xFF, 0x00, 0xFF)},
        {control<QLabel>(*w, "Label20"), QColor(0x80, 0x00, 0x80)},
        {g->Label3, QColor(0x80, 0x00, 0x80)},
        {g->Label4, QColor(0x80, 0x00, 0x80)},
    };
    for (const auto& [label, designed] : captions)
    {
        const QColor colour = label->palette().color(QPalette::WindowText);
        if (!isDark)
        {
            EXPECT_EQ(colour, designed) << label->objectName().toStdString();
            continue;
        }
        EXPECT_EQ(colour.hslHue(), designed.hslHue()) << label->objectName().toStdString();
        EXPECT_GT(colour.lightness(), designed.lightness()) << label->objectName().toStdString();
    }
    // Outlines and the ground of the report windows as the palette gives them.
    EXPECT_EQ(control<QFrame>(*w, "Shape1")->palette().color(QPalette::WindowText), shown.color(QPalette::WindowText));
    EXPECT_EQ(control<QFrame>(*w, "Shape3")->palette().color(QPalette::WindowText), shown.color(QPalette::WindowText));
    EXPECT_EQ(g->palette().color(QPalette::Window), shown.color(QPalette::Base));
    for (QLineEdit* field : {control<QLineEdit>(*w, "ItemText"), control<QLineEdit>(*w, "AmpsTextTot"), idField(*w, 0)})
    {
        EXPECT_EQ(field->palette().color(QPalette::Base), shown.color(QPalette::Base));
        EXPECT_EQ(field->palette().color(QPalette::Text), shown.color(QPalette::Text));
    }
    // The About and Contacting Kelvane windows keep their own light grounds, with black text.
    EXPECT_EQ(part<AboutForm>(*w, "AboutForm")->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(part<ContactForm>(*w, "ContactForm")->palette().color(QPalette::Window), QColor(Qt::white));
    for (QWidget* help : {static_cast<QWidget*>(part<AboutForm>(*w, "AboutForm")),
                          static_cast<QWidget*>(part<ContactForm>(*w, "ContactForm"))})
        EXPECT_EQ(help->palette().color(QPalette::WindowText), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Schemes, ColourScheme,
                         ::testing::Values(Scheme::Usual, Scheme::DarkFromStart, Scheme::DarkLater),
                         [](const auto& info)
                         {
                             switch (info.param)
                             {
                             case Scheme::Usual:
                                 return "Usual";
                             case Scheme::DarkFromStart:
                                 return "DarkFromStart";
                             case Scheme::DarkLater:
                                 return "DarkLater";
                             }
                             return "";
                         });

struct ShadeCase
{
    const char* name;
    QColor colour;
    QColor ground;
    bool kept;
};

class CaptionShade : public ::testing::TestWithParam<ShadeCase>
{
};

// A colour that does not read on a dark ground turns to the darkest lighter shade of its hue that
// does; any other colour stays as it is.
TEST_P(CaptionShade, IsTheLayoutsColourOrTheDarkestReadableShadeOfIt)
{
    const ShadeCase& c = GetParam();
    const QColor shown = readableOn(c.colour, c.ground);
    if (c.kept)
    {
        EXPECT_EQ(shown, c.colour);
        return;
    }
    EXPECT_EQ(shown.hslHue(), c.colour.hslHue());
    EXPECT_EQ(shown.hslSaturation(), c.colour.hslSaturation());
    EXPECT_GE(wcagContrast(shown.rgb(), c.ground.rgb()), leastTextContrast);
    const QColor darker = QColor::fromHsl(shown.hslHue(), shown.hslSaturation(), shown.lightness() - 1);
    EXPECT_LT(wcagContrast(darker.rgb(), c.ground.rgb()), leastTextContrast);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, CaptionShade,
    ::testing::Values(ShadeCase{"PurpleOnWhite", QColor(0x80, 0x00, 0x80), Qt::white, true},
                      ShadeCase{"MagentaOnLightGreyAsDesigned", QColor(0xFF, 0x00, 0xFF), QColor(0xEF, 0xEF, 0xEF),
                                true},
                      ShadeCase{"PurpleOnDarkGrey", QColor(0x80, 0x00, 0x80), QColor(53, 53, 53), false},
                      ShadeCase{"PurpleOnDarkTextGround", QColor(0x80, 0x00, 0x80), QColor(42, 42, 42), false},
                      ShadeCase{"MagentaOnDarkGrey", QColor(0xFF, 0x00, 0xFF), QColor(53, 53, 53), false},
                      ShadeCase{"PurpleOnBlack", QColor(0x80, 0x00, 0x80), Qt::black, false},
                      ShadeCase{"PinkAlreadyReadableOnDarkGrey", QColor(0xFF, 0x99, 0xFF), QColor(53, 53, 53), true}),
    [](const auto& info) { return std::string(info.param.name); });

class UsualColours : public MainWindowTest
{
};

// A desktop that goes dark and back gives every window back its usual look, pixel for pixel.
TEST_F(UsualColours, ComeBackWholeAfterADarkScheme)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(Server);
    action(*w, "ReportRack")->trigger();
    action(*w, "About")->trigger();
    action(*w, "contactKelvane")->trigger();
    const std::vector<QWidget*> shown = {w.get(), part<ItemReportForm>(*w, "ItemReportForm"),
                                         part<GrForm>(*w, "grForm"), part<AboutForm>(*w, "AboutForm"),
                                         part<ContactForm>(*w, "ContactForm")};
    // The mouse's last click is over the size option: its hover look settles first.
    QApplication::processEvents();
    std::vector<QImage> before;
    for (QWidget* window : shown)
        before.push_back(window->grab().toImage());
    {
        const ApplicationPalette dark(darkPalette());
        EXPECT_NE(w->grab().toImage(), before.front());
    }
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->grab().toImage(), before[i]) << shown[i]->objectName().toStdString();
}
} // namespace
