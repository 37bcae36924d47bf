#include "core/catalog/numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cwchar>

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

// value rounded to the given number of decimals, with "." as the point whatever the locale.
std::string fixedText(double value, int decimals)
{
    char buf[400]; // room for the largest double in fixed notation
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string withSeparator(std::string text, const NumberSeparators& separators)
{
    const size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separators.decimal);
    return text;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A separator of the locale in UTF-8, the program's encoding. Locales write it in their own
// character set (a no-break space, for instance); what cannot be decoded gives "".
std::string utf8Separator(const char* text)
{
    std::string out;
    std::mbstate_t state{};
    const char* end = text + std::char_traits<char>::length(text);
    while (text < end)
    {
        wchar_t c = 0;
        const size_t used = std::mbrtowc(&c, text, size_t(end - text), &state);
        if (used == 0 || used == size_t(-1) || used == size_t(-2))
            return {};
        appendUtf8(out, char32_t(c));
        text += used;
    }
    return out;
}
} // namespace

NumberSeparators localeSeparators()
{
    NumberSeparators separators;
    const std::lconv* conventions = std::localeconv();
    const std::string decimal = utf8Separator(conventions->decimal_point);
    const std::string group = utf8Separator(conventions->thousands_sep);
    if (!decimal.empty())
        separators.decimal = decimal;
    if (!group.empty() && group != separators.decimal)
        separators.group = group;
    else
        separators.group = separators.decimal == "," ? "." : ",";
    return separators;
}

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

std::string groupedNumber(long value, const NumberSeparators& separators)
{
    if (value == 0)
        return {};
    std::string digits = std::to_string(value);
    const bool negative = digits[0] == '-';
    if (negative)
        digits.erase(0, 1);
    std::string out;
    int lead = int(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (int(i) - lead) % 3 == 0)
            out += separators.group;
        out += digits[i];
    }
    return (negative ? "-" : "") + out;
}

std::string fixedTwo(double value, const NumberSeparators& separators)
{
    return withSeparator(fixedText(value, 2), separators);
}

std::string fixedOne(double value, const NumberSeparators& separators)
{
    return withSeparator(fixedText(value, 1), separators);
}

std::string twoDecimalsOrPoint(double value, const NumberSeparators& separators)
{
    std::string s = fixedText(std::fabs(value), 2);
    while (s.back() == '0')
        s.pop_back();
    if (s.size() > 1 && s[0] == '0')
        s.erase(0, 1);
    if (value < 0 && s != ".")
        s.insert(s.begin(), '-');
    return withSeparator(s, separators);
}

std::string plainDecimal(double value)
{
    std::string s = fixedText(value, 2);
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string numberItem(double value)
{
    return signColumn(value) + " ";
}
