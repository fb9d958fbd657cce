/*
 * Tests the two number readers and the sign normaliser. ParseNumber reads the longest numeric
 * prefix after leading whitespace and gives 0 where no number starts. It reads full-width digits,
 * signs, point, exponent letters and the ideographic space as their ASCII twins. ParseWholeNumber
 * accepts a text only when the whole of it, apart from surrounding spaces, is one number;
 * otherwise it returns nullopt. Both readers reject inf, nan and hex forms, and an overflowing
 * exponent gives an infinity of the right sign.
 */
#include "vemo/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vemo {
namespace {

struct ParseCase {
    const char* text;
    double value;
};

class ParseTable : public testing::TestWithParam<ParseCase> {};

// The sign bit is compared too, because EXPECT_EQ counts -0.0 and 0.0 as equal, and "-0" and
// "-1e-999" must keep their minus.
TEST_P(ParseTable, ReadsTheLongestNumericPrefix) {
    const ParseCase& c = GetParam();
    const double parsed = ParseNumber(c.text);
    EXPECT_EQ(parsed, c.value) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(parsed), std::signbit(c.value)) << '"' << c.text << '"';
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// "1e" and "1e+" stop before the bare exponent and read 1. "1,5" stops at the comma. "+-1" has no
// digit after its sign and reads 0. "0e99999" stays 0 rather than overflowing.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseTable,
    testing::Values(ParseCase{"", 0.0}, ParseCase{" ", 0.0}, ParseCase{"abc", 0.0}, ParseCase{"100", 100.0},
                    ParseCase{"12.5kN", 12.5}, ParseCase{"  \t\n-2", -2.0}, ParseCase{"+3", 3.0}, ParseCase{"5.", 5.0},
                    ParseCase{".5", 0.5}, ParseCase{"-.5e1", -5.0}, ParseCase{"1e", 1.0}, ParseCase{"1e+", 1.0},
                    ParseCase{"2E3x", 2000.0}, ParseCase{"1.0001", 1.0001}, ParseCase{"-0", -0.0}, ParseCase{".", 0.0},
                    ParseCase{"-", 0.0}, ParseCase{"+-1", 0.0}, ParseCase{"1,5", 1.0}, ParseCase{"inf", 0.0},
                    ParseCase{"-infinity", 0.0}, ParseCase{"nan", 0.0}, ParseCase{"0x10", 0.0},
                    ParseCase{"1e999", kInf}, ParseCase{"-1e999", -kInf}, ParseCase{"1e-999", 0.0},
                    ParseCase{"-1e-999", -0.0}, ParseCase{"0.000001e-400", 0.0}, ParseCase{"123456789e305", kInf},
                    ParseCase{"1e99999999999999999999", kInf}, ParseCase{"0e99999", 0.0}));

// What a Chinese input method types reads as its ASCII twin.
INSTANTIATE_TEST_SUITE_P(FullWidth, ParseTable,
                         testing::Values(ParseCase{"１００", 100.0}, ParseCase{"－１２．５", -12.5},
                                         ParseCase{"＋３", 3.0}, ParseCase{"１ｅ３", 1000.0},
                                         ParseCase{"２Ｅ－１", 0.2}, ParseCase{"\u3000\u3000７", 7.0},
                                         ParseCase{"1２.５kN", 12.5}, ParseCase{"１，５", 1.0}, ParseCase{"一百", 0.0},
                                         // a full-width sign cut short stays what it was
                                         ParseCase{"\xEF\xBC", 0.0}, ParseCase{"５\xEF\xBC", 5.0}));

struct WholeCase {
    const char* text;
    // nullopt marks a text that is not wholly a number.
    std::optional<double> value;
};

class WholeNumberTable : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeNumberTable, ReadsOnlyATextThatIsANumber) {
    const auto value = ParseWholeNumber(GetParam().text);
    // ASSERT is used so that both optionals are dereferenced only when both hold a value.
    ASSERT_EQ(value.has_value(), GetParam().value.has_value());
    if (value) {
        EXPECT_EQ(*value, *GetParam().value);
        EXPECT_EQ(std::signbit(*value), std::signbit(*GetParam().value));
    }
}

// Unlike ParseNumber, a trailing unit, a comma, an inner space or a bare exponent makes the whole
// text unreadable. Surrounding ASCII and ideographic spaces are still allowed.
INSTANTIATE_TEST_SUITE_P(Cells, WholeNumberTable,
                         testing::Values(WholeCase{"100", 100.0}, WholeCase{" -12.5\t", -12.5}, WholeCase{"+.5e1", 5.0},
                                         WholeCase{"5.", 5.0}, WholeCase{"-0", -0.0}, WholeCase{"１００", 100.0},
                                         WholeCase{"\u3000－７\u3000", -7.0}, WholeCase{"1e999", kInf},
                                         WholeCase{"", std::nullopt}, WholeCase{" ", std::nullopt},
                                         WholeCase{"12mm", std::nullopt}, WholeCase{"1,5", std::nullopt},
                                         WholeCase{"1 2", std::nullopt}, WholeCase{"1e", std::nullopt},
                                         WholeCase{".", std::nullopt}, WholeCase{"inf", std::nullopt},
                                         WholeCase{"nan", std::nullopt}, WholeCase{"0x10", std::nullopt},
                                         WholeCase{"--1", std::nullopt}));

// Only digits, point, signs and exponent letters become ASCII, and the ideographic space becomes
// an ASCII space. The full-width equals sign and the unit letters stay as typed.
TEST(AsciiNumberText, ChangesOnlyTheSignsOfANumber) {
    EXPECT_EQ(AsciiNumberText("Ｍ＝－２０\u3000ｋＮ"), "Ｍ＝-20 ｋＮ");
    EXPECT_EQ(AsciiNumberText("１２３４５６７８９０．＋－ｅＥ"), "1234567890.+-eE");
    EXPECT_EQ(AsciiNumberText("abc"), "abc");
}

TEST(ParseNumber, ValuesCloseToTheDoubleRange) {
    EXPECT_EQ(ParseNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_EQ(ParseNumber("1e-310"), 1e-310);  // subnormal, as atof gives it
}

TEST(ParseNumber, AVeryLongTextOfDigits) {
    // Ten thousand sevens overflow to infinity. After "0.", the same digits give the double
    // nearest to 0.777…, so the reader must cope with a text of any length.
    const std::string digits(10000, '7');
    EXPECT_EQ(ParseNumber(digits), kInf);
    EXPECT_EQ(ParseNumber("0." + digits), 0.7777777777777778);
}

// A front end sets the C locale from the environment; a decimal comma there
// must not turn "12.5" into 12.
TEST(ParseNumber, IgnoresTheProcessLocale) {
    // The result is copied into a std::string because the pointer that setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    // Several names are tried because locale spellings differ between systems; the first one that
    // is installed is used.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    }
    const double parsed = ParseNumber("12.5");
    // The previous locale is restored before any skip or assertion, so a failure or a missing
    // locale leaves later tests in the original locale.
    std::setlocale(LC_ALL, previous.c_str());
    if (!switched) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(parsed, 12.5);
}

}  // namespace
}  // namespace vemo
