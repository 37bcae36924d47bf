// The icon theme files that the build generates: each PNG is the program's own application icon
// at that size, and the SVG shows the same design (rendered by librsvg, as desktops do).

#include "kit/pictures.h"
#include "layout.h"
#include "runprogram.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{

const fs::path iconTheme = fs::path(TIERWRIGHT_ICON_DIR);

// Root mean square difference of two images of one size, over the four channels, 0 to 1.
double rmsDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
        {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            for (int shift : {0, 8, 16, 24})
            {
                const double d = int((p >> shift) & 0xff) - int((q >> shift) & 0xff);
                sum += d * d;
            }
        }
    return std::sqrt(sum / (4.0 * x.width() * x.height())) / 255.0;
}

class ThemeIcon : public ::testing::TestWithParam<int>
{
};

TEST_P(ThemeIcon, PngIsTheProgramsIconAtThatSize)
{
    const int size = GetParam();
    const QImage png(
        QString::fromStdString((iconTheme / fs::path(iconPath(size)).lexically_relative("share/icons")).string()));
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(png.size(), QSize(size, size));
    EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32), drawAppIcon(size).convertToFormat(QImage::Format_ARGB32));
}

TEST_P(ThemeIcon, SvgShowsTheSameDesign)
{
    const int size = GetParam();
    const fs::path svg = iconTheme / fs::path(svgIconPath).lexically_relative("share/icons");
    const fs::path dir = makeTempFolder("tierwright-svg");
    const fs::path rendered = dir / "rendered.png";
    const std::string px = std::to_string(size);
    const RunResult run = runProgram({"rsvg-convert", "-w", px, "-h", px, "-o", rendered.string(), svg.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage image(QString::fromStdString(rendered.string()));
    fs::remove_all(dir);
    ASSERT_EQ(image.size(), QSize(size, size));
    // The two renderers smooth edges a little differently, most visibly at 16 pixels (there about
    // 0.055, elsewhere below 0.035). One component moved by a few grid units gives 0.065 and more;
    // a wrong colour or a missing part far more.
    const double tolerance = size == 16 ? 0.07 : 0.045;
    EXPECT_LT(rmsDifference(image, drawAppIcon(size)), tolerance);
}

INSTANTIATE_TEST_SUITE_P(Hicolor, ThemeIcon, ::testing::ValuesIn(iconSizes),
                         [](const ::testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

} // namespace
