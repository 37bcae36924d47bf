// The frames the program's style draws itself: what a user sees of a text field and a group box.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <gtest/gtest.h>

#include <memory>

namespace
{
QColor windowColour()
{
    return QApplication::palette().window().color();
}

// The program draws these frames itself only over the toolkit's own style.
class FormStyleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
        if (style == nullptr || style->baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            GTEST_SKIP() << "another platform style draws the frames";
    }
};

// A one-pixel outline round the whole control, its corner pixels left out.
void expectOutlineWithoutCorners(const QImage& shot, const QColor& outline)
{
    const int midX = shot.width() / 2;
    const int midY = shot.height() / 2;
    EXPECT_EQ(shot.pixel(midX, 0), outline.rgb());
    EXPECT_EQ(shot.pixel(midX, shot.height() - 1), outline.rgb());
    EXPECT_EQ(shot.pixel(0, midY), outline.rgb());
    EXPECT_EQ(shot.pixel(shot.width() - 1, midY), outline.rgb());
    EXPECT_NE(shot.pixel(0, 0), outline.rgb()) << "the corner pixel is left out";
}

TEST_F(FormStyleTest, UnfocusedFieldHasAGreyOutlineRoundedCornersAndAWhiteInside)
{
    QLineEdit field;
    field.resize(60, 19);
    const QImage shot = field.grab().toImage();
    const QColor outline = windowColour().darker(140);
    expectOutlineWithoutCorners(shot, outline);
    EXPECT_NE(shot.pixel(59, 18), outline.rgb());
    EXPECT_EQ(shot.pixel(30, 10), QColor(Qt::white).rgb());
    // The top edge's shadow: a shade darker than the inside, lighter than the outline.
    const int shadow = qGray(shot.pixel(30, 1));
    EXPECT_LT(shadow, 255);
    EXPECT_GT(shadow, qGray(outline.rgb()));
}

TEST_F(FormStyleTest, FocusedFieldKeepsThePlatformHighlight)
{
    auto window = std::make_unique<QWidget>();
    window->resize(100, 40);
    auto* field = new QLineEdit(window.get());
    field->setGeometry(10, 10, 60, 19);
    window->show();
    window->activateWindow();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    const QImage shot = field->grab().toImage();
    EXPECT_NE(shot.pixel(30, 0), windowColour().darker(140).rgb()) << "a focused field shows its focus outline";
}

// As on a form, the caption sits on the top border, a few pixels in from the corner, and breaks it.
TEST_F(FormStyleTest, GroupBoxCaptionSitsOnItsTopBorder)
{
    QGroupBox box(QStringLiteral("Rack Totals"));
    box.resize(140, 90);
    const QImage shot = box.grab().toImage();
    const QRect caption = box.fontMetrics().boundingRect(box.title());
    const int top = (caption.height() + 1) / 2; // the middle of the caption's line
    const QColor frame = windowColour().darker(111);
    EXPECT_EQ(shot.pixel(130, top), frame.rgb()) << "the top border, right of the caption";
    EXPECT_EQ(shot.pixel(2, top), frame.rgb()) << "the top border, left of the caption";
    EXPECT_NE(shot.pixel(6, top), frame.rgb()) << "the caption breaks the border";
    EXPECT_EQ(shot.pixel(70, 89), frame.rgb());
    EXPECT_EQ(shot.pixel(0, 50), frame.rgb());
    EXPECT_EQ(shot.pixel(139, 50), frame.rgb());
    EXPECT_EQ(shot.pixel(70, 50), windowColour().darker(101).rgb()) << "inside, a shade darker than the window";
    EXPECT_EQ(shot.pixel(130, top - 1), windowColour().rgb()) << "above the border, the window";
    // The letters stand above and below the border.
    int firstDark = -1, lastDark = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 6; x < 6 + caption.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
            {
                if (firstDark < 0)
                    firstDark = y;
                lastDark = y;
            }
    EXPECT_GE(firstDark, 0);
    EXPECT_LT(firstDark, top);
    EXPECT_GT(lastDark, top);
}

TEST_F(FormStyleTest, ButtonAtRestHasAnOutlineAndAFaceLightestAtTheTop)
{
    QPushButton button;
    button.resize(89, 17);
    const QImage shot = button.grab().toImage();
    const QColor outline = windowColour().darker(140);
    expectOutlineWithoutCorners(shot, outline);
    EXPECT_GT(qGray(shot.pixel(44, 2)), qGray(shot.pixel(44, 14))) << "the face darkens downwards";
    EXPECT_GT(qGray(shot.pixel(44, 14)), qGray(outline.rgb()));
}

TEST_F(FormStyleTest, PressedButtonLooksPressed)
{
    QPushButton button;
    button.resize(89, 17);
    const QImage atRest = button.grab().toImage();
    button.setDown(true);
    const QImage pressed = button.grab().toImage();
    EXPECT_LT(qGray(pressed.pixel(44, 3)), qGray(atRest.pixel(44, 3)));
}
} // namespace
