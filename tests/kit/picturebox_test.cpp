// The picture control and the drawn pictures.
#include "kit/picturebox.h"
#include "kit/pictures.h"
#include "kit/twips.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// Drives the picture control with simulated mouse input, grabs what it paints, and checks the
// drawn pictures by size and colour. The fixture puts one control in a visible window and logs its
// signals by name in events, so a test that compares the whole log sees wrong order and surplus
// signals as well as missing ones. PictureBoxDrag reuses the fixture and adds the drag signal to
// the same log. The picture and icon suites need no control: they draw directly and run once per
// table row or size.
class PictureBoxTest : public ::testing::Test
{
protected:
    PictureBoxTest()
    {
        parent.resize(300, 300);
        // The parent widget owns the box and deletes it when the fixture goes, so box stays a
        // plain pointer that nothing here deletes.
        box = new PictureBox(&parent);
        box->setTwips(150, 450, 1035, 720);
        parent.show();
        // The fatal ASSERT macros return from the enclosing function and do not compile in a
        // constructor; EXPECT records the failure and lets the test go on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
        QObject::connect(box, &PictureBox::clicked, [this] { events.push_back("clicked"); });
        QObject::connect(box, &PictureBox::doubleClicked, [this] { events.push_back("doubleClicked"); });
    }
    QWidget parent;
    PictureBox* box;
    std::vector<std::string> events;
};

TEST_F(PictureBoxTest, KeepsItsTwipsExactlyAndPlacesItselfInPixels)
{
    EXPECT_EQ(box->twipLeft(), 150);
    EXPECT_EQ(box->twipTop(), 450);
    EXPECT_EQ(box->twipWidth(), 1035);
    EXPECT_EQ(box->twipHeight(), 720);
    // The expected geometry comes from the shared conversion, so the test holds no rounding rule
    // of its own.
    EXPECT_EQ(box->geometry(), twipRect(150, 450, 1035, 720));

    // 610 and 6275 twips are no whole number of pixels; they read back unrounded.
    box->setTwipHeight(610);
    EXPECT_EQ(box->twipHeight(), 610);
    EXPECT_EQ(box->twipWidth(), 1035);
    EXPECT_EQ(box->twipTop(), 450);
    // A top of 3720 and a height of 610 put the bottom edge at 4330 twips. The move may change the
    // position alone: the height set above and the width of 1035 have to survive it.
    box->moveTwips(6275, 4330 - 610);
    EXPECT_EQ(box->twipLeft(), 6275);
    EXPECT_EQ(box->twipTop(), 3720);
    EXPECT_EQ(box->twipHeight(), 610);
    EXPECT_EQ(box->geometry(), twipRect(6275, 3720, 1035, 610));
    box->setTwipWidth(1020);
    EXPECT_EQ(box->twipWidth(), 1020);
    EXPECT_EQ(box->width(), toPixels(1020));
}

TEST_F(PictureBoxTest, AClickGivesOneClicked)
{
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
}

// The events go straight to the control here, while the next test goes through the window; both
// routes must give the same two signals in the same order.
TEST_F(PictureBoxTest, ADoubleClickGivesClickedThenDoubleClicked)
{
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "doubleClicked"}));
    // The control is ready for the next click at once.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "doubleClicked", "clicked"}));
}

TEST_F(PictureBoxTest, ADoubleClickFromTheWindowSystemGivesClickedThenDoubleClicked)
{
    // Through the window: press, release, press, double-click, release, as a real mouse gives them.
    const QPoint at = box->mapTo(&parent, box->rect().center());
    // The window receives these events and Qt looks up the control under the point, so the box's
    // centre has to be given in the parent's coordinates.
    QTest::mouseDClick(parent.windowHandle(), Qt::LeftButton, {}, at);
    // Delivers whatever is still queued before the log is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "doubleClicked"}));
}

TEST_F(PictureBoxTest, ReleasingOutsideIsNoClick)
{
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
    // The release still goes to the control that took the press, as it does for a real mouse, but
    // lies 20 pixels past its right edge. The position has to decide, not the mere arrival of a
    // release.
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() + 20, 5));
    EXPECT_TRUE(events.empty());
}

TEST_F(PictureBoxTest, TheRightButtonIsNoClick)
{
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_TRUE(events.empty());
}

// A new pixmap has undefined content until it is filled.
QPixmap solid(int w, int h, const QColor& c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

TEST_F(PictureBoxTest, ShowsThePictureUnscaledFromTheTopLeftClipped)
{
    box->setTwips(0, 0, toTwips(20), toTwips(10));
    // Ten pixels wider and four lower than the 20 by 10 control, so one grab shows both the
    // clipping and the uncovered background.
    QPixmap pic(30, 6);
    pic.fill(Qt::red);
    {
        // The inner scope ends the painter before the pixmap is handed on.
        QPainter p(&pic);
        // One blue pixel marks the picture's origin; a centred picture would have it at x = -5,
        // outside the control.
        p.fillRect(QRect(0, 0, 1, 1), Qt::blue);
    }
    box->setPixmap(pic);
    box->setBackground(Qt::white);
    const QImage shot = box->grab().toImage();
    // Asserted because the reads below use fixed coordinates up to (19, 9).
    ASSERT_EQ(shot.size(), QSize(20, 10));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(19, 5), QColor(Qt::red));   // clipped at the right, not shrunk
    EXPECT_EQ(shot.pixelColor(19, 6), QColor(Qt::white)); // not stretched down
    EXPECT_EQ(shot.pixelColor(0, 9), QColor(Qt::white));
}

