#pragma once
// The item table of a rack for spreadsheets and other programs: a header row, one row per item
// from the bottom of the rack up, and a row of totals, in the units the options choose; and the
// comma-separated text of such rows (RFC 4180: CR LF line ends, a field with a comma, a quote, CR
// or LF in quotes, quotes doubled).

#include "core/catalog/catalog.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"

#include <string>
#include <vector>

using TableRow = std::vector<std::string>;

// Position, name, part number, height in U, weight in pounds or kilograms, heat in BTU/hr,
// current in amperes at 120 V or 240 V.
TableRow itemTableHeader(const Options& options);

// One row per slot, slot 0 first, numbered from 1 in the position column; then the totals row
// ("Totals" in the name column). Numbers are plain decimals with "." and at most two decimals:
// kilograms are the pounds / 2.2, the total converted once from the pound sum as the item
// report does; the current at 240 V is half the 120 V figure.
std::vector<TableRow> itemTableRows(const Catalog& catalog, const RackState& rack, const Options& options);

// A field as CSV text: in quotes, with its quotes doubled, when it holds a comma, a quote, CR or
// LF; else unchanged.
std::string csvField(const std::string& text);
// A field of text that comes from outside the program (a file name) as CSV text, so that a
// spreadsheet shows it as it is and the CSV stays valid UTF-8: each byte that is not part of a
// valid UTF-8 sequence becomes U+FFFD, as the window shows such a name; a text that begins as a
// formula does for a spreadsheet (=, +, -, @, tab or CR) gets a ' before it, in quotes, which the
// spreadsheet shows as text; then as csvField.
std::string csvTextField(const std::string& text);
// The fields joined by commas, ended by CR LF.
std::string csvRecord(const TableRow& fields);
