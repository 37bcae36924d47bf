#pragma once
// The desktop program's runs without a window: --pdf writes the three reports of each rack file,
// as Print Me prints them, into one PDF file; --svg draws the graphical report's picture of a rack
// file as an SVG drawing. Both open each file as File > Open would, in a main window that is never
// shown, with the boxes written to standard error (kit/messagebox.h), and apply the report options
// (units, identification fields, date and time) as the user would set them in the window.

#include "ui/commandline.h"

#include <QByteArray>

#include <iosfwd>

struct RackArea;

// The whole run; returns its exit status (exportWritten, or exportFileFailed when a file could not
// be read or was refused, or the output could not be written). Every file that fails is named on
// err; the others are still written.
int exportReports(const DesktopArguments& arguments, std::ostream& err);

// The graphical report's picture of the rack as an SVG document: the rack picture,
// the item pictures (PNG images), the four fixed captions and one caption per item (SVG text).
QByteArray graphReportSvg(RackArea& r);
