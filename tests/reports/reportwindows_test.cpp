// The report windows as the user meets them: Report Rack, the three windows, OK, Print Me.
#include "catalog/program.h"
#include "checks/reportrack.h"
#include "editing/rackediting.h"
#include "editing/stackstate.h"
#include "kit/hooks.h"
#include "reports/printing.h"
#include "reports/reportcommands.h"
#include "tests/files/filebytes.h"
#include "tests/gui_fixture.h"

#include "kit/messagebox.h"
#include "kit/pictures.h"
#include "kit/twips.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#undef slots

namespace
{
const std::string sep162(162, '-');

// The main window with Instant Move on and the report clock stopped.
class ReportWindows : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        hooks().clock = [] { return ReportClock{"12-22-2026", "14:05:09"}; };
        instantMoveOn();
    }

    void reportRack() { action(*w, "ReportRack")->trigger(); }

    // Until the print system has answered the window's job (at most the 30 s the job waits for it,
    // and a little more).
    void waitForPrintAnswer(const ReportForm& form)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !printJobUnderWay(form); }, 35000))
            << "the print job of " << form.objectName().toStdString() << " got no answer";
    }

    std::vector<std::string> itemLines() { return part<ItemReportForm>(*w, "ItemReportForm")->surface->lines(); }
    std::vector<std::string> messageLines()
    {
        return part<MessageReportForm>(*w, "MessageReportForm")->surface->lines();
    }
};

void expectTwips(QWidget* widget, int left, int top, int width, int height)
{
    EXPECT_EQ(widget->geometry(), twipRect(left, top, width, height)) << widget->objectName().toStdString();
}

TEST_F(ReportWindows, NoWindowBeforeTheFirstReport)
{
    EXPECT_EQ(findPart<ItemReportForm>(*w, "ItemReportForm"), nullptr);
    EXPECT_EQ(findPart<MessageReportForm>(*w, "MessageReportForm"), nullptr);
    EXPECT_EQ(findPart<GrForm>(*w, "grForm"), nullptr);
}

TEST_F(ReportWindows, ReportRackOpensThreeWindowsGraphicalInFront)
{
    reportRack();
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    MessageReportForm* message = part<MessageReportForm>(*w, "MessageReportForm");
    GrForm* graph = part<GrForm>(*w, "grForm");
    ASSERT_TRUE(item && message && graph);
    for (QWidget* form : {static_cast<QWidget*>(item), static_cast<QWidget*>(message), static_cast<QWidget*>(graph)})
    {
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isWindow());
    }
    EXPECT_EQ(item->windowTitle(), "Item Report");
    EXPECT_EQ(message->windowTitle(), "Message Report");
    EXPECT_EQ(graph->windowTitle(), "Graphical Report");
    EXPECT_EQ(graph->objectName(), "grForm");
    expectTwips(item, 195, 345, 8175, 6315);
    expectTwips(message, 90, 375, 8115, 6225);
    expectTwips(graph, 300, 540, 8310, 6300);
    expectTwips(item->okbutton, 6000, 120, 975, 495);
    expectTwips(item->printmebutton, 7080, 120, 975, 495);
    expectTwips(message->okbutton, 5880, 120, 975, 495);
    expectTwips(message->printmebutton, 6960, 120, 975, 495);
    expectTwips(graph->okbutton, 6120, 120, 975, 495);
    expectTwips(graph->printmebutton, 7200, 120, 975, 495);
    EXPECT_EQ(item->okbutton->text(), "OK");
    EXPECT_EQ(item->printmebutton->text(), "Print Me");
    EXPECT_TRUE(item->okbutton->font().bold());

    // The graphical report was shown last and is the active window (activation arrives through
    // the display); showing another report makes that one active instead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == graph; }, 2000));
    showReport(*item);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == item; }, 2000));
}

// Records the order in which windows are shown.
class ShowOrder : public QObject
{
public:
    std::vector<std::string> shown;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            shown.push_back(o->objectName().toStdString());
        return false;
    }
};

TEST_F(ReportWindows, ItemThenMessageThenGraphicalReportAreShown)
{
    reportRack();
    for (ReportForm* form : {static_cast<ReportForm*>(part<ItemReportForm>(*w, "ItemReportForm")),
                             static_cast<ReportForm*>(part<MessageReportForm>(*w, "MessageReportForm")),
                             static_cast<ReportForm*>(part<GrForm>(*w, "grForm"))})
        click(form->okbutton);
    ShowOrder order;
    qApp->installEventFilter(&order);
    reportRack();
    qApp->removeEventFilter(&order);
    EXPECT_EQ(order.shown, (std::vector<std::string>{"ItemReportForm", "MessageReportForm", "grForm"}));
}

TEST_F(ReportWindows, ColumnsOneToHundredShowAsTheItemReportOpens)
{
    reportRack();
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    TextSurface* surface = item->surface;
    EXPECT_TRUE(QFontInfo(surface->font()).fixedPitch());
    EXPECT_GE(surface->visibleColumns(), 100);
    EXPECT_EQ(surface->geometry(), item->rect());
    // Wider text is cut at the window's edge: the surface does not grow with its text.
    EXPECT_LT(surface->visibleColumns(), 169);
    item->resize(item->width() + 200, item->height());
    EXPECT_EQ(surface->width(), item->width());
}

