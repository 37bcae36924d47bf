#include "tests/gui_fixture.h"

#include "catalog/browser.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

using Browser = MainWindowTest;

TEST_F(Browser, MonitorAlcoveHasOneModel)
{
    click(w->Itempool[MonitorAlcove]);
    EXPECT_EQ(rack().selectedPoolType, MonitorAlcove);
    EXPECT_EQ(w->SubItemPic->pixmap().cacheKey(), w->BulbOffPic->pixmap().cacheKey());
    EXPECT_FALSE(w->MoreScrollLeft->isEnabled());
    EXPECT_FALSE(w->MoreScrollRight->isEnabled());
    EXPECT_EQ(w->ItemText->text(), "Monitor Alcove");
    EXPECT_EQ(w->PNText->text(), "29730502");
    EXPECT_EQ(w->DescText->toPlainText(),
              "This item holds a 15\" or smaller monitor.  This item does NOT include a monitor.");
    EXPECT_EQ(w->ItemNoText->text(), "1");
    EXPECT_EQ(w->AmpsText->text(), " 0 A@120V");
    EXPECT_EQ(w->BtusText->text(), " BTU/hr");
    EXPECT_EQ(w->HeightText->text(), " 8U");
    EXPECT_EQ(w->WidthText->text(), " 19\"");
    EXPECT_EQ(w->WeightText->text(), " 25lbs");
    EXPECT_EQ(w->Itempool[MonitorAlcove]->twipHeight(), 720);
}

TEST_F(Browser, OnlyTheClickedPictureKeepsItsBorder)
{
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_TRUE(w->Itempool[t]->hasBorder()) << "type " << t;
    click(w->Itempool[Ups]);
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_EQ(w->Itempool[t]->hasBorder(), t == Ups) << "type " << t;
    click(w->Itempool[Filler]);
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_EQ(w->Itempool[t]->hasBorder(), t == Filler) << "type " << t;
}

TEST_F(Browser, TypeWithModelsLightsTheBulb)
{
    click(w->Itempool[MonitorAlcove]);
    click(w->Itempool[Server]);
    EXPECT_EQ(w->SubItemPic->pixmap().cacheKey(), w->BulbOnPic->pixmap().cacheKey());
    EXPECT_TRUE(w->MoreScrollLeft->isEnabled());
    EXPECT_TRUE(w->MoreScrollRight->isEnabled());
}

TEST_F(Browser, ServersWrapAroundBothWays)
{
    click(w->Itempool[Server]);
    for (int i = 0; i < 8; ++i)
        click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemNoText->text(), "9");
    EXPECT_EQ(w->ItemText->text(), "Corsant XS 166-2");
    click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemNoText->text(), "1");
    EXPECT_EQ(w->ItemText->text(), "Corsant XP4 166-512");
    click(w->MoreScrollLeft);
    EXPECT_EQ(w->ItemNoText->text(), "9");
    EXPECT_EQ(shownSubItem(program().catalog, Server), 8);
}

TEST_F(Browser, ServerPictureChangesWithTheLine)
{
    click(w->Itempool[Server]);
    click(w->MoreScrollRight);
    click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemNoText->text(), "3");
    EXPECT_EQ(w->Itempool[Server]->pixmap().cacheKey(), w->cpu2->pixmap().cacheKey());
    click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemNoText->text(), "4");
    EXPECT_EQ(w->Itempool[Server]->pixmap().cacheKey(), w->cpu1->pixmap().cacheKey());
    EXPECT_EQ(w->Itempool[Server]->twipHeight(), 720);
    click(w->MoreScrollLeft);
    EXPECT_EQ(w->Itempool[Server]->pixmap().cacheKey(), w->cpu2->pixmap().cacheKey());
}

TEST_F(Browser, PoolPictureHeightsFollowTheModel)
{
    EXPECT_EQ(w->Itempool[StorageDrawer]->twipHeight(), 630); // start-up: no adjustment yet
    click(w->Itempool[StorageDrawer]);
    EXPECT_EQ(w->Itempool[StorageDrawer]->twipHeight(), 610);
    EXPECT_EQ(w->Itempool[StorageDrawer]->pixmap().cacheKey(), w->qhs2->pixmap().cacheKey());
    click(w->MoreScrollRight);
    EXPECT_EQ(w->Itempool[StorageDrawer]->twipHeight(), 430);
    EXPECT_EQ(w->Itempool[StorageDrawer]->pixmap().cacheKey(), w->qhs1->pixmap().cacheKey());
    click(w->MoreScrollRight);
    EXPECT_EQ(w->Itempool[StorageDrawer]->twipHeight(), 430);
    EXPECT_EQ(w->Itempool[StorageDrawer]->pixmap().cacheKey(), w->msexp->pixmap().cacheKey());

    EXPECT_EQ(w->Itempool[SwitchBox]->twipHeight(), 90);
    click(w->Itempool[SwitchBox]);
    EXPECT_EQ(w->Itempool[SwitchBox]->twipHeight(), 120);

    click(w->Itempool[Ups]);
    click(w->MoreScrollRight);
    click(w->MoreScrollRight);
    EXPECT_EQ(w->Itempool[Ups]->pixmap().cacheKey(), w->ups3u->pixmap().cacheKey());
    EXPECT_EQ(w->Itempool[Ups]->twipHeight(), 270);
}

