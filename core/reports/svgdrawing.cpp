/*
 * Writes a drawing of images and texts as one SVG string, and works out the box that encloses
 * them. svgDocument shows just the area stored in the drawing, so that must be set beforehand, for
 * instance from enclosingBox. Attribute values and text content that come from the drawing pass
 * through xmlEscaped, while coordinates go through one number format.
 */
#include "core/reports/svgdrawing.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace
{
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    // The zeros go first and the point after them: "12.50" becomes "12.5" and "100.00" becomes
    // "100", as the point stops the loop before the whole number's own zeros.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative value such as -0.001 is printed as "-0.00" and would otherwise end up as
    // "-0".
    return s == "-0" ? "0" : s;
}

std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + xmlEscaped(value) + "\"";
}

// Whole numbers such as box edges and font weights also arrive here, converted to double.
std::string attribute(const char* name, double value)
{
    return attribute(name, number(value));
}
} // namespace

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        // Bytes of UTF-8 characters beyond ASCII may be negative as char; as unsigned values they
        // pass the control character test below.
        const auto u = static_cast<unsigned char>(c);
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // XML 1.0 holds no control characters but tab, line feed and carriage return.
            if (u >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
    return out;
}

TwipBox enclosingBox(const SvgDrawing& drawing, int margin)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    auto include = [&](const TwipBox& b)
    {
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.left + b.width);
        bottom = std::max(bottom, b.top + b.height);
    };
    for (const SvgImage& image : drawing.images)
        include(image.box);
    for (const SvgText& text : drawing.texts)
        include(text.box);
    // With nothing included the start values are still in place. Returning here also keeps them
    // out of the sums below, which would overflow.
    if (left > right)
        return {};
    // The margin counts on both sides: contents from 100 to 400 with a margin of 50 give a left
    // edge of 50 and a width of 400.
    return {left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin};
}

std::string svgDocument(const SvgDrawing& drawing)
{
    const TwipBox& a = drawing.area;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox keeps the contents in twips while width and height are in points, so an area
    // 6000 twips wide shows at 300pt.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"" +
           attribute("width", number(a.width / 20.0) + "pt") + attribute("height", number(a.height / 20.0) + "pt") +
           attribute("viewBox", number(a.left) + " " + number(a.top) + " " + number(a.width) + " " + number(a.height)) +
           ">\n";
    svg += "<title>" + xmlEscaped(drawing.title) + "</title>\n";
    // The white ground starts at the area's own corner, which need not be 0, 0.
    svg += "<rect" + attribute("x", a.left) + attribute("y", a.top) + attribute("width", a.width) +
           attribute("height", a.height) + " fill=\"#ffffff\"/>\n";
    // SVG paints later elements over earlier ones, so the images must be written before the texts.
    // Each image is stretched to fill its box exactly.
    for (const SvgImage& image : drawing.images)
        svg += "<image" + attribute("x", image.box.left) + attribute("y", image.box.top) +
               attribute("width", image.box.width) + attribute("height", image.box.height) +
               " preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\"" +
               attribute("xlink:href", image.href) + "/>\n";
    for (const SvgText& text : drawing.texts)
    {
        // One point is 20 twips. The baseline lies below the box's middle by about a third of the
        // letters' size, where a label centring the line puts it.
        const double size = text.pointSize * 20;
        // For 8 points in a box at 1000 with height 150, the size is 160 and the baseline 1000 +
        // 75 + 56 = 1131. The box's width plays no part: a long text is neither wrapped nor cut.
        const double baseline = text.baseline >= 0 ? text.baseline : text.box.top + text.box.height / 2.0 + size * 0.35;
        svg += "<text" + attribute("x", text.box.left) + attribute("y", baseline) +
               attribute("font-family", text.fontFamilies) + attribute("font-size", size) +
               attribute("font-weight", text.weight) +
               (text.italic ? std::string(" font-style=\"italic\"") : std::string()) + attribute("fill", text.colour) +
               " xml:space=\"preserve\">" + xmlEscaped(text.text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
