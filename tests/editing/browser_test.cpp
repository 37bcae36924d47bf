/*
 * Drives the model browser through the main window: clicks on pool pictures, arrow buttons and
 * menu actions go in, and the panel's text fields, pictures, borders and heights are read back. A
 * click selects a type, the arrows step through that type's models, and the catalog remembers
 * which model each type shows. The panel counts models from 1, while shownSubItem counts from 0.
 * Several tests act before any click, because the window's starting state differs from the state
 * after a selection.
 */
#include "tests/gui_fixture.h"

#include "catalog/browser.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

using Browser = MainWindowTest;

TEST_F(Browser, MonitorAlcoveHasOneModel)
{
    click(pool(*w, MonitorAlcove));
    EXPECT_EQ(rack().selectedPoolType, MonitorAlcove);
    // Copies of one pixmap share a cache key, so equal keys show that the panel displays the bulb
    // picture itself, without comparing pixels.
    EXPECT_EQ(control<PictureBox>(*w, "SubItemPic")->pixmap().cacheKey(),
              control<PictureBox>(*w, "BulbOffPic")->pixmap().cacheKey());
    EXPECT_FALSE(control<QPushButton>(*w, "MoreScrollLeft")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(*w, "MoreScrollRight")->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Monitor Alcove");
    EXPECT_EQ(control<QLineEdit>(*w, "PNText")->text(), "29730502");
    EXPECT_EQ(control<QPlainTextEdit>(*w, "DescText")->toPlainText(),
              "This item holds a 15\" or smaller monitor.  This item does NOT include a monitor.");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(*w, "AmpsText")->text(), " 0 A@120V");
    // The alcove has no heat figure, and the field then shows the unit alone, unlike the amps
    // field, which prints a 0.
    EXPECT_EQ(control<QLineEdit>(*w, "BtusText")->text(), " BTU/hr");
    EXPECT_EQ(control<QLineEdit>(*w, "HeightText")->text(), " 8U");
    EXPECT_EQ(control<QLineEdit>(*w, "WidthText")->text(), " 19\"");
    EXPECT_EQ(control<QLineEdit>(*w, "WeightText")->text(), " 25lbs");
    EXPECT_EQ(pool(*w, MonitorAlcove)->twipHeight(), 720);
}

// Every picture starts with a border, and the first click removes all but one. The second click
// shows that the border moves: Ups must lose it when Filler gains it, so all types are checked
// each time.
TEST_F(Browser, OnlyTheClickedPictureKeepsItsBorder)
{
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_TRUE(pool(*w, t)->hasBorder()) << "type " << t;
    click(pool(*w, Ups));
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_EQ(pool(*w, t)->hasBorder(), t == Ups) << "type " << t;
    click(pool(*w, Filler));
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_EQ(pool(*w, t)->hasBorder(), t == Filler) << "type " << t;
}

TEST_F(Browser, TypeWithModelsLightsTheBulb)
{
    // Starting from a type with a single model makes the bulb and both arrows change from off to
    // on, rather than merely being found on.
    click(pool(*w, MonitorAlcove));
    click(pool(*w, Server));
    EXPECT_EQ(control<PictureBox>(*w, "SubItemPic")->pixmap().cacheKey(),
              control<PictureBox>(*w, "BulbOnPic")->pixmap().cacheKey());
    EXPECT_TRUE(control<QPushButton>(*w, "MoreScrollLeft")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*w, "MoreScrollRight")->isEnabled());
}

TEST_F(Browser, ServersWrapAroundBothWays)
{
    click(pool(*w, Server));
    // Eight steps from model 1 reach model 9, the last one. One more step right wraps to 1, and a
    // step left from there wraps back to 9, which is index 8 in the catalog.
    for (int i = 0; i < 8; ++i)
        click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "9");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Corsant XS 166-2");
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Corsant XP4 166-512");
    click(control<QPushButton>(*w, "MoreScrollLeft"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "9");
    EXPECT_EQ(shownSubItem(program().catalog, Server), 8);
}

