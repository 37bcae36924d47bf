/*
 * Checks the text forms in which numbers appear, one small test per form and value. Each case
 * holds a call to a formatting function and the exact string it must give, blanks included, since
 * columns and labels are built from these strings. The sample values are mostly catalog figures
 * turned into kilograms or centimetres.
 */
#include "core/catalog/numbers.h"

#include <gtest/gtest.h>

#include <functional>

// make is a function rather than a finished string, so the formatting runs inside the test. form
// serves as both failure label and test name.
struct NumberCase
{
    const char* form;
    std::function<std::string()> make;
    const char* expected;
};

class NumberForm : public ::testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberForm, Writes)
{
    EXPECT_EQ(GetParam().make(), GetParam().expected) << GetParam().form;
}

// signColumn keeps a place for the sign, so 12 gets a leading blank and -3 none; it drops the zero
// before the point. 81 / 2.2 is 36.818..., hence 36.82 with two decimals and 36.8 with one.
// twoDecimalsOrPoint drops unused decimals but keeps the point: 44 / 2.2 gives "20." and zero a
// bare ".".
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
                      NumberCase{"item 1 digit", [] { return numberItem(8); }, " 8 "},
                      NumberCase{"item half", [] { return numberItem(2.5); }, " 2.5 "},
                      NumberCase{"item 13.5", [] { return numberItem(13.5); }, " 13.5 "},
                      NumberCase{"item negative", [] { return numberItem(-4); }, "-4 "}),
    [](const auto& info)
    {
        // GoogleTest accepts only letters, digits and underscores here, and no duplicates: "sign
        // .5" becomes "sign__5". A new form must still differ from the others after this
        // replacement.
        std::string n = info.param.form;
        // isalnum is undefined for negative values other than EOF, hence the cast below.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });
