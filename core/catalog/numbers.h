#pragma once
// Every way the program writes a number. The format patterns write the separators of the user's
// locale (the C library's LC_NUMERIC, which the desktop program and the report tool both take
// from the environment at start); the sign-column form and the report's number items always
// write "." as the decimal point. The rack file writes whole numbers only and uses none of these.

#include <string>

// The separators the patterns write, as UTF-8.
struct NumberSeparators
{
    std::string decimal = ".";
    std::string group = ",";
};
// The separators of the current locale. A locale that groups with no separator (the C locale)
// gets "," (or "." where "," is its decimal separator), so that a grouped number stays readable.
NumberSeparators localeSeparators();

// Sign-column form: a blank (or "-"), then the shortest decimal text; no zero before the point
// below 1. 12 -> " 12", 0 -> " 0", 2.5 -> " 2.5", 0.5 -> " .5".
std::string signColumn(double value);
// Plain form: the digits alone. 3 -> "3".
std::string plainNumber(long value);
// Patterns "#,###" and "##,###" (they behave alike): grouped in threes, 0 gives "". 4713 -> "4,713".
std::string groupedNumber(long value, const NumberSeparators& separators = localeSeparators());
// Pattern "0.00": two decimals, at least one digit before the separator. 36.818 -> "36.82".
std::string fixedTwo(double value, const NumberSeparators& separators = localeSeparators());
// Pattern "##0.0": one decimal, at least one digit before the separator. 0 -> "0.0".
std::string fixedOne(double value, const NumberSeparators& separators = localeSeparators());
// Pattern "#.##": up to two decimals, trailing zeros dropped, the separator always written, no
// zero before it. 36.818 -> "36.82", 20 -> "20.", 0 -> ".".
std::string twoDecimalsOrPoint(double value, const NumberSeparators& separators = localeSeparators());
// Plain decimal, for data read by other programs: up to two decimals, trailing zeros and a bare
// point dropped, at least one digit before the point, "." whatever the locale. 36.818 -> "36.82",
// 20 -> "20", 0.5 -> "0.5".
std::string plainDecimal(double value);
// The report's number item: a blank (or "-"), the number in general format, a trailing blank.
std::string numberItem(double value);
