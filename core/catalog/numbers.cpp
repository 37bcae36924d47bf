/*
 * Turns numbers into the text forms the program prints. Two helpers do the conversion, one giving
 * the shortest exact digits and one a printf format; the public functions then add a sign column,
 * group digits or trim zeros. They differ mostly in how they write zero and values below 1.
 */
#include "core/catalog/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
// Shortest decimal text of |value| without exponent and without a zero before the point below 1.
std::string magnitudeText(double value)
{
    double m = std::fabs(value);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, m, std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (s.size() > 1 && s[0] == '0' && s[1] == '.')
        s.erase(0, 1);
    return s;
}

std::string printf1(const char* format, double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}
} // namespace

// The sign always takes one character, a blank for zero and above: 12 gives " 12", -0.5 gives
// "-.5".
std::string signColumn(double value)
{
    std::string s = magnitudeText(value);
    s.insert(s.begin(), value < 0 ? '-' : ' ');
    return s;
}

std::string plainNumber(long value)
{
    return std::to_string(value);
}

std::string groupedNumber(long value)
{
    // Zero gives an empty text, not "0".
    if (value == 0)
        return {};
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    // The digits before the first full group of three: 1234567 has 7 digits, so lead is 1 and
    // commas go before digits 1 and 4, giving 1,234,567.
    int lead = int(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (int(i) - lead) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return (value < 0 ? "-" : "") + out;
}

std::string fixedTwo(double value)
{
    return printf1("%.2f", value);
}

std::string fixedOne(double value)
{
    return printf1("%.1f", value);
}

std::string twoDecimalsOrPoint(double value)
{
    std::string s = printf1("%.2f", std::fabs(value));
    // Stops at the decimal point at the latest, so 100.00 becomes "100." and keeps its whole
    // zeros.
    while (s.back() == '0')
        s.pop_back();
    // 0.50 ends as ".5" and zero as a lone ".", which takes no minus even when a small negative
    // value rounded to it.
    if (s.size() > 1 && s[0] == '0')
        s.erase(0, 1);
    if (value < 0 && s != ".")
        s.insert(s.begin(), '-');
    return s;
}

std::string plainDecimal(double value)
{
    std::string s = printf1("%.2f", value);
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A small negative value such as -0.001 prints as "-0.00" and is trimmed to "-0"; the sign is
    // dropped here.
    return s == "-0" ? "0" : s;
}

std::string numberItem(double value)
{
    return signColumn(value) + " ";
}