// The leftmost and rightmost dark pixel columns within one text line of a grabbed surface.
std::pair<int, int> inkSpan(const QImage& image, int top, int bottom)
{
    int left = image.width();
    int right = -1;
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(TextSurfacePainting, TextStandsAtItsColumnsAndIsCutNotWrapped)
{
    TextSurface surface;
    surface.resize(toPixels(8175), 200);
    QPalette p = surface.palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    surface.setPalette(p);
    surface.setAutoFillBackground(true);
    surface.setLines({std::string(99, ' ') + "#", "#", std::string(300, '#'), ""});
    const QImage image = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal cw = surface.columnWidth();
    const qreal lh = surface.lineHeight();
    const qreal dpr = image.devicePixelRatio();
    auto band = [&](int line) { return inkSpan(image, int(line * lh * dpr), int((line + 1) * lh * dpr)); };

    // Column 100 is on the surface, exactly where its column begins.
    auto [left0, right0] = band(0);
    EXPECT_GE(left0, int(99 * cw * dpr) - 1);
    EXPECT_LT(right0, int(100 * cw * dpr) + 1);
    auto [left1, right1] = band(1);
    EXPECT_LT(left1, int(cw * dpr) + 1);
    EXPECT_LT(right1, int(cw * dpr) + 1);
    // The long line runs to the right edge and does not go on below.
    EXPECT_GE(band(2).second, image.width() - int(cw * dpr) - 1);
    EXPECT_EQ(band(3).second, -1) << "text was wrapped onto the next line";
}

// The widest texts the reports write: four identification lines and 20 items on a 44U rack, the
// longest names and part numbers among them and a UPS standing on a server (the longest rule
// message), in each of the units and currents. Every line but the separators, which run past the
// window's edge by design, is drawn within the window's text area beside the scroll bar, as the
// window opens and made lower so that the bar shows.
struct UnitsCase
{
    const char* name;
    bool metric;
    bool at240V;
};

class WidestLines : public ReportWindows, public ::testing::WithParamInterface<UnitsCase>
{
};

// The rightmost painted pixel column of each of the surface's lines (-1 for a line with nothing).
std::vector<int> rightEdgesOfLines(TextSurface& surface)
{
    QImage image(surface.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    surface.render(&image, QPoint(), QRegion(), QWidget::RenderFlags()); // the letters alone
    const qreal lh = surface.lineHeight();
    std::vector<int> edges;
    for (size_t i = 0; i < surface.lines().size(); ++i)
    {
        int right = -1;
        for (int y = int(qreal(i) * lh); y < std::min(image.height(), int(qreal(i + 1) * lh)); ++y)
            for (int x = image.width() - 1; x > right; --x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    right = x;
        edges.push_back(right);
    }
    return edges;
}

TEST_P(WidestLines, FitBesideTheScrollBar)
{
    if (GetParam().metric)
        action(*w, "metric")->trigger();
    if (GetParam().at240V)
        action(*w, "curr120")->trigger();
    ASSERT_EQ(program().options.metricUnits, GetParam().metric);
    ASSERT_EQ(program().options.currentAt120V, !GetParam().at240V);
    const char* ids[] = {"Customer 4711-0815", "Order 2026/12/22-A", "Jane Doe, Facilities",
                         "Main Street 1, Springfield"};
    for (int i = 0; i < 4; ++i)
        idField(*w, i)->setText(QString::fromLatin1(ids[i]));
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    add(Ups, 0);
    add(StorageDrawer, 0);
    const std::pair<int, int> thin[] = {{SwitchBox, 1}, {KeyboardTray, 0}, {Filler, 3}};
    for (int i = 0; i < 17; ++i)
        add(thin[i % 3].first, thin[i % 3].second);
    ASSERT_EQ(rack().slotCount, 20);
    reportRack();
    const std::vector<std::string> messages = messageLines();
    ASSERT_NE(
        std::find(messages.begin(), messages.end(),
                  "UPS warning: An item was found below a UPS; UPS's should be placed in rack's lowest positions."),
        messages.end());

    for (ReportForm* form : {static_cast<ReportForm*>(part<ItemReportForm>(*w, "ItemReportForm")),
                             static_cast<ReportForm*>(part<MessageReportForm>(*w, "MessageReportForm")),
                             static_cast<ReportForm*>(part<GrForm>(*w, "grForm"))})
    {
        const QSize opened = form->size();
        for (const bool lowered : {false, true})
        {
            SCOPED_TRACE(form->objectName().toStdString() + (lowered ? ", made lower" : ", as it opens"));
            QScrollBar* bar = form->scrollBar;
            if (lowered)
            {
                form->resize(opened.width(), opened.height() / 3);
                ASSERT_TRUE(bar->isVisible());
            }
            if (bar->isVisible())
            {
                EXPECT_EQ(bar->geometry().right(), form->width() - 1); // at the window's right edge
            }
            const int textArea = bar->isVisible() ? bar->x() : form->width();
            const std::vector<std::string>& lines = form->surface->lines();
            const std::vector<int> edges = rightEdgesOfLines(*form->surface);
            for (size_t i = 0; i < lines.size(); ++i)
            {
                if (lines[i].find_first_not_of(' ') == std::string::npos ||
                    lines[i].find_first_not_of('-') == std::string::npos)
                    continue;
                EXPECT_GE(edges[i], 0) << lines[i];
                EXPECT_LT(edges[i], textArea) << lines[i];
            }
            form->resize(opened);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Options, WidestLines,
                         ::testing::Values(UnitsCase{"Pounds120V", false, false}, UnitsCase{"Pounds240V", false, true},
                                           UnitsCase{"Kilograms120V", true, false},
                                           UnitsCase{"Kilograms240V", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportWindows, WindowsShowTheTextsOfTheCurrentRack)
{
    idField(*w, 1)->setText(QStringLiteral("Order 4711"));
    idField(*w, 3)->setText(QStringLiteral("Main Street 1"));
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    reportRack();

    std::vector<std::string> item = itemLines();
    ASSERT_GE(item.size(), 12u);
    EXPECT_EQ(item[0], "Order 4711");
    EXPECT_EQ(item[1], "Main Street 1");
    EXPECT_EQ(item[2], "");
    EXPECT_EQ(item[3], "Kelvane Rack Item Report  (Version 1.0)");
    EXPECT_EQ(item[4], "Date: 12-22-2026, time: 14:05:09, rack size:  44 , free U's:  36 ");
    EXPECT_EQ(item[9], "Corsant XP4 166-512                  40317110             8        81       4,713         12"
                       "       6 ");
    EXPECT_EQ(item[item.size() - 11],
              "Warnings and/or suggestions were generated for this configuration (see Message Report).");

    EXPECT_EQ(messageLines(), (std::vector<std::string>{
                                  "Order 4711",
                                  "Main Street 1",
                                  "",
                                  "Kelvane Rack Message Report  (Version 1.0)",
                                  "Date: 12-22-2026, time: 14:05:09, rack size:  44 , free U's:  36 ",
                                  "",
                                  sep162,
                                  "Keyboard warning: A server was found, but no keyboard drawer was found.",
                                  "Monitor warning: No monitor alcove was found in this configuration.",
                                  "UPS suggestion: No UPS's found; consider adding one or more.",
                                  sep162,
                                  "",
                                  "",
                              }));
    // The command ends with an empty message list.
    EXPECT_EQ(program().messages.messageCount, 0);
    EXPECT_FALSE(program().messages.warningsFound);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ReportWindows, OkHidesAndReportRackRewritesWithoutDoubling)
{
    click(control<QRadioButton>(*w, "Rack24"));
    add(KeyboardTray);
    reportRack();
    const std::vector<std::string> firstItem = itemLines();
    const std::vector<std::string> firstMessages = messageLines();

    for (ReportForm* form : {static_cast<ReportForm*>(part<ItemReportForm>(*w, "ItemReportForm")),
                             static_cast<ReportForm*>(part<MessageReportForm>(*w, "MessageReportForm")),
                             static_cast<ReportForm*>(part<GrForm>(*w, "grForm"))})
    {
        click(form->okbutton);
        EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
        EXPECT_FALSE(form->surface->lines().empty()); // the text stays in the hidden window
    }

    reportRack();
    EXPECT_TRUE(part<ItemReportForm>(*w, "ItemReportForm")->isVisible());
    EXPECT_TRUE(part<GrForm>(*w, "grForm")->isVisible());
    EXPECT_EQ(itemLines(), firstItem);
    EXPECT_EQ(messageLines(), firstMessages);

    // A changed rack: one more row, the same findings, the new free space.
    add(Filler, 3);
    reportRack();
    EXPECT_EQ(itemLines().size(), firstItem.size() + 1);
    std::vector<std::string> again = messageLines();
    ASSERT_EQ(again.size(), firstMessages.size());
    EXPECT_EQ(again[2], "Date: 12-22-2026, time: 14:05:09, rack size:  24 , free U's:  22 ");
    again[2] = firstMessages[2];
    EXPECT_EQ(again, firstMessages);
}

TEST_F(ReportWindows, MetricUnitsSwitchedOnAfterAddingShowKilogramsNextTime)
{
    click(control<QRadioButton>(*w, "Rack24"));
    add(Server, 0);
    reportRack();
    EXPECT_EQ(itemLines()[5].substr(60, 9), "    (lbs)");
    action(*w, "metric")->trigger();
    ASSERT_TRUE(program().options.metricUnits);
    reportRack();
    const std::vector<std::string> lines = itemLines();
    EXPECT_EQ(lines[5].substr(60, 9), "     (kg)");
    EXPECT_EQ(lines[7].substr(60, 9), "    36.82");
    EXPECT_EQ(lines[9].substr(60, 9), "    36.82");
}

// The windowless exports draw each item from its type and model: the same picture, of the same
// size, as the main window's rack shows after the item was added, for every model of the catalog.
TEST_F(ReportWindows, ItemPicturesFromTheModelAreThoseOfTheRack)
{
    const Catalog& catalog = program().catalog;
    for (int t = 0; t < usedItemTypes; ++t)
        for (int s = 0; s < modelCount(catalog, t); ++s)
        {
            SCOPED_TRACE("type " + std::to_string(t) + ", model " + std::to_string(s));
            clearRack();
            click(control<QRadioButton>(*w, "Rack44"));
            add(t, s);
            ASSERT_EQ(program().rack.slotCount, 1);
            const GraphPictures fromModel = addedItemPictures(catalog, program().rack);
            ASSERT_EQ(fromModel.itemPics.size(), 1u);
            EXPECT_EQ(fromModel.itemPics[0], (TwipSize{pic(0)->twipWidth(), pic(0)->twipHeight()}));
            EXPECT_EQ(pic(0)->shownPicture().pic, std::optional<Pic>(itemPicture(t, s)));
        }
}

TEST_F(ReportWindows, GraphicalReportCopiesTheRackPictures)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    add(KeyboardTray);
    add(SwitchBox, 0);
    reportRack();
    GrForm* g = part<GrForm>(*w, "grForm");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Label2->text(), "44U");
    EXPECT_EQ(g->Label1->text(), "Kelvane");
    EXPECT_EQ(g->Label3->text(), "Corsant Rack");
    EXPECT_EQ(g->Label4->text(), "Configuration Display");
    expectTwips(g->Label1, 150, 1680, 1635, 420);
    expectTwips(g->Label4, 120, 2880, 2145, 345);
    EXPECT_EQ(g->Label3->palette().color(QPalette::WindowText), QColor(128, 0, 128));

    EXPECT_EQ(g->grRackPic->twipLeft(), 2370);
    EXPECT_EQ(g->grRackPic->twipTop(), 1740);
    EXPECT_EQ(g->grRackPic->twipWidth(), control<PictureBox>(*w, "Pic44URack")->twipWidth());
    EXPECT_EQ(g->grRackPic->twipHeight(), control<PictureBox>(*w, "Pic44URack")->twipHeight());
    EXPECT_EQ(g->grRackPic->pixmap().cacheKey(), control<PictureBox>(*w, "Pic44URack")->pixmap().cacheKey());

    int baseline = 1740 + 4000;
    int previousCaptionTop = 1 << 30;
    for (int i = 0; i < 3; ++i)
    {
        PictureBox* source = rackPicture(*w, i);
        PictureBox* copy = g->grpic[i];
        const int h = source->twipHeight();
        EXPECT_TRUE(copy->isVisible());
        EXPECT_EQ(copy->pixmap().cacheKey(), source->pixmap().cacheKey());
        EXPECT_EQ(copy->twipWidth(), source->twipWidth());
        EXPECT_EQ(copy->twipHeight(), h);
        EXPECT_EQ(copy->twipLeft(), 2370 + 70);
        EXPECT_EQ(copy->twipTop(), baseline - h - 50);
        EXPECT_FALSE(copy->hasBorder());

        const GrForm::CaptionBox c = g->itemdescTwips[i];
        EXPECT_EQ(c.left, 2370 + 70 + 1215);
        EXPECT_EQ(c.width, 4500);
        EXPECT_EQ(c.height, 150);
        EXPECT_EQ(c.top, std::min(baseline - h / 2 - 100, previousCaptionTop - 150));
        EXPECT_EQ(g->itemdesc[i]->geometry(), twipRect(c.left, c.top, c.width, c.height));
        EXPECT_TRUE(g->itemdesc[i]->isVisible());
        previousCaptionTop = c.top;
        baseline -= h + 20;
    }
    EXPECT_EQ(g->itemdesc[0]->text(), "Corsant XP4 166-512, P/N: 40317110");
    EXPECT_EQ(g->itemdesc[2]->text(), "4-Port Switch Box, P/N: 58771005-04");
    EXPECT_FALSE(g->grpic[3]->isVisible());
    EXPECT_FALSE(g->itemdesc[3]->isVisible());

    // After a delete the next report hides the picture and caption of the removed slot.
    click(pic(2));
    click(control<QPushButton>(*w, "DeleteButton"));
    reportRack();
    EXPECT_TRUE(g->grpic[1]->isVisible());
    EXPECT_FALSE(g->grpic[2]->isVisible());
    EXPECT_FALSE(g->itemdesc[2]->isVisible());
}

TEST_F(ReportWindows, CaptionsFollowAddsDeletesAndMovesWhileTheWindowIsOpen)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    add(KeyboardTray);
    reportRack();
    GrForm* g = part<GrForm>(*w, "grForm");
    ASSERT_NE(g, nullptr);
    const auto captions = [&]
    {
        std::vector<std::string> shown;
        for (QLabel* caption : g->itemdesc)
            if (!caption->isHidden())
                shown.push_back(caption->text().toStdString());
        return shown;
    };
    const std::string server = "Corsant XP4 166-512, P/N: 40317110";
    const std::string tray = "Keyboard Tray Kit, P/N: 58204130";
    const std::string filler = "8U Filler, P/N: 29730205";

    add(Filler);
    EXPECT_EQ(captions(), (std::vector<std::string>{server, tray, filler}));
    click(pic(2));
    click(control<QPushButton>(*w, "MoveDnButton"));
    EXPECT_EQ(captions(), (std::vector<std::string>{server, filler, tray}));
    click(pic(0));
    click(control<QPushButton>(*w, "DeleteButton"));
    EXPECT_EQ(captions(), (std::vector<std::string>{filler, tray}));
    EXPECT_TRUE(g->grpic[2]->isHidden()); // the picture of the position the rack no longer fills
}

TEST_F(ReportWindows, NoRackShowsTheSmallRackWithoutCaption)
{
    reportRack();
    GrForm* g = part<GrForm>(*w, "grForm");
    EXPECT_EQ(g->Label2->text(), "");
    EXPECT_EQ(g->grRackPic->pixmap().cacheKey(), control<PictureBox>(*w, "Pic24URack")->pixmap().cacheKey());
    EXPECT_EQ(g->grRackPic->twipHeight(), control<PictureBox>(*w, "Pic24URack")->twipHeight());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(g->grpic[i]->isVisible());
    const std::vector<std::string>& lines = g->surface->lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Kelvane Graphical Report  (Version 1.0)");
    EXPECT_EQ(lines[4], sep162);
}

// A producer that fails shows its own box, closes its window, and the command goes on.
struct FailureCase
{
    const char* name;
    int failingCall; // the producers read the clock once each, in their order
    Message box;
};

class ProducerFailure : public ReportWindows, public ::testing::WithParamInterface<FailureCase>
{
};

Message failureBox(const char* text, MessageIcon icon)
{
    Message m;
    m.text = text;
    m.title = "Kelvane Tierwright";
    m.icon = icon;
    return m;
}

TEST_P(ProducerFailure, ClosesOnlyItsWindowWithItsBox)
{
    reportRack(); // all three windows exist
    int calls = 0;
    const int failing = GetParam().failingCall;
    hooks().clock = [&calls, failing]
    {
        if (++calls == failing)
            throw std::bad_alloc();
        return ReportClock{"12-22-2026", "14:05:09"};
    };
    reportRack();
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(boxes.size(), 1u);
    const Message& got = boxes[0];
    const Message& want = GetParam().box;
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.icon, want.icon);
    EXPECT_EQ(got.buttons, MessageButtons::Ok);
    EXPECT_EQ(findPart<ItemReportForm>(*w, "ItemReportForm") == nullptr, failing == 1);
    EXPECT_EQ(findPart<MessageReportForm>(*w, "MessageReportForm") == nullptr, failing == 2);
    EXPECT_EQ(findPart<GrForm>(*w, "grForm") == nullptr, failing == 3);
    EXPECT_EQ(program().messages.messageCount, 0);

    // The next command creates the closed window again.
    hooks().clock = [] { return ReportClock{"12-22-2026", "14:05:09"}; };
    reportRack();
    EXPECT_TRUE(findPart<ItemReportForm>(*w, "ItemReportForm") &&
                findPart<MessageReportForm>(*w, "MessageReportForm") && findPart<GrForm>(*w, "grForm"));
    EXPECT_EQ(messageLines()[4], sep162);
    EXPECT_EQ(messageLines()[5], "No server found: Consider adding a server to your rack.");
}

INSTANTIATE_TEST_SUITE_P(
    Report, ProducerFailure,
    ::testing::Values(
        FailureCase{"ItemReport", 1,
                    failureBox("Can NOT load Items report.  Could be running low on memory", MessageIcon::Exclamation)},
        FailureCase{"MessageReport", 2,
                    failureBox("Can NOT load report.  Could be running low on memory", MessageIcon::Exclamation)},
        FailureCase{
            "GraphicalReport", 3,
            failureBox(" Can NOT Load Graphics Report.  Could be running low on memory", MessageIcon::Critical)}),
    [](const auto& info) { return std::string(info.param.name); });

// Text of a PDF file, and its page count.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

// Tests that read printed pages back, with poppler-utils.
class PdfPages : public ReportWindows
{
protected:
    void SetUp() override
    {
        ReportWindows::SetUp();
        if (havePdfTools())
            return;
        if (qgetenv("CI") == "true")
            FAIL() << "pdftotext, pdfinfo and pdfimages (poppler-utils) are needed to read the printed pages";
        GTEST_SKIP() << "pdftotext/pdfinfo/pdfimages (poppler-utils) not installed";
    }

    // Report Rack on a 24U rack full of 1U items, with four identification lines.
    void reportFullRackOfThinItems()
    {
        click(control<QRadioButton>(*w, "Rack24"));
        for (int i = 0; i < 20; ++i)
            add(i % 2 ? KeyboardTray : SwitchBox, 0);
        for (int i = 0; i < 4; ++i)
            idField(*w, i)->setText(QStringLiteral("Identification line %1 of the long rack").arg(i + 1));
        reportRack();
    }

    // Print Me of the window on a machine without a printer, saving the pages in the file.
    void saveAsPdf(ReportForm& form, const QString& path)
    {
        hooks().defaultPrinter = [] { return QString(); };
        hooks().pdfFile = [path](QWidget*) { return path; };
        answers = {MessageAnswer::Yes};
        click(form.printmebutton);
    }
};

TEST_F(PdfPages, WithoutPrinterTheBoxOffersAPdfAndSavesOnePage)
{
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    reportRack();
    hooks().defaultPrinter = [] { return QString(); };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("item report.pdf"));
    bool buttonsHidden = false;
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    hooks().pdfFile = [&](QWidget* parent)
    {
        buttonsHidden = parent == item && !item->okbutton->isVisible() && !item->printmebutton->isVisible();
        return path;
    };
    answers = {MessageAnswer::Yes};
    click(item->printmebutton);

    ASSERT_EQ(boxes.size(), 1u);
    const Message offer = noPrinterMessage();
    EXPECT_EQ(boxes[0].text, "No printer is set up on this system, so the report cannot be printed.\n\n"
                             "Do you want to save the page as a PDF file instead?");
    EXPECT_EQ(boxes[0].text, offer.text);
    EXPECT_EQ(boxes[0].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].defaultButton, MessageAnswer::Yes);
    EXPECT_TRUE(buttonsHidden);
    EXPECT_TRUE(item->okbutton->isVisible());
    EXPECT_TRUE(item->printmebutton->isVisible());

    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(pdfPages(path), 1);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Kelvane Rack Item Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Corsant XP4 166-512")));
    EXPECT_TRUE(text.contains(QStringLiteral("4,713")));
    EXPECT_TRUE(text.contains(QStringLiteral("qualified licensed electrical contractor.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Print Me")));
    dir.setAutoRemove(!HasFailure()); // a failed run leaves the page for a look
}

TEST_F(ReportWindows, WithoutPrinterDecliningThePdfDoesNothingMore)
{
    reportRack();
    hooks().defaultPrinter = [] { return QString(); };
    bool asked = false;
    hooks().pdfFile = [&](QWidget*)
    {
        asked = true;
        return QString();
    };
    answers = {MessageAnswer::No};
    MessageReportForm* message = part<MessageReportForm>(*w, "MessageReportForm");
    click(message->printmebutton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, noPrinterMessage().text);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(message->okbutton->isVisible());
    EXPECT_TRUE(message->printmebutton->isVisible());
    EXPECT_TRUE(message->isVisible());
}

TEST_F(ReportWindows, PdfThatCannotBeWrittenIsReported)
{
    reportRack();
    hooks().defaultPrinter = [] { return QString(); };
    const QString path = QStringLiteral("/nonexistent-folder/for/sure/report.pdf");
    hooks().pdfFile = [&](QWidget*) { return path; };
    answers = {MessageAnswer::Yes};
    click(part<ItemReportForm>(*w, "ItemReportForm")->printmebutton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "The PDF file \"/nonexistent-folder/for/sure/report.pdf\" could not be written.");
    EXPECT_EQ(boxes[1].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[1].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(part<ItemReportForm>(*w, "ItemReportForm")->printmebutton->isVisible());
}

// A PDF file that cannot be written whole (here: a write that fails, as on a full disk) is told
// with Print Me's box, whether the page was to be saved as a file or handed to the print system;
// a file that was there stays as it was, and no job goes to the print system.
TEST_F(ReportWindows, PdfWithAFailingWriteIsToldAndReplacesNothing)
{
    reportRack();
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("report.pdf"));
    writeBytes(saved.toStdString(), "the user's old report");
    // An lp that leaves a mark when it is run.
    const QString mark = dir.filePath(QStringLiteral("lp-ran"));
    {
        QFile lp(dir.filePath(QStringLiteral("lp")));
        ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
        lp.write(QStringLiteral("#!/bin/sh\ntouch '%1'\necho 'request id is PDF-1'\n").arg(mark).toUtf8());
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
    const struct
    {
        const char* name;
        QString printer;
        std::string box;
    } routes[] = {{"saved as a file", QString(), "The PDF file \"" + saved.toStdString() + "\" could not be written."},
                  {"printed", QStringLiteral("PDF"), "The report could not be printed on the printer \"PDF\"."}};
    for (const auto& route : routes)
    {
        SCOPED_TRACE(route.name);
        boxes.clear();
        hooks().defaultPrinter = [&route] { return route.printer; };
        hooks().pdfFile = [&saved](QWidget*) { return saved; };
        hooks().writeFault = [](WriteStep step) { return step == WriteStep::Write; };
        answers = {MessageAnswer::Yes};
        ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
        click(item->printmebutton);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, route.box);
        EXPECT_EQ(boxes.back().icon, MessageIcon::Exclamation);
        EXPECT_TRUE(item->printmebutton->isVisible());
        EXPECT_EQ(readBytes(saved.toStdString()), "the user's old report");
        EXPECT_FALSE(QFileInfo::exists(mark)) << "a job went to the print system";
    }
    qputenv("PATH", path);
}

// The words of a PDF file with their boxes in points, page by page (pdftotext -bbox).
struct PdfWord
{
    int page;
    QString text;
    QRectF box;
};

struct PdfWords
{
    std::vector<QSizeF> pages;
    std::vector<PdfWord> words;
};

PdfWords pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    PdfWords out;
    if (!p.waitForFinished(30000))
        return out;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" )re"
                       R"re(xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();)
    {
        const auto m = it.next();
        if (!m.captured(1).isEmpty())
            out.pages.push_back(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        else
            out.words.push_back({int(out.pages.size()) - 1, m.captured(7),
                                 QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                        QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
    return out;
}

constexpr qreal pointsPerPixel = 72.0 / 96.0; // 15 twips a pixel, 20 twips a point
constexpr qreal marginPoints = 15 / 25.4 * 72;

// A page saved from a report window shows the window's client area at its true size from the top
// left corner of the area within the margins, cut at the window's right edge as on the screen,
// and a text longer than a sheet goes on, line by line, on the next.
TEST_F(PdfPages, SavedPagesAreTrueSizeWithinMarginsClippedAndPagedByLines)
{
    reportRack();
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    std::vector<std::string> lines = {"Left", std::string(98, ' ') + "Edge", std::string(160, 'W') + " Beyond"};
    for (int i = 0; i < 150; ++i)
        lines.push_back("Line" + std::to_string(i));
    item->surface->setLines(lines);
    item->fitPage();
    const qreal lh = item->surface->lineHeight();
    const qreal cw = item->surface->columnWidth();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    saveAsPdf(*item, path);
    ASSERT_EQ(boxes.size(), 1u);

    const PdfWords pdf = pdfWords(path);
    ASSERT_GE(pdf.pages.size(), 2u);
    auto find = [&](const QString& text) -> const PdfWord*
    {
        for (const PdfWord& word : pdf.words)
            if (word.text == text)
                return &word;
        return nullptr;
    };
    const PdfWord* left = find(QStringLiteral("Left"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->page, 0);
    EXPECT_NEAR(left->box.left(), marginPoints, 1.0);
    EXPECT_GE(left->box.top(), marginPoints - 0.5);
    EXPECT_LT(left->box.top(), marginPoints + lh * pointsPerPixel);
    // True size: columns and lines are as far apart as on the screen, in inches.
    const PdfWord* edge = find(QStringLiteral("Edge"));
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->box.left() - left->box.left(), 98 * cw * pointsPerPixel, 1.0);
    EXPECT_NEAR(edge->box.top() - left->box.top(), lh * pointsPerPixel, 0.5);
    // Clipped at the window's right edge: nothing of the line reaches past it.
    const qreal rightEdge = marginPoints + item->width() * pointsPerPixel;
    EXPECT_EQ(find(QStringLiteral("Beyond")), nullptr);
    for (const PdfWord& word : pdf.words)
        EXPECT_LE(word.box.left(), rightEdge) << word.text.toStdString();
    // Every line once, in order, each whole on one sheet within the margins.
    int lastPage = 0;
    qreal lastTop = -1;
    for (int i = 0; i < 150; ++i)
    {
        const QString name = QStringLiteral("Line%1").arg(i);
        const int count = int(
            std::count_if(pdf.words.begin(), pdf.words.end(), [&](const PdfWord& word) { return word.text == name; }));
        ASSERT_EQ(count, 1) << name.toStdString();
        const PdfWord& word = *find(name);
        const QSizeF sheet = pdf.pages[word.page];
        EXPECT_GE(word.box.top(), marginPoints - 0.5) << name.toStdString();
        EXPECT_LE(word.box.bottom(), sheet.height() - marginPoints + 0.5) << name.toStdString();
        EXPECT_TRUE(word.page > lastPage || (word.page == lastPage && word.box.top() > lastTop)) << name.toStdString();
        if (word.page > lastPage) // a new sheet starts with the next line at its top
        {
            EXPECT_LT(word.box.top(), marginPoints + lh * pointsPerPixel) << name.toStdString();
        }
        lastPage = word.page;
        lastTop = word.box.top();
    }
    dir.setAutoRemove(!HasFailure());
}

// A full 24U rack of thin items with four identification lines: the item report runs past its
// window's bottom. The window keeps its size and shows what fits exactly as a window without a
// scroll bar would; a scroll bar shows the rest, and Print Me prints all of it. The message report
// of a rack cannot grow as long, so its window is given a text twice its height, as a longer list
// of rules would give.
class LongReport : public PdfPages, public ::testing::WithParamInterface<bool>
{
};

TEST_P(LongReport, ScrollsOnTheScreenAndPrintsEveryLine)
{
    reportFullRackOfThinItems();
    ReportForm* form = GetParam() ? static_cast<ReportForm*>(part<ItemReportForm>(*w, "ItemReportForm"))
                                  : static_cast<ReportForm*>(part<MessageReportForm>(*w, "MessageReportForm"));
    const QRect before = GetParam() ? twipRect(195, 345, 8175, 6315) : twipRect(90, 375, 8115, 6225);
    EXPECT_EQ(form->size(), before.size());
    if (!GetParam())
    {
        std::vector<std::string> longer = form->surface->lines();
        for (int i = 0; i < 40; ++i)
            longer.push_back("Warning " + std::to_string(i) + ": one of a long list of messages.");
        form->surface->setLines(longer);
        form->fitPage();
    }
    const std::vector<std::string> lines = form->surface->lines();
    const qreal lh = form->surface->lineHeight();
    ASSERT_GT(qreal(lines.size()) * lh, form->height()) << lines.size() << " lines";
    EXPECT_TRUE(form->scrollBar->isVisible());
    EXPECT_EQ(form->scrollBar->value(), 0);
    EXPECT_EQ(form->page->pos(), QPoint(0, 0));
    EXPECT_EQ(form->page->height(), int(std::ceil(qreal(lines.size()) * lh)));

    // What fits is drawn as on a surface of the window's size, apart from the scroll bar.
    TextSurface plain;
    plain.setPalette(form->palette());
    plain.setAutoFillBackground(true);
    plain.resize(form->size());
    plain.setLines(lines);
    QImage expected = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage shown = form->page->grab(QRect(QPoint(), form->size())).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(form->scrollBar->geometry().intersects(form->printmebutton->geometry()));

    // The mouse wheel scrolls the page (the page passes it on to the window).
    const QPointF inside(100, 200);
    QWheelEvent wheel(inside, form->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(form, &wheel);
    EXPECT_GT(form->scrollBar->value(), 0);
    EXPECT_EQ(form->page->y(), -form->scrollBar->value());

    // Scrolled to the end, the last line is in the window.
    form->scrollBar->setValue(form->scrollBar->maximum());
    const int lastTop = form->page->y() + int((lines.size() - 1) * lh);
    EXPECT_GE(lastTop, 0);
    EXPECT_LE(lastTop + lh, form->height() + 1);
    form->scrollBar->setValue(0);

    // Print Me prints every line, the closing ones too.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long report.pdf"));
    saveAsPdf(*form, path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(pdfPages(path), 1); // a sheet holds far more lines than the window
    const QString text = pdfText(path).simplified();
    for (const std::string& line : lines)
    {
        const QString words = QString::fromStdString(line).left(form->surface->visibleColumns()).simplified();
        EXPECT_TRUE(text.contains(words)) << line;
    }
    EXPECT_EQ(form->size(), before.size());
    dir.setAutoRemove(!HasFailure());
}

INSTANTIATE_TEST_SUITE_P(Report, LongReport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ItemReport" : "MessageReport"; });

// The pictures of a PDF file (pdfimages -list): their encoding and pixels an inch on the page.
struct PdfImage
{
    std::string encoding;
    int xPpi = 0;
    int yPpi = 0;
};

std::vector<PdfImage> pdfImages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    std::vector<PdfImage> images;
    if (!p.waitForFinished(30000))
        return images;
    const QStringList rows = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 2; i < rows.size(); ++i) // below the heading and its rule
    {
        const QStringList f = rows[i].simplified().split(QLatin1Char(' '));
        if (f.size() >= 14)
            images.push_back({f[8].toStdString(), f[12].toInt(), f[13].toInt()});
    }
    return images;
}

// A full 24U rack of thin items with four identification lines: the rack picture, the items and
// every caption move down below the header text together, and the window, keeping its size,
// scrolls to what runs past its bottom; a printed page shows all of it.
TEST_F(PdfPages, GraphicalReportOfAFullRackKeepsClearOfTheHeader)
{
    reportFullRackOfThinItems();
    GrForm* g = part<GrForm>(*w, "grForm");
    EXPECT_EQ(g->size(), twipRect(300, 540, 8310, 6300).size());
    const int textBottom = int(std::ceil(qreal(g->surface->lines().size()) * g->surface->lineHeight()));
    std::vector<QWidget*> placed = {g->Label1, g->Label2, g->Label3, g->Label4, g->grRackPic};
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_FALSE(g->grpic[i]->isHidden()) << i;
        placed.push_back(g->grpic[i]);
        placed.push_back(g->itemdesc[i]);
    }
    int top = g->height();
    int bottom = 0;
    for (QWidget* widget : placed)
    {
        EXPECT_EQ(widget->parentWidget(), g->page) << widget->objectName().toStdString();
        EXPECT_GE(widget->y(), textBottom - 1) << widget->objectName().toStdString();
        top = std::min(top, widget->y());
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    EXPECT_LE(top, textBottom + 1); // moved by just enough
    // The captions keep their order and distance from one another.
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(g->itemdescTwips[i - 1].top - g->itemdescTwips[i].top, 150) << i;
    EXPECT_EQ(g->page->height(), std::max(g->height(), bottom));
    EXPECT_EQ(g->scrollBar->isVisible(), bottom > g->height());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graphical report.pdf"));
    hooks().fontFamilies = [] { return QStringList{"Arial", "Bookman Old Style", "Britannic Bold"}; };
    saveAsPdf(*g, path);
    ASSERT_EQ(boxes.size(), 1u) << boxes.back().text;
    const QString text = pdfText(path).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Identification line 4 of the long rack"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Corsant Rack"))); // (the next caption may come with a ligature)
    EXPECT_EQ(text.count(QStringLiteral("Switch Box")), 10) << text.toStdString();
    // The rack and its 20 items as pictures of at least 300 pixels an inch, not JPEG.
    const std::vector<PdfImage> images = pdfImages(path);
    EXPECT_EQ(images.size(), 21u);
    for (const PdfImage& image : images)
    {
        EXPECT_NE(image.encoding, "jpeg");
        EXPECT_GE(image.xPpi, 300);
        EXPECT_GE(image.yPpi, 300);
    }
    dir.setAutoRemove(!HasFailure());
}

// Printed captions keep their words whole, whichever faces they are set in and however the
// machine hints its letters: a PDF viewer finds each caption as it reads.
TEST_F(PdfPages, PrintedCaptionsReadAsTheyAreWritten)
{
    click(control<QRadioButton>(*w, "Rack44"));
    for (const auto& [type, model] : {std::pair{StorageDrawer, 0},
                                      {StorageDrawer, 1},
                                      {SwitchBox, 1},
                                      {MonitorAlcove, 0},
                                      {DatDrawer, 0},
                                      {StorageDrawer, 2},
                                      {KeyboardTray, 0}})
        add(type, model);
    reportRack();
    GrForm* g = part<GrForm>(*w, "grForm");
    for (const QStringList& installed : {QStringList{"Arial", "Bookman Old Style", "Britannic Bold"}, QStringList{}})
    {
        SCOPED_TRACE(installed.isEmpty() ? "in the System face" : "in the layout's faces");
        hooks().fontFamilies = [installed] { return installed; };
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("captions.pdf"));
        hooks().defaultPrinter = [] { return QString(); };
        hooks().pdfFile = [path](QWidget*) { return path; };
        // A box for each missing face, then the offer of a PDF file.
        answers = std::deque<MessageAnswer>(installed.isEmpty() ? 3 : 0, MessageAnswer::Ok);
        answers.push_back(MessageAnswer::Yes);
        click(g->printmebutton);
        ASSERT_TRUE(answers.empty());
        QString text = pdfText(path).simplified();
        // Letters that a face sets as one ligature glyph read back as letters.
        for (const auto& [glyph, letters] : {std::pair{u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}})
            text.replace(QChar(glyph), QLatin1String(letters));
        QStringList captions{g->Label1->text(), g->Label2->text(), g->Label3->text(), g->Label4->text()};
        for (int i = 0; i < rack().slotCount; ++i)
            captions << g->itemdesc[i]->text();
        for (const QString& caption : captions)
            EXPECT_TRUE(text.contains(caption)) << caption.toStdString() << " not in\n" << text.toStdString();
        dir.setAutoRemove(!HasFailure());
    }
}

// With the print system out of reach (a stopped scheduler), nothing counts as printed: the box
// says so with the reason, and the window is as it was.
TEST_F(ReportWindows, PrintSystemOutOfReachIsReported)
{
    reportRack();
    hooks().defaultPrinter = [] { return QStringLiteral("PDF"); };
    hooks().pdfFile = [](QWidget*) -> QString
    {
        ADD_FAILURE() << "no file is asked for";
        return {};
    };
    QTemporaryDir dir;
    const QByteArray socket = dir.filePath(QStringLiteral("no-scheduler.sock")).toLocal8Bit();
    const QByteArray server = qgetenv("CUPS_SERVER");
    const bool hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket);
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    click(item->printmebutton);
    if (hadServer)
        qputenv("CUPS_SERVER", server);
    else
        qunsetenv("CUPS_SERVER");
    waitForPrintAnswer(*item);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The report could not be printed on the printer \"PDF\".\n\n"
                             "The print system gave this reason: The printer or class does not exist.");
    EXPECT_EQ(boxes[0].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(item->okbutton->isVisible());
    EXPECT_TRUE(item->printmebutton->isVisible());
}

