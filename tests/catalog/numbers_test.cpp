#include "core/catalog/numbers.h"
#include "tests/scoped_locale.h"

#include <gtest/gtest.h>

#include <functional>

struct NumberCase
{
    const char* form;
    std::function<std::string()> make;
    const char* expected;
};

class NumberForm : public ::testing::TestWithParam<NumberCase>
{
};

// A row's name: its form, with what a test name cannot hold as "_".
std::string caseName(const ::testing::TestParamInfo<NumberCase>& info)
{
    std::string n = info.param.form;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

TEST_P(NumberForm, Writes)
{
    EXPECT_EQ(GetParam().make(), GetParam().expected) << GetParam().form;
}

INSTANTIATE_TEST_SUITE_P(
    All, NumberForm,
    ::testing::Values(NumberCase{"sign 12", [] { return signColumn(12); }, " 12"},
                      NumberCase{"sign 0", [] { return signColumn(0); }, " 0"},
                      NumberCase{"sign 2.5", [] { return signColumn(2.5); }, " 2.5"},
                      NumberCase{"sign .5", [] { return signColumn(0.5); }, " .5"},
                      NumberCase{"sign 8.5", [] { return signColumn(17 / 2.0); }, " 8.5"},
                      NumberCase{"sign negative", [] { return signColumn(-3); }, "-3"},
                      NumberCase{"sign negative half", [] { return signColumn(-0.5); }, "-.5"},
                      NumberCase{"plain", [] { return plainNumber(3); }, "3"},
                      NumberCase{"grouped 4713", [] { return groupedNumber(4713); }, "4,713"},
                      NumberCase{"grouped 820", [] { return groupedNumber(820); }, "820"},
                      NumberCase{"grouped 0 is empty", [] { return groupedNumber(0); }, ""},
                      NumberCase{"grouped 32-bit", [] { return groupedNumber(50512); }, "50,512"},
                      NumberCase{"grouped million", [] { return groupedNumber(1234567); }, "1,234,567"},
                      NumberCase{"grouped 100000", [] { return groupedNumber(100000); }, "100,000"},
                      NumberCase{"0.00 kg", [] { return fixedTwo(81 / 2.2); }, "36.82"},
                      NumberCase{"0.00 cm", [] { return fixedTwo(19 * 2.54); }, "48.26"},
                      NumberCase{"0.00 filler", [] { return fixedTwo(10 / 2.2); }, "4.55"},
                      NumberCase{"0.00 zero", [] { return fixedTwo(0); }, "0.00"},
                      NumberCase{"##0.0 zero", [] { return fixedOne(0); }, "0.0"},
                      NumberCase{"##0.0 kg", [] { return fixedOne(81 / 2.2); }, "36.8"},
                      NumberCase{"##0.0 two servers", [] { return fixedOne(162 / 2.2); }, "73.6"},
                      NumberCase{"#.## kg", [] { return twoDecimalsOrPoint(81 / 2.2); }, "36.82"},
                      NumberCase{"#.## whole", [] { return twoDecimalsOrPoint(44 / 2.2); }, "20."},
                      NumberCase{"#.## zero", [] { return twoDecimalsOrPoint(0); }, "."},
                      NumberCase{"#.## one decimal", [] { return twoDecimalsOrPoint(4.5); }, "4.5"},
                      NumberCase{"#.## below one", [] { return twoDecimalsOrPoint(0.5); }, ".5"},
                      NumberCase{"#.## hundred", [] { return twoDecimalsOrPoint(220 / 2.2); }, "100."},
                      NumberCase{"plain decimal kg", [] { return plainDecimal(81 / 2.2); }, "36.82"},
                      NumberCase{"plain decimal whole", [] { return plainDecimal(44 / 2.2); }, "20"},
                      NumberCase{"plain decimal zero", [] { return plainDecimal(0); }, "0"},
                      NumberCase{"plain decimal half", [] { return plainDecimal(5 / 2.0); }, "2.5"},
                      NumberCase{"plain decimal below one", [] { return plainDecimal(0.5); }, "0.5"},
                      NumberCase{"plain decimal hundred", [] { return plainDecimal(220 / 2.2); }, "100"},
                      NumberCase{"plain decimal ten", [] { return plainDecimal(10); }, "10"},
                      NumberCase{"plain decimal 32-bit", [] { return plainDecimal(50512); }, "50512"},
                      NumberCase{"item 1 digit", [] { return numberItem(8); }, " 8 "},
                      NumberCase{"item half", [] { return numberItem(2.5); }, " 2.5 "},
                      NumberCase{"item 13.5", [] { return numberItem(13.5); }, " 13.5 "},
                      NumberCase{"item negative", [] { return numberItem(-4); }, "-4 "}),
    caseName);

// The patterns with the separators of other locales; the sign-column form and the number items
// keep their "." whatever the separators.
const NumberSeparators german{",", "."};
const NumberSeparators french{",", "\u202f"}; // a narrow no-break space between the groups

INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, NumberForm,
    ::testing::Values(NumberCase{"grouped German", [] { return groupedNumber(4713, german); }, "4.713"},
                      NumberCase{"grouped German million", [] { return groupedNumber(1234567, german); }, "1.234.567"},
                      NumberCase{"grouped German short", [] { return groupedNumber(410, german); }, "410"},
                      NumberCase{"grouped negative", [] { return groupedNumber(-50512, german); }, "-50.512"},
                      NumberCase{"grouped French", [] { return groupedNumber(50512, french); }, "50\u202f512"},
                      NumberCase{"0.00 German", [] { return fixedTwo(81 / 2.2, german); }, "36,82"},
                      NumberCase{"0.00 German zero", [] { return fixedTwo(0, german); }, "0,00"},
                      NumberCase{"##0.0 German", [] { return fixedOne(162 / 2.2, german); }, "73,6"},
                      NumberCase{"#.## German", [] { return twoDecimalsOrPoint(81 / 2.2, german); }, "36,82"},
                      NumberCase{"#.## German whole", [] { return twoDecimalsOrPoint(20, german); }, "20,"},
                      NumberCase{"#.## German zero", [] { return twoDecimalsOrPoint(0, german); }, ","},
                      NumberCase{"sign keeps the point", [] { return signColumn(17 / 2.0); }, " 8.5"},
                      NumberCase{"item keeps the point", [] { return numberItem(2.5); }, " 2.5 "}),
    caseName);

