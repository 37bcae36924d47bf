// The set-up the desktop program makes before its first window (gui_main.cpp makes it for every
// GUI test).
#include "ui/application.h"
#include "ui/fonts.h"
#include "ui/pictures.h"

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
} // namespace