// An environment variable set for the life of the object, and then as it was.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QString& value)
        : name(name), old(qgetenv(name)), wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnv()
    {
        if (wasSet)
            qputenv(name, old);
        else
            qunsetenv(name);
    }

private:
    const char* name;
    QByteArray old;
    bool wasSet;
};

// Counts the paint events a widget gets.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Print Me with a stand-in for the print system's client program on PATH (lp in dir, with the
// program's temporary files in a folder of their own): each stand-in first keeps a copy of the
// PDF it is handed (lp.pdf) and adds its name to lp.runs, then does what its case says. A held
// one answers only when the file lp.release appears.
class PrintClient : public ReportWindows
{
protected:
    void SetUp() override
    {
        ReportWindows::SetUp();
        reportRack();
        hooks().defaultPrinter = [] { return QStringLiteral("PDF"); };
        lp = dir.filePath(QStringLiteral("lp"));
    }

    void writeLp(const char* script, bool held)
    {
        QFile file(lp);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "PATH=/usr/bin:/bin\n"
                   "for f; do :; done\n"
                   "cat \"$f\" > \"$0.pdf\"\n"
                   "echo \"$f\" >> \"$0.runs\"\n");
        if (held)
            file.write("while [ ! -e \"$0.release\" ]; do sleep 0.05; done\n");
        file.write(script);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The PDF files lp was handed, one a run.
    QStringList runs()
    {
        QFile file(lp + QStringLiteral(".runs"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Until lp has the PDF in hand.
    void waitForLpReading()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !runs().isEmpty(); }, 10000)) << "lp was not started";
    }

    void release()
    {
        QFile file(lp + QStringLiteral(".release"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QTemporaryDir temp;
    QString lp;
    ScopedEnv tmpdir{"TMPDIR", temp.path()};
    ScopedEnv path{"PATH", dir.path()};
};

// Every answer of lp, and none, ends in the box for it (none for a job taken): the pointer is
// back, and the PDF lp was handed lived until lp had read it and is gone afterwards. While a
// held lp has not answered, the program is busy but its windows go on: timers fire, the report
// repaints, and a second Print Me of the window does not start a second job.
struct ClientCase
{
    const char* name;
    const char* script; // what the stand-in does after taking the PDF; no lp on PATH when null
    bool held;
    const char* reason; // in the box; no box when empty
    int wait = 0;       // the job's wait for an answer in milliseconds, when shorter than usual
};

class PrintClientAnswers : public PrintClient, public ::testing::WithParamInterface<ClientCase>
{
};

TEST_P(PrintClientAnswers, BoxComesWithTheAnswerWhileTheWindowsGoOn)
{
    const ClientCase& c = GetParam();
    if (c.script != nullptr)
        writeLp(c.script, c.held);
    if (c.wait > 0)
        hooks().printAnswerWait = [wait = c.wait] { return wait; };
    ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
    click(item->printmebutton);
    EXPECT_TRUE(item->okbutton->isVisible());
    EXPECT_TRUE(item->printmebutton->isVisible());
    if (c.held)
    {
        waitForLpReading();
        EXPECT_TRUE(printJobUnderWay(*item));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        bool timerFired = false;
        QTimer::singleShot(0, item, [&] { timerFired = true; });
        PaintCounter counter;
        item->surface->installEventFilter(&counter);
        item->surface->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired && counter.paints > 0; }, 5000));
        item->surface->removeEventFilter(&counter);
        click(item->printmebutton);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(printJobUnderWay(*item));
        release();
    }
    waitForPrintAnswer(*item);
    if (*c.reason == '\0')
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    else
    {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The report could not be printed on the printer \"PDF\".\n\n"
                                 "The print system gave this reason: " +
                                     std::string(c.reason));
        EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    if (c.script != nullptr)
    {
        const QStringList handed = runs();
        ASSERT_EQ(handed.size(), 1) << handed.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(handed[0]));
        QFile copy(lp + QStringLiteral(".pdf"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll().startsWith("%PDF-"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lp, PrintClientAnswers,
    ::testing::Values(
        ClientCase{"Taken", "echo 'request id is PDF-7 (1 file(s))'\n", true, ""},
        ClientCase{"Refused", "echo 'lp: Error - Destination \"PDF\" is not accepting jobs.' >&2\nexit 1\n", true,
                   "Destination \"PDF\" is not accepting jobs."},
        ClientCase{"NeverAnswers", "exec sleep 600\n", false, "the print system did not answer", 300},
        ClientCase{"Missing", nullptr, false, "the print system's client program could not be run"},
        ClientCase{"Silent", "exit 3\n", false, "the print system's client program ended without saying why"},
        ClientCase{"Crashed", "kill -SEGV $$\n", false, "the print system's client program ended without saying why"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program ending, or the window being discarded, while lp has not answered stops the job:
// no box, no PDF left behind, the pointer as it was.
TEST_F(PrintClient, EndingWhileLpHasNotAnsweredLeavesNothing)
{
    for (const char* end : {"window discarded", "program ended"})
    {
        SCOPED_TRACE(end);
        reportRack();
        QFile::remove(lp + QStringLiteral(".runs"));
        writeLp("echo 'request id is PDF-8 (1 file(s))'\n", true);
        ItemReportForm* item = part<ItemReportForm>(*w, "ItemReportForm");
        click(item->printmebutton);
        waitForLpReading();
        if (std::string(end) == "window discarded")
            closeReport(item);
        else
            w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        const QStringList handed = runs();
        ASSERT_EQ(handed.size(), 1);
        EXPECT_FALSE(QFileInfo::exists(handed[0]));
    }
}

// The graphical report's font check before printing.
struct FontCase
{
    const char* name;
    QStringList families;
    std::vector<std::string> missing; // the families whose box appears, in order
    bool plainWhilePrinting;          // all four captions in the window-text colour on the page
};

class FontCheck : public ReportWindows, public ::testing::WithParamInterface<FontCase>
{
};

TEST_P(FontCheck, BoxesSubstitutesAndPurpleAfterPrinting)
{
    click(control<QRadioButton>(*w, "Rack24"));
    add(Filler, 3);
    reportRack();
    GrForm* g = part<GrForm>(*w, "grForm");
    const QFont designArial = g->itemdesc[0]->font();
    const QFont designBookman = g->Label1->font();
    const QFont designBritannic = g->Label3->font();
    const QColor windowText = g->palette().color(QPalette::WindowText);

    hooks().fontFamilies = [] { return GetParam().families; };
    hooks().defaultPrinter = [] { return QString(); };
    answers = std::deque<MessageAnswer>(GetParam().missing.size(), MessageAnswer::Ok);
    answers.push_back(MessageAnswer::No); // no PDF either
    bool labelsInWindowText = false;
    hooks().answer = [&](const Message& m)
    {
        boxes.push_back(m);
        if (m.buttons == MessageButtons::YesNo)
        {
            labelsInWindowText = true;
            for (QLabel* l : {g->Label1, g->Label2, g->Label3, g->Label4})
                labelsInWindowText = labelsInWindowText && l->palette().color(QPalette::WindowText) == windowText;
            return MessageAnswer::No;
        }
        return MessageAnswer::Ok;
    };
    click(g->printmebutton);

    const auto& missing = GetParam().missing;
    ASSERT_EQ(boxes.size(), missing.size() + 1);
    for (size_t i = 0; i < missing.size(); ++i)
    {
        EXPECT_EQ(boxes[i].text, " The " + missing[i] +
                                     " font type is not installed on your system; The System font type is used in "
                                     "its place");
        EXPECT_EQ(boxes[i].title, "Kelvane Tierwright");
        EXPECT_EQ(boxes[i].icon, MessageIcon::Exclamation);
        EXPECT_EQ(boxes[i].buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(boxes.back().text, noPrinterMessage().text);

    auto isMissing = [&](const char* f) { return std::find(missing.begin(), missing.end(), f) != missing.end(); };
    auto expectFont = [](QLabel* l, const char* family, int size, bool bold, bool italic)
    {
        EXPECT_EQ(l->font().family(), family) << l->objectName().toStdString();
        EXPECT_EQ(l->font().pointSize(), size) << l->objectName().toStdString();
        EXPECT_EQ(l->font().bold(), bold) << l->objectName().toStdString();
        EXPECT_EQ(l->font().italic(), italic) << l->objectName().toStdString();
    };
    const bool allPresent = missing.empty();
    EXPECT_EQ(labelsInWindowText, GetParam().plainWhilePrinting);
    if (allPresent)
    {
        for (QLabel* c : g->itemdesc)
            expectFont(c, "Arial", 7, false, false);
        expectFont(g->Label1, "Bookman Old Style", 16, true, false);
        expectFont(g->Label2, "Britannic Bold", 11, false, false);
        expectFont(g->Label3, "Britannic Bold", 14, false, true);
        expectFont(g->Label4, "Britannic Bold", 10, false, true);
    }
    if (isMissing("Arial"))
    {
        for (QLabel* c : g->itemdesc)
            expectFont(c, "System", 7, false, false);
    }
    else if (!allPresent)
    {
        EXPECT_EQ(g->itemdesc[0]->font(), designArial);
    }
    if (isMissing("Bookman Old Style"))
    {
        expectFont(g->Label1, "System", 16, true, false);
    }
    else if (!allPresent)
    {
        EXPECT_EQ(g->Label1->font(), designBookman);
    }
    if (isMissing("Britannic Bold"))
    {
        expectFont(g->Label2, "System", 11, false, false);
        expectFont(g->Label3, "System", 14, false, true);
        expectFont(g->Label4, "System", 10, false, true);
    }
    else if (!allPresent)
    {
        EXPECT_EQ(g->Label3->font(), designBritannic);
    }

    // After printing all four captions are purple on the screen, and the buttons are back.
    for (QLabel* l : {g->Label1, g->Label2, g->Label3, g->Label4})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(128, 0, 128)) << l->objectName().toStdString();
    EXPECT_TRUE(g->okbutton->isVisible());
    EXPECT_TRUE(g->printmebutton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Installed, FontCheck,
    ::testing::Values(
        FontCase{"AllThreePresent", {"DejaVu Sans", "Arial", "Bookman Old Style", "Britannic Bold"}, {}, true},
        FontCase{"NoneOfThem", {"DejaVu Sans"}, {"Arial", "Bookman Old Style", "Britannic Bold"}, true},
        FontCase{"OnlyBritannicMissing", {"Arial", "Bookman Old Style"}, {"Britannic Bold"}, true},
        FontCase{
            "NamesCompareExactly", {"arial", "Arial Black", "Bookman Old Style", "Britannic Bold"}, {"Arial"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The print queues of a machine with a print scheduler, as in CI (dev.sh sets them up): the
// default, a cups-pdf queue that writes every job into $HOME/PDF, and PDF-rejects, which refuses
// every job.
bool schedulerRunning()
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    if (!p.waitForFinished(10000))
        return false;
    return QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("scheduler is running"));
}

bool queueExists(const QString& queue)
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString pdfOutputDir()
{
    return QDir::home().filePath(QStringLiteral("PDF"));
}

const QString rejectingQueue = QStringLiteral("PDF-rejects");

class PrintQueue : public ReportWindows
{
protected:
    void SetUp() override
    {
        ReportWindows::SetUp();
        printer = defaultPrinterName();
        const char* missing = !schedulerRunning()            ? "no print scheduler is running"
                              : printer.isEmpty()            ? "the print scheduler has no default printer"
                              : !queueExists(rejectingQueue) ? "the print scheduler has no queue PDF-rejects"
                              : !havePdfTools() ? "pdftotext/pdfinfo/pdfimages (poppler-utils) not installed"
                                                : nullptr;
        if (missing == nullptr)
            return;
        if (qgetenv("CI") == "true" || !qEnvironmentVariableIsEmpty("TIERWRIGHT_REQUIRE_PRINTER"))
            FAIL() << "the printing tests must print here: " << missing;
        GTEST_SKIP() << missing;
    }

    // A line that tells this run's page from pages that other runs print at the same time, put
    // in the first identification field.
    QString identify(const char* what)
    {
        const QString token = QStringLiteral("%1 %2-%3")
                                  .arg(QLatin1String(what))
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(QDateTime::currentMSecsSinceEpoch());
        idField(*w, 0)->setText(token);
        return token;
    }

    // Print Me of the window; then the PDF the queue writes, the one whose text has the token.
    QString printAndWait(ReportForm& form, const QString& token)
    {
        QDir out(pdfOutputDir());
        const QStringList before = out.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        click(form.printmebutton);
        waitForPrintAnswer(form);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
        EXPECT_TRUE(form.okbutton->isVisible());
        EXPECT_TRUE(form.printmebutton->isVisible());
        // The queue writes the job into the output folder a moment later; a file still being
        // written does not read yet, so look again until one new file reads with the token.
        for (int i = 0; i < 300; ++i)
        {
            QTest::qWait(200);
            out.refresh();
            for (const QString& name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files))
                if (!before.contains(name) && pdfText(out.filePath(name)).contains(token))
                    return out.filePath(name);
        }
        ADD_FAILURE() << "no PDF with \"" << token.toStdString() << "\" arrived in " << out.path().toStdString()
                      << " from printer " << printer.toStdString();
        return {};
    }

    QString printer;
};

TEST_F(PrintQueue, PrintMePutsTheItemReportOnTheDefaultPrinter)
{
    const QString token = identify("Print check");
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 0);
    add(SwitchBox, 1);
    reportRack();
    const QString arrived = printAndWait(*part<ItemReportForm>(*w, "ItemReportForm"), token);
    ASSERT_FALSE(arrived.isEmpty());
    const QString text = pdfText(arrived);
    EXPECT_EQ(pdfPages(arrived), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Kelvane Rack Item Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Corsant XP4 166-512")));
    EXPECT_TRUE(text.contains(QStringLiteral("8-Port Switch Box")));
    EXPECT_TRUE(text.contains(QStringLiteral("Totals")));
    EXPECT_FALSE(text.contains(QStringLiteral("Print Me")));
    if (!HasFailure())
        QFile::remove(arrived); // a failed run leaves the page for a look
}

// A printed graphical report keeps its pictures fine and lossless through the print system.
TEST_F(PrintQueue, PrintMePutsTheGraphicalReportOnTheDefaultPrinter)
{
    const QString token = identify("Picture check");
    click(control<QRadioButton>(*w, "Rack24"));
    add(Server, 0);
    add(SwitchBox, 1);
    reportRack();
    hooks().fontFamilies = [] { return QStringList{"Arial", "Bookman Old Style", "Britannic Bold"}; };
    const QString arrived = printAndWait(*part<GrForm>(*w, "grForm"), token);
    ASSERT_FALSE(arrived.isEmpty());
    const QString text = pdfText(arrived).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Kelvane Graphical Report"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Corsant XP4 166-512")));
    const std::vector<PdfImage> images = pdfImages(arrived);
    EXPECT_GE(images.size(), 3u); // the rack and its two items
    for (const PdfImage& image : images)
    {
        EXPECT_NE(image.encoding, "jpeg");
        EXPECT_GE(image.xPpi, 300);
        EXPECT_GE(image.yPpi, 300);
    }
    if (!HasFailure())
        QFile::remove(arrived);
}

// A job the print system does not take is not printed: the box gives the print system's reason,
// and no file is offered in its place.
struct RefusalCase
{
    const char* name;
    QString queue;
    std::string reason;
};

class RefusedJob : public PrintQueue, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusedJob, IsReportedWithThePrintSystemsReason)
{
    reportRack();
    const QString queue = GetParam().queue;
    hooks().defaultPrinter = [queue] { return queue; };
    hooks().pdfFile = [](QWidget*) -> QString
    {
        ADD_FAILURE() << "no file is asked for";
        return {};
    };
    MessageReportForm* message = part<MessageReportForm>(*w, "MessageReportForm");
    click(message->printmebutton);
    waitForPrintAnswer(*message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The report could not be printed on the printer \"" + queue.toStdString() +
                                 "\".\n\nThe print system gave this reason: " + GetParam().reason);
    EXPECT_EQ(boxes[0].title, "Kelvane Tierwright");
    EXPECT_EQ(boxes[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(boxes[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(message->okbutton->isVisible());
    EXPECT_TRUE(message->printmebutton->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Queue, RefusedJob,
                         ::testing::Values(RefusalCase{"Rejecting", rejectingQueue,
                                                       "Destination \"PDF-rejects\" is not accepting jobs."},
                                           RefusalCase{"Missing", QStringLiteral("No Such Printer"),
                                                       "The printer or class does not exist."}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