struct LocaleCase
{
    const char* name;
    const char* locale;
    const char* decimal;
    const char* group;
    const char* heat;   // 4713 as "#,###"
    const char* weight; // 81 / 2.2 as "0.00"
    const char* total;  // 162 / 2.2 as "##0.0"
};

class NumbersInALocale : public ::testing::TestWithParam<LocaleCase>
{
};

// The patterns take their separators from the locale the program runs in.
TEST_P(NumbersInALocale, PatternsWriteItsSeparators)
{
    const LocaleCase& c = GetParam();
    ENTER_LOCALE(scope, c.locale);
    const NumberSeparators separators = localeSeparators();
    EXPECT_EQ(separators.decimal, c.decimal);
    EXPECT_EQ(separators.group, c.group);
    EXPECT_EQ(groupedNumber(4713), c.heat);
    EXPECT_EQ(fixedTwo(81 / 2.2), c.weight);
    EXPECT_EQ(fixedOne(162 / 2.2), c.total);
    EXPECT_EQ(signColumn(2.5), " 2.5");
    EXPECT_EQ(numberItem(13.5), " 13.5 ");
    EXPECT_EQ(plainDecimal(81 / 2.2), "36.82") << "data for other programs keeps its point";
}

INSTANTIATE_TEST_SUITE_P(Locales, NumbersInALocale,
                         ::testing::Values(LocaleCase{"C", "C", ".", ",", "4,713", "36.82", "73.6"},
                                           LocaleCase{"German", "de_DE.UTF-8", ",", ".", "4.713", "36,82", "73,6"}),
                         [](const auto& info) { return std::string(info.param.name); });
