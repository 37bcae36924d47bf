#pragma once
// The desktop program's runs without a window: --pdf writes the three reports of each rack file,
// as Print Me prints them, into one PDF file; --svg draws the graphical report of a rack file as
// an SVG drawing. Each file is read into the program's rack model as File > Open would replay it
// (the same refusals, with the boxes written to standard error, kit/messagebox.h), the report
// options (units, identification fields, date and time) are applied as the user would set them,
// and the reports are written into report windows that are never shown and painted as Print Me
// paints them. No main window is made.

#include "ui/commandline.h"

#include <QByteArray>

#include <iosfwd>

class GrForm;

// The whole run; returns its exit status (exportWritten, or exportFileFailed when a file could not
// be read or was refused, or the output could not be written). Every file that fails is named on
// err; the others are still written. A run that fails to write, or is ended by TERM or INT, leaves
// the output as it was and no temporary file behind.
int exportReports(const DesktopArguments& arguments, std::ostream& err);

// The graphical report as the window shows it, as an SVG document: the header lines and the
// separator line (each as far as the window shows it), the rack picture, the item pictures (PNG
// images, kept crisp when enlarged), the four fixed captions and one caption per item, every text
// as SVG text, in the colours of paper (printing.h).
QByteArray graphReportSvg(GrForm& form);