TEST_F(PictureBoxTest, TheBorderIsOneLineAndThePictureSitsInsideIt)
{
    box->setTwips(0, 0, toTwips(20), toTwips(10));
    // Larger than the control in both directions, so a black pixel at the edge can only come from
    // the border.
    box->setPixmap(solid(40, 40, Qt::red));
    EXPECT_FALSE(box->hasBorder());
    EXPECT_EQ(box->grab().toImage().pixelColor(0, 0), QColor(Qt::red));

    box->setBorder(true);
    EXPECT_TRUE(box->hasBorder());
    QImage shot = box->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(19, 9), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(10, 0), QColor(Qt::black));
    // The control spans 0 to 19 and 0 to 9, which makes (1, 1) and (18, 8) the innermost corners:
    // a border two pixels thick would blacken them.
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(18, 8), QColor(Qt::red));

    box->setBorder(false);
    // A grab is a snapshot, so the changed border needs a new one.
    shot = box->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
}

// A picture given by name is drawn when first shown or asked for, and is then what the picture
// code draws; a pixmap or a clear set afterwards wins over it.
TEST_F(PictureBoxTest, NamedPictureIsShownAsDrawnAndGivesWayToLaterSettings)
{
    // Exactly the size of Cpu2, so the grab holds the whole picture and nothing else. Both sides
    // are converted to one format because images of different formats compare unequal.
    box->setTwips(0, 0, toTwips(68), toTwips(48));
    box->setPicture(Pic::Cpu2);
    const QImage drawn = picture(Pic::Cpu2).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(box->grab().toImage().convertToFormat(QImage::Format_ARGB32), drawn);
    EXPECT_EQ(box->pixmap().toImage().convertToFormat(QImage::Format_ARGB32), drawn);

    // Names a picture again and does not ask for it, so that the pixmap set next has to win over a
    // name not yet drawn.
    box->setPicture(Pic::Filler);
    box->setPixmap(solid(68, 48, Qt::red));
    EXPECT_EQ(box->pixmap().toImage().pixelColor(30, 20), QColor(Qt::red));

    // The same for clearing: if the name outlived clearPixmap, pixmap() would draw Filler instead
    // of being null.
    box->setPicture(Pic::Filler);
    box->clearPixmap();
    EXPECT_TRUE(box->pixmap().isNull());
}

TEST_F(PictureBoxTest, ClearedPictureShowsTheBackground)
{
    box->setTwips(0, 0, toTwips(8), toTwips(8));
    box->setBackground(Qt::green);
    box->setPixmap(solid(8, 8, Qt::red));
    box->clearPixmap();
    EXPECT_TRUE(box->pixmap().isNull());
    EXPECT_EQ(box->grab().toImage().pixelColor(4, 4), QColor(Qt::green));
}

// Every picture has its stated logical size at any device pixel ratio, and shows something.
struct PicRow
{
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    Pic pic;
    // In logical pixels, that is at a device pixel ratio of 1.
    int width, height;
};

class DrawnPicture : public ::testing::TestWithParam<PicRow>
{
};

