// The set-up the desktop program makes before its first window (gui_main.cpp makes it for every
// GUI test).
#include "kit/application.h"
#include "kit/fonts.h"
#include "kit/pictures.h"

#include "core/catalog/numbers.h"
#include "tests/packaging/runprogram.h"
#include "tests/scoped_locale.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace
{
// Every widget without a font of its own shows the forms' regular face, and a letter that face
// lacks still comes from another installed face.
TEST(PrepareApplication, DefaultFontIsTheFormFontWithItsFallbacks)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(font, formFont(false));
    EXPECT_FALSE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    EXPECT_FALSE(font.styleStrategy() & QFont::NoFontMerging);
    EXPECT_GE(font.families().size(), 2);
}

// The widgets are drawn by the platform's style as it is.
TEST(PrepareApplication, KeepsThePlatformStyle)
{
    const QStringList keys = QStyleFactory::keys();
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_TRUE(keys.contains(QApplication::style()->name(), Qt::CaseInsensitive))
        << QApplication::style()->name().toStdString();
}

TEST(PrepareApplication, EveryWindowHasTheIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : appIconSizes)
        EXPECT_EQ(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawAppIcon(size))
            << size;
    EXPECT_EQ(QApplication::applicationName(), "Tierwright");
}

// The windows write the numbers of the user's locale, as the report tool does: started under a
// German locale, this test program (set up as the desktop program is) writes German separators.
TEST(ApplicationLocale, ComesFromTheEnvironment)
{
    if (const char* expected = std::getenv("TIERWRIGHT_EXPECTED_WEIGHT"))
    {
        // The run started below.
        EXPECT_EQ(fixedTwo(81 / 2.2), expected);
        EXPECT_EQ(groupedNumber(4713), std::getenv("TIERWRIGHT_EXPECTED_HEAT"));
        return;
    }
    ENTER_LOCALE(probe, "de_DE.UTF-8");
    const RunResult run = runProgram({"/proc/self/exe", "--gtest_filter=ApplicationLocale.ComesFromTheEnvironment"},
                                     {"LC_ALL=de_DE.UTF-8", "TIERWRIGHT_EXPECTED_WEIGHT=36,82",
                                      "TIERWRIGHT_EXPECTED_HEAT=4.713", "QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}
} // namespace
