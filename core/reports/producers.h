#pragma once
// The texts of the three reports, and the picture layout of the graphical report, produced from
// the program's state and a given date and time. The report windows and the report tool both
// write what these return.

#include "core/catalog/catalog.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"
#include "core/checks/messages.h"
#include "core/editing/geometry.h"
#include "core/reports/reporttext.h"

#include <array>
#include <string>
#include <vector>

// Everything a report reads, at the moment it is produced.
struct ReportInputs
{
    const Catalog& catalog;
    const RackState& rack;
    const Options& options;
    const MessageList& messages; // the findings of the same Report Rack command
    std::array<std::string, 4> idTexts;
    std::string date; // mm-dd-yyyy
    std::string time; // hh:mm:ss
};

ReportHeader reportHeader(const ReportInputs& in);

// The item report: header, table of the items bottom-up, totals and the closing notes.
ReportText produceItemReport(const ReportInputs& in);
// The message report: header, and the findings between two separator lines.
ReportText produceMessageReport(const ReportInputs& in);

// Positions and sizes in twips, from the top-left corner of the graphical report window.
struct TwipBox
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipBox&) const = default;
};

// The main window's pictures that the graphical report copies.
struct GraphPictures
{
    TwipSize rack24{1215, 2505};    // Pic24URack
    TwipSize rack44{1185, 4215};    // Pic44URack
    std::vector<TwipSize> itemPics; // RackItemPics 0.. as shown, one per slot at least
    // The height of one line of the report text as the window shows it; 0 leaves the text out of
    // the layout.
    int textLineHeight = 0;
};

// The pictures of a rack built by adds alone, as a file's replay builds it: each item picture is
// its model's pool picture made smaller as an add makes it.
GraphPictures addedItemPictures(const Catalog& catalog, const RackState& rack);

struct GraphLayout
{
    ReportText text;                       // header block and the separator line
    std::string rackSizeCaption;           // Label2: "24U", "44U" or empty
    bool bigRack = false;                  // the rack picture is Pic44URack (else Pic24URack)
    std::array<TwipBox, 4> fixedCaptions;  // Label1 to Label4
    TwipBox rackPic;                       // grRackPic
    std::vector<TwipBox> itemPics;         // grpic 0..slotCount-1
    std::vector<TwipBox> captions;         // itemdesc 0..slotCount-1
    std::vector<std::string> captionTexts; // the slot labels
};

// The graphical report; item picture i takes the size of pictures.itemPics[i] (a missing entry is
// taken as the item's height at 90 twips per U and 1020 twips wide). Where the rack picture, an
// item picture or a caption would reach into the header text (its lines at textLineHeight each,
// the separator line among them) or past the window's top, all of them move down together, just
// below the text; elsewhere they keep their design positions.
GraphLayout produceGraphReport(const ReportInputs& in, const GraphPictures& pictures);

// The design positions of the graphical report's four fixed captions (Label1 to Label4).
inline constexpr std::array<TwipBox, 4> fixedCaptionBoxes = {
    TwipBox{150, 1680, 1635, 420}, TwipBox{150, 2220, 1995, 345}, TwipBox{120, 2490, 2085, 345},
    TwipBox{120, 2880, 2145, 345}};
// The fixed design positions of the graphical report's rack picture.
constexpr int grRackPicLeft = 2370;
constexpr int grRackPicTop = 1740;
// The design width of the small rack picture, which sets where the item captions start.
constexpr int smallRackWidth = 1215;