// Counts distinct values with alpha included, so one colour at two opacities counts twice.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST_P(DrawnPicture, HasItsSizeAndStaysSharpAtTwiceTheResolution)
{
    const PicRow& row = GetParam();
    EXPECT_EQ(pictureSize(row.pic), QSize(row.width, row.height));
    const QPixmap normal = picture(row.pic, 1.0);
    EXPECT_EQ(normal.size(), QSize(row.width, row.height));
    const QPixmap sharp = picture(row.pic, 2.0);
    // size() counts device pixels: at ratio 2 a 68 by 48 picture has 136 by 96 of them, and the
    // device-independent size divides that back to 68 by 48.
    EXPECT_EQ(sharp.size(), QSize(row.width * 2, row.height * 2));
    EXPECT_EQ(sharp.deviceIndependentSize().toSize(), QSize(row.width, row.height));
    EXPECT_GE(colourCount(normal.toImage()), 3) << "a picture, not a plain area";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DrawnPicture,
    ::testing::Values(PicRow{"cpu2", Pic::Cpu2, 68, 48}, PicRow{"cpu1", Pic::Cpu1, 68, 48},
                      PicRow{"qhs2", Pic::Qhs2, 68, 42}, PicRow{"qhs1", Pic::Qhs1, 68, 30},
                      PicRow{"msexp", Pic::Msexp, 68, 30}, PicRow{"ups5u", Pic::Ups5u, 68, 30},
                      PicRow{"ups3u", Pic::Ups3u, 68, 18}, PicRow{"MonitorAlcove", Pic::MonitorAlcove, 68, 48},
                      PicRow{"KeyboardTray", Pic::KeyboardTray, 68, 6}, PicRow{"SwitchBox", Pic::SwitchBox, 68, 8},
                      PicRow{"DatDrawer", Pic::DatDrawer, 68, 18}, PicRow{"Filler", Pic::Filler, 68, 48},
                      PicRow{"BulbOn", Pic::BulbOn, 32, 32}, PicRow{"BulbOff", Pic::BulbOff, 32, 32},
                      PicRow{"Rack24", Pic::Rack24, 80, 160}, PicRow{"Rack44", Pic::Rack44, 79, 275},
                      PicRow{"ArrowLeft", Pic::ArrowLeft, 16, 16}, PicRow{"ArrowRight", Pic::ArrowRight, 16, 16},
                      PicRow{"AppIcon", Pic::AppIcon, 32, 32}, PicRow{"Logo", Pic::Logo, 306, 61},
                      PicRow{"MakerLogo", Pic::MakerLogo, 138, 64}),
    [](const ::testing::TestParamInfo<PicRow>& info) { return std::string(info.param.name); });

// Each pair shares one size in the table above, so the size test could not tell if one of the two
// were drawn in place of the other.
TEST(Pictures, TheTwoBulbsDiffer)
{
    EXPECT_NE(picture(Pic::BulbOn, 1.0).toImage(), picture(Pic::BulbOff, 1.0).toImage());
    EXPECT_NE(picture(Pic::ArrowLeft, 1.0).toImage(), picture(Pic::ArrowRight, 1.0).toImage());
}

class AppIconSize : public ::testing::TestWithParam<int>
{
};

TEST_P(AppIconSize, IsAYellowSquareWithRedArrows)
{
    const int size = GetParam();
    const QImage icon = drawAppIcon(size);
    ASSERT_EQ(icon.size(), QSize(size, size));
    // Yellow just inside the corner, and some red of the arrows.
    const QColor corner = icon.pixelColor(size * 4 / 32, size * 28 / 32);
    // The sample point scales from a grid of 32: (4, 28) at size 32, (2, 14) at 16, (32, 224) at
    // 256.
    EXPECT_GT(corner.red(), 200);
    EXPECT_GT(corner.green(), 200);
    EXPECT_LT(corner.blue(), 60);
    // Both loop conditions test the flag, so the search ends at the first red pixel.
    bool red = false;
    for (int y = 0; y < size && !red; ++y)
        for (int x = 0; x < size && !red; ++x)
        {
            const QColor c = icon.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(red);
}

INSTANTIATE_TEST_SUITE_P(Pictures, AppIconSize, ::testing::Values(16, 32, 48, 64, 128, 256));
} // namespace

// A press, a move with the button held, and a release there: a draggable picture starts a drag
// once the move reaches the platform's drag distance, and that press gives no click.
struct HeldMove
{
    const char* name;
    bool draggable;
    int extra; // pixels beyond the drag distance (negative: short of it)
    // The complete log expected after the release, in order.
    std::vector<std::string> events;
};

// Takes the parameter through WithParamInterface because PictureBoxTest already derives from Test;
// TestWithParam would bring in a second Test base.
class PictureBoxDrag : public PictureBoxTest, public ::testing::WithParamInterface<HeldMove>
{
};

TEST_P(PictureBoxDrag, StartsOnlyPastTheDragDistance)
{
    const HeldMove& c = GetParam();
    box->setDraggable(c.draggable);
    QObject::connect(box, &PictureBox::dragStarted, [this] { events.push_back("dragStarted"); });
    const QPoint from(5, 10);
    // The move is purely horizontal, so its length is exactly the platform's distance plus extra.
    const QPoint to = from + QPoint(QApplication::startDragDistance() + c.extra, 0);
    QTest::mousePress(box, Qt::LeftButton, {}, from);
    QTest::mouseMove(box, to);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    EXPECT_EQ(events, c.events);
}

// The rows with -1 and 0 sit on either side of the threshold: reaching the distance exactly
// already counts as a drag.
INSTANTIATE_TEST_SUITE_P(Rows, PictureBoxDrag,
                         ::testing::Values(HeldMove{"ShortOfTheDistanceIsAClick", true, -1, {"clicked"}},
                                           HeldMove{"AtTheDistanceADragStarts", true, 0, {"dragStarted"}},
                                           HeldMove{"FarAwayOneDragStarts", true, 20, {"dragStarted"}},
                                           HeldMove{"NotDraggableStaysAClick", false, 20, {"clicked"}}),
                         [](const auto& info) { return std::string(info.param.name); });