// Models 3 and 4 use different pictures of the same height, so the picture must be replaced on
// each step, and stepping back must restore the earlier one.
TEST_F(Browser, ServerPictureChangesWithTheLine)
{
    click(pool(*w, Server));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "3");
    EXPECT_EQ(pool(*w, Server)->pixmap().cacheKey(), control<PictureBox>(*w, "cpu2")->pixmap().cacheKey());
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "4");
    EXPECT_EQ(pool(*w, Server)->pixmap().cacheKey(), control<PictureBox>(*w, "cpu1")->pixmap().cacheKey());
    EXPECT_EQ(pool(*w, Server)->twipHeight(), 720);
    click(control<QPushButton>(*w, "MoreScrollLeft"));
    EXPECT_EQ(pool(*w, Server)->pixmap().cacheKey(), control<PictureBox>(*w, "cpu2")->pixmap().cacheKey());
}

TEST_F(Browser, PoolPictureHeightsFollowTheModel)
{
    EXPECT_EQ(pool(*w, StorageDrawer)->twipHeight(), 630); // start-up: no adjustment yet
    // The first click applies the model's own height, so the drawer shrinks from 630 to 610 twips
    // although its model has not changed.
    click(pool(*w, StorageDrawer));
    EXPECT_EQ(pool(*w, StorageDrawer)->twipHeight(), 610);
    EXPECT_EQ(pool(*w, StorageDrawer)->pixmap().cacheKey(), control<PictureBox>(*w, "qhs2")->pixmap().cacheKey());
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(pool(*w, StorageDrawer)->twipHeight(), 430);
    EXPECT_EQ(pool(*w, StorageDrawer)->pixmap().cacheKey(), control<PictureBox>(*w, "qhs1")->pixmap().cacheKey());
    // The second and third drawers are equally high, so only the picture key tells them apart.
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(pool(*w, StorageDrawer)->twipHeight(), 430);
    EXPECT_EQ(pool(*w, StorageDrawer)->pixmap().cacheKey(), control<PictureBox>(*w, "msexp")->pixmap().cacheKey());

    // The switch box still has its start-up height here, as clicks on another type leave it alone;
    // its own click takes it from 90 to 120.
    EXPECT_EQ(pool(*w, SwitchBox)->twipHeight(), 90);
    click(pool(*w, SwitchBox));
    EXPECT_EQ(pool(*w, SwitchBox)->twipHeight(), 120);

    click(pool(*w, Ups));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(pool(*w, Ups)->pixmap().cacheKey(), control<PictureBox>(*w, "ups3u")->pixmap().cacheKey());
    EXPECT_EQ(pool(*w, Ups)->twipHeight(), 270);
}

// The shown model is kept per type: Ups stays on its third model while Server is viewed at its
// first, and returning to Ups does not reset it.
TEST_F(Browser, EachTypeKeepsItsModelOnShow)
{
    click(pool(*w, Ups));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "3");
    click(pool(*w, Server));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "1");
    click(pool(*w, Ups));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "3");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Ampvault UPS 1400 (120V)");
}

// Without a selection the arrows act on type 0, the servers, so one step goes from index 0 to
// index 1.
TEST_F(Browser, ArrowBeforeAnyClickStepsTheServers)
{
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Corsant XP4 200-256");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "2");
    EXPECT_EQ(shownSubItem(program().catalog, Server), 1);
}

// The arrows are offered only where there are models to step through; their commands, run
// anyway, stay on the one model.
TEST_F(Browser, ArrowsOfATypeWithOneModelStayOnIt)
{
    click(pool(*w, DatDrawer));
    QAction* next = action(*w, "nextModel");
    QAction* previous = action(*w, "previousModel");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(previous->isEnabled());
    // A disabled QAction ignores trigger(), so both are enabled by hand to make the commands
    // really run. With one model, stepping either way wraps onto the same model.
    next->setEnabled(true);
    previous->setEnabled(true);
    next->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "1");
    previous->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), "1");
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "DAT Storage Drawer");
}

