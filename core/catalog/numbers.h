#pragma once
// Every way the program writes a number. The separators are always "," and "." so that
// reports and files read the same on every machine, whatever the user's locale.

#include <cstdint>
#include <string>

// Sign-column form: a blank (or "-"), then the shortest decimal text; no zero before the point
// below 1. 12 -> " 12", 0 -> " 0", 2.5 -> " 2.5", 0.5 -> " .5".
std::string signColumn(double value);
// Plain form: the digits alone. 3 -> "3".
std::string plainNumber(long value);
// Patterns "#,###" and "##,###" (they behave alike): grouped in threes, 0 gives "". 4713 -> "4,713".
std::string groupedNumber(long value);
// Pattern "0.00": two decimals, at least one digit before the point. 36.818 -> "36.82".
std::string fixedTwo(double value);
// Pattern "##0.0": one decimal, at least one digit before the point. 0 -> "0.0".
std::string fixedOne(double value);
// Pattern "#.##": up to two decimals, trailing zeros dropped, the point always written, no zero
// before it. 36.818 -> "36.82", 20 -> "20.", 0 -> ".".
std::string twoDecimalsOrPoint(double value);
// Plain decimal, for data read by other programs: up to two decimals, trailing zeros and a bare
// point dropped, at least one digit before the point. 36.818 -> "36.82", 20 -> "20", 0.5 -> "0.5".
std::string plainDecimal(double value);
// The report's number item: a blank (or "-"), the number in general format, a trailing blank.
std::string numberItem(double value);
