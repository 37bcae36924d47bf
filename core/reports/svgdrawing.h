#pragma once
// A small SVG writer for the graphical report's picture: images and one-line captions placed in
// twips, as the report window places them. The drawing's units are twips; its size is given in
// points (20 twips each), so that it shows at the size of the window it was drawn from.

#include "core/reports/producers.h"

#include <string>
#include <vector>

// A picture, drawn with its pixels kept square and sharp however far the drawing is enlarged.
struct SvgImage
{
    TwipBox box;
    std::string href; // a data: URL, or a file name
};

// A caption as a label shows it: one line, left-aligned, centred vertically in its box; or a
// line of text on a given baseline.
struct SvgText
{
    TwipBox box;
    double baseline = -1; // twips from the top; below 0: centred in the box
    std::string text;
    std::string fontFamilies; // the faces in order of preference, as a CSS font-family list
    double pointSize = 8;
    int weight = 400; // CSS: 400 regular, 700 bold
    bool italic = false;
    std::string colour = "#000000";
};

struct SvgDrawing
{
    std::string title;
    TwipBox area;                 // the part of the window the drawing shows
    std::vector<SvgImage> images; // drawn in order, then the texts above them
    std::vector<SvgText> texts;
};

// The smallest box around every image and text box, widened by margin on each side.
TwipBox enclosingBox(const SvgDrawing& drawing, int margin);

// The drawing as an SVG document (UTF-8, well-formed XML).
std::string svgDocument(const SvgDrawing& drawing);

// Text escaped for XML character data and attribute values; characters XML cannot hold are left out.
std::string xmlEscaped(const std::string& text);