TEST_F(Browser, MetricAnd240VInThePanel)
{
    click(pool(*w, SwitchBox));
    // Triggering curr120 toggles away from the initial 120 V. The open panel must refresh at once,
    // without another click: the box's 1 A becomes .5 A, printed without a leading zero.
    action(*w, "curr120")->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "AmpsText")->text(), " .5 A@240V");
    action(*w, "metric")->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "WeightText")->text(), "5.45kg");
    EXPECT_EQ(control<QLineEdit>(*w, "WidthText")->text(), "48.26cm");
    // The units belong to the options, not to the type, so a newly clicked type must appear in
    // metric as well.
    click(pool(*w, Filler));
    EXPECT_EQ(control<QLineEdit>(*w, "WeightText")->text(), "4.55kg");
    click(pool(*w, Server));
    // Three steps reach index 3, the 5 A server, hence 2.5 A at 240 V. Heat stays in BTU/hr even
    // with metric on.
    click(control<QPushButton>(*w, "MoreScrollRight"));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(control<QLineEdit>(*w, "AmpsText")->text(), " 2.5 A@240V");
    EXPECT_EQ(control<QLineEdit>(*w, "WeightText")->text(), "36.82kg");
    EXPECT_EQ(control<QLineEdit>(*w, "BtusText")->text(), "2,046 BTU/hr");
}

// Toggling an option redraws the panel for type 0 but selects nothing: the text, arrows and pool
// picture are filled in, while every border stays and the bulb picture remains empty.
TEST_F(Browser, OptionToggleBeforeAnyClickShowsTheFirstType)
{
    action(*w, "metric")->trigger();
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), "Corsant XP4 166-512");
    EXPECT_EQ(control<QLineEdit>(*w, "WeightText")->text(), "36.82kg");
    EXPECT_EQ(pool(*w, Server)->twipHeight(), 720);
    EXPECT_EQ(pool(*w, Server)->pixmap().cacheKey(), control<PictureBox>(*w, "cpu2")->pixmap().cacheKey());
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_TRUE(pool(*w, t)->hasBorder()) << "type " << t;
    EXPECT_TRUE(control<PictureBox>(*w, "SubItemPic")->pixmap().isNull());
    EXPECT_TRUE(control<QPushButton>(*w, "MoreScrollLeft")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*w, "MoreScrollRight")->isEnabled());
}

namespace
{
// Whether the whole text of the description field can be read without scrolling: the end of the
// text lies inside the field while it shows its first line.
bool wholeTextVisible(QPlainTextEdit* field)
{
    // The cursor rectangle is given in viewport coordinates and shifts with scrolling, so the
    // comparison only holds while the field is scrolled to the top.
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    return field->cursorRect(end).bottom() < field->viewport()->height();
}

// Events are processed before returning so that the layout and the scroll bar have settled when
// the caller looks at them.
void showText(QPlainTextEdit* field, const QString& text)
{
    field->setPlainText(text);
    QApplication::processEvents();
}
} // namespace

// The description field offers a scroll bar only to a text that runs past its bottom.
TEST_F(Browser, DescriptionShowsAScrollBarOnlyForATextThatDoesNotFit)
{
    QScrollBar* bar = control<QPlainTextEdit>(*w, "DescText")->verticalScrollBar();
    // For each model the expected bar state is derived from the measured text, not from a fixed
    // list, so changed descriptions or fonts do not break the loop.
    for (int t = 0; t < usedItemTypes; ++t)
        for (int s = 0; s < modelCount(program().catalog, t); ++s)
        {
            showModel(t, s);
            QApplication::processEvents();
            const bool fits = wholeTextVisible(control<QPlainTextEdit>(*w, "DescText"));
            EXPECT_EQ(bar->isVisible(), !fits) << control<QLineEdit>(*w, "ItemText")->text().toStdString();
        }
    // The loop alone would also pass if every text fitted or none did. This fixed case pins both
    // outcomes: the server's text fits, and the same text doubled does not.
    showModel(Server, 0);
    EXPECT_TRUE(wholeTextVisible(control<QPlainTextEdit>(*w, "DescText")));
    EXPECT_FALSE(bar->isVisible()) << "the server's description fits";

    const QString serverText = control<QPlainTextEdit>(*w, "DescText")->toPlainText();
    showText(control<QPlainTextEdit>(*w, "DescText"), serverText + QStringLiteral(" ") + serverText);
    EXPECT_FALSE(wholeTextVisible(control<QPlainTextEdit>(*w, "DescText")));
    EXPECT_TRUE(bar->isVisible()) << "a text twice as long does not fit";
    // Going back to the short text checks that the bar is hidden again and does not stay once it
    // has been shown.
    showText(control<QPlainTextEdit>(*w, "DescText"), serverText);
    EXPECT_FALSE(bar->isVisible()) << "the bar goes again with a text that fits";
}