TEST_F(Browser, EachTypeKeepsItsModelOnShow)
{
    click(w->Itempool[Ups]);
    click(w->MoreScrollRight);
    click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemNoText->text(), "3");
    click(w->Itempool[Server]);
    EXPECT_EQ(w->ItemNoText->text(), "1");
    click(w->Itempool[Ups]);
    EXPECT_EQ(w->ItemNoText->text(), "3");
    EXPECT_EQ(w->ItemText->text(), "Ampvault UPS 1400 (120V)");
}

TEST_F(Browser, ArrowBeforeAnyClickStepsTheServers)
{
    click(w->MoreScrollRight);
    EXPECT_EQ(w->ItemText->text(), "Corsant XP4 200-256");
    EXPECT_EQ(w->ItemNoText->text(), "2");
    EXPECT_EQ(shownSubItem(program().catalog, Server), 1);
}

TEST_F(Browser, ArrowsOfATypeWithOneModelStayOnIt)
{
    click(w->Itempool[DatDrawer]);
    MoreScrollRight_Click(*w);
    EXPECT_EQ(w->ItemNoText->text(), "1");
    MoreScrollLeft_Click(*w);
    EXPECT_EQ(w->ItemNoText->text(), "1");
    EXPECT_EQ(w->ItemText->text(), "DAT Storage Drawer");
}

TEST_F(Browser, MetricAnd240VInThePanel)
{
    click(w->Itempool[SwitchBox]);
    w->curr120->trigger();
    EXPECT_EQ(w->AmpsText->text(), " .5 A@240V");
    w->metric->trigger();
    EXPECT_EQ(w->WeightText->text(), "5.45kg");
    EXPECT_EQ(w->WidthText->text(), "48.26cm");
    click(w->Itempool[Filler]);
    EXPECT_EQ(w->WeightText->text(), "4.55kg");
    click(w->Itempool[Server]);
    click(w->MoreScrollRight);
    click(w->MoreScrollRight);
    click(w->MoreScrollRight);
    EXPECT_EQ(w->AmpsText->text(), " 2.5 A@240V");
    EXPECT_EQ(w->WeightText->text(), "36.82kg");
    EXPECT_EQ(w->BtusText->text(), "2,046 BTU/hr");
}

TEST_F(Browser, OptionToggleBeforeAnyClickShowsTheFirstType)
{
    w->metric->trigger();
    EXPECT_EQ(w->ItemText->text(), "Corsant XP4 166-512");
    EXPECT_EQ(w->WeightText->text(), "36.82kg");
    EXPECT_EQ(w->Itempool[Server]->twipHeight(), 720);
    EXPECT_EQ(w->Itempool[Server]->pixmap().cacheKey(), w->cpu2->pixmap().cacheKey());
    for (int t = 0; t < usedItemTypes; ++t)
        EXPECT_TRUE(w->Itempool[t]->hasBorder()) << "type " << t;
    EXPECT_TRUE(w->SubItemPic->pixmap().isNull());
    EXPECT_TRUE(w->MoreScrollLeft->isEnabled());
    EXPECT_TRUE(w->MoreScrollRight->isEnabled());
}

namespace
{
// Whether the whole text of the description field can be read without scrolling: the end of the
// text lies inside the field while it shows its first line.
bool wholeTextVisible(QPlainTextEdit* field)
{
    QTextCursor end(field->document());
    end.movePosition(QTextCursor::End);
    return field->cursorRect(end).bottom() < field->viewport()->height();
}

void showText(QPlainTextEdit* field, const QString& text)
{
    field->setPlainText(text);
    QApplication::processEvents();
}
} // namespace

// The description field offers a scroll bar only to a text that runs past its bottom.
TEST_F(Browser, DescriptionShowsAScrollBarOnlyForATextThatDoesNotFit)
{
    QScrollBar* bar = w->DescText->verticalScrollBar();
    for (int t = 0; t < usedItemTypes; ++t)
        for (int s = 0; s < modelCount(program().catalog, t); ++s)
        {
            showModel(t, s);
            QApplication::processEvents();
            const bool fits = wholeTextVisible(w->DescText);
            EXPECT_EQ(bar->isVisible(), !fits) << w->ItemText->text().toStdString();
        }
    showModel(Server, 0);
    EXPECT_TRUE(wholeTextVisible(w->DescText));
    EXPECT_FALSE(bar->isVisible()) << "the server's description fits";

    const QString serverText = w->DescText->toPlainText();
    showText(w->DescText, serverText + QStringLiteral(" ") + serverText);
    EXPECT_FALSE(wholeTextVisible(w->DescText));
    EXPECT_TRUE(bar->isVisible()) << "a text twice as long does not fit";
    showText(w->DescText, serverText);
    EXPECT_FALSE(bar->isVisible()) << "the bar goes again with a text that fits";
}
