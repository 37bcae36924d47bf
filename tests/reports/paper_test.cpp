// Printed and exported reports are paper under any colour scheme of the desktop: dark text on
// white, also when the windows show light text on dark grey.
#include "reports/printing.h"
#include "reports/reportcommands.h"
#include "reports/reportwindows.h"
#include "tests/colour_scheme.h"
#include "tests/gui_fixture.h"
#include "ui/exports.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The resolution at which a printed page shows one pixel per pixel of its window.
constexpr int windowDpi = 96;

// The planned rack's reports, written under a dark colour scheme.
class OnPaper : public MainWindowTest
{
protected:
    void SetUp() override
    {
        dark.emplace(darkPalette());
        MainWindowTest::SetUp();
        hooks().clock = [] { return ReportClock{"12-22-2026", "14:05:09"}; };
        hooks().fontFamilies = [] { return QStringList{"Arial", "Bookman Old Style", "Britannic Bold"}; };
        instantMoveOn();
        click(control<QRadioButton>(*w, "Rack44"));
        for (int t : {Server, Ups, Filler})
            add(t);
        idField(*w, 0)->setText(QStringLiteral("Customer 4711"));
        action(*w, "ReportRack")->trigger();
    }

    void TearDown() override
    {
        MainWindowTest::TearDown();
        dark.reset();
    }

    // Print Me of the window without a printer, the page saved as a PDF file and drawn again, as
    // a printer would, at windowDpi; a null image when the tools are missing or the print failed.
    QImage printedPage(ReportForm& form, const QTemporaryDir& dir)
    {
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        hooks().defaultPrinter = [] { return QString(); };
        hooks().pdfFile = [pdf](QWidget*) { return pdf; };
        answers = {MessageAnswer::Yes};
        click(form.printmebutton);
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(windowDpi), QStringLiteral("-singlefile"),
                 QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        return QImage(dir.filePath(QStringLiteral("page.png")));
    }

    // Where a control of the window's page lies on the printed page.
    static QRect onPaper(QWidget* control, const QRect& area)
    {
        const int margin = int(std::lround(pageMarginMillimetres / 25.4 * windowDpi));
        return area.translated(control->mapTo(control->window(), QPoint()) + QPoint(margin, margin));
    }

    std::optional<ApplicationPalette> dark;
};

void expectDarkOnWhite(const QImage& page, const QRect& area, const char* what)
{
    const TextContrast text = measureText(page, area);
    EXPECT_EQ(QColor(text.ground).name().toStdString(), "#ffffff") << what;
    EXPECT_LT(wcagLuminance(text.ink), 0.2) << what << ": " << QColor(text.ink).name().toStdString();
    EXPECT_GE(text.ratio, leastTextContrast) << what;
}

struct PaperCase
{
    const char* name;
    ReportForm* (*window)(QWidget& main);
};

class PrintedOnPaper : public OnPaper, public ::testing::WithParamInterface<PaperCase>
{
};

TEST_P(PrintedOnPaper, IsDarkTextOnWhite)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    ReportForm* form = GetParam().window(*w);
    ASSERT_NE(form, nullptr);
    // The window itself follows the desktop: light text on dark grey.
    ASSERT_TRUE(darkGround(form->grab().toImage().pixel(2, form->height() - 2)));
    QTemporaryDir dir;
    const QImage page = printedPage(*form, dir);
    ASSERT_FALSE(page.isNull());
    // The whole of the window's page is white behind its text; the text lines are dark.
    const QRect printed = onPaper(form->page, form->page->rect()).adjusted(2, 2, -2, -2);
    EXPECT_EQ(QColor(measureText(page, printed).ground).name().toStdString(), "#ffffff");
    const int lines = int(form->surface->lines().size());
    expectDarkOnWhite(
        page, onPaper(form->surface, QRect(0, 0, form->okbutton->x(), int(lines * form->surface->lineHeight()))),
        "report text");
    if (auto* g = qobject_cast<GrForm*>(form))
    {
        for (QLabel* caption : {g->Label1, g->Label2, g->Label3, g->Label4, g->itemdesc[0]})
            expectDarkOnWhite(page, onPaper(caption, caption->rect()), caption->objectName().toLatin1().constData());
    }
    // On the screen the window shows the desktop's colours again.
    EXPECT_EQ(form->page->palette().color(QPalette::Window), form->palette().color(QPalette::Window));
    EXPECT_TRUE(darkGround(form->grab().toImage().pixel(2, form->height() - 2)));
    dir.setAutoRemove(!HasFailure());
}

INSTANTIATE_TEST_SUITE_P(
    Report, PrintedOnPaper,
    ::testing::Values(
        PaperCase{"ItemReport", [](QWidget& m) -> ReportForm* { return part<ItemReportForm>(m, "ItemReportForm"); }},
        PaperCase{"MessageReport",
                  [](QWidget& m) -> ReportForm* { return part<MessageReportForm>(m, "MessageReportForm"); }},
        PaperCase{"GraphicalReport", [](QWidget& m) -> ReportForm* { return part<GrForm>(m, "grForm"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The graphical report's picture as SVG gives its texts the colours they have on paper.
TEST_F(OnPaper, SvgCaptionsAreDarkOnWhite)
{
    const QString svg = QString::fromUtf8(graphReportSvg(*part<GrForm>(*w, "grForm")));
    const QRegularExpression textFill(QStringLiteral("<text[^>]* fill=\"(#[0-9a-fA-F]{6})\""));
    int texts = 0;
    for (const QRegularExpressionMatch& m : textFill.globalMatch(svg))
    {
        ++texts;
        const QColor fill(m.captured(1));
        EXPECT_GE(wcagContrast(fill.rgb(), QColor(Qt::white).rgb()), leastTextContrast) << fill.name().toStdString();
    }
    // The header (an identification field, the title, the date and the separator), the four fixed
    // captions and one per item.
    EXPECT_EQ(texts, 4 + 4 + 3);
}
} // namespace
