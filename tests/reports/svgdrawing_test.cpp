// The SVG writer of the graphical report's picture: what it escapes, where it puts texts and
// images, and the area it draws.
#include "core/reports/svgdrawing.h"

#include <gtest/gtest.h>

namespace
{
TEST(SvgDrawing, TextIsEscapedAndCharactersXmlCannotHoldAreLeftOut)
{
    EXPECT_EQ(xmlEscaped("A&B <C> \"D\" 'E'"), "A&amp;B &lt;C&gt; &quot;D&quot; 'E'");
    EXPECT_EQ(xmlEscaped(std::string("a\0b\x01\x1f\tc\xc3\xa9", 9)), "ab\tc\xc3\xa9");
}

TEST(SvgDrawing, AreaEnclosesEveryImageAndTextWithItsMargin)
{
    SvgDrawing d;
    EXPECT_EQ(enclosingBox(d, 120), TwipBox{});
    d.images.push_back({{2370, 1740, 1215, 2505}, "a.png"});
    SvgText text;
    text.box = {120, 2880, 2145, 345};
    d.texts.push_back(text);
    text.box = {3680, 3600, 4500, 150};
    d.texts.push_back(text);
    EXPECT_EQ(enclosingBox(d, 120), (TwipBox{0, 1620, 8300, 2745}));
}

TEST(SvgDrawing, DocumentPlacesTextsOnTheirBaselineInTwipsAndSizesInPoints)
{
    SvgDrawing d;
    d.title = "T & T";
    d.area = {0, 1600, 8300, 4400};
    d.images.push_back({{2370, 1740, 1185, 4215}, "data:image/png;base64,AAAA"});
    SvgText caption;
    caption.box = {3655, 5700, 4500, 150};
    caption.text = "Corsant XP4 166-512, P/N: 40317110";
    caption.fontFamilies = "'Arial', 'Liberation Sans'";
    caption.pointSize = 6.75;
    caption.italic = true;
    caption.weight = 700;
    caption.colour = "#800080";
    d.texts.push_back(caption);
    const std::string svg = svgDocument(d);

    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(svg.find(" width=\"415pt\" height=\"220pt\" viewBox=\"0 1600 8300 4400\""), std::string::npos);
    EXPECT_NE(svg.find("<title>T &amp; T</title>"), std::string::npos);
    EXPECT_NE(svg.find("<image x=\"2370\" y=\"1740\" width=\"1185\" height=\"4215\""), std::string::npos);
    // 6.75 pt is 135 twips; the baseline 0.35 of that below the middle of the box (5775).
    EXPECT_NE(svg.find("<text x=\"3655\" y=\"5822.25\" font-family=\"'Arial', 'Liberation Sans'\" "
                       "font-size=\"135\" font-weight=\"700\" font-style=\"italic\" fill=\"#800080\" "
                       "xml:space=\"preserve\">Corsant XP4 166-512, P/N: 40317110</text>"),
              std::string::npos)
        << svg;
    EXPECT_LT(svg.find("<image"), svg.find("<text")) << "captions are drawn over the pictures";
    // The pictures' pixels stay sharp squares when the drawing is enlarged.
    EXPECT_NE(svg.find("height=\"4215\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\""),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}
// A line of report text stands on the baseline it is given, not in the middle of its box.
TEST(SvgDrawing, TextWithABaselineStandsOnIt)
{
    SvgDrawing d;
    d.area = {0, 0, 8310, 6300};
    SvgText line;
    line.box = {0, 315, 4000, 157};
    line.baseline = 440.5;
    line.text = "Kelvane Graphical Report  (Version 1.0)";
    d.texts.push_back(line);
    const std::string svg = svgDocument(d);
    EXPECT_NE(svg.find("<text x=\"0\" y=\"440.5\" "), std::string::npos) << svg;
    EXPECT_NE(svg.find(">Kelvane Graphical Report  (Version 1.0)</text>"), std::string::npos) << svg;
}
} // namespace
