#include "vemo/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vemo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct Fixed3Case {
    double x;
    const char* text;
    std::int32_t whole;
};

class Fixed3Table : public testing::TestWithParam<Fixed3Case> {};

TEST_P(Fixed3Table, FormatsTruncatedAndReadsBackTruncated) {
    const Fixed3Case& c = GetParam();
    EXPECT_EQ(FormatFixed3(c.x), c.text);
    EXPECT_EQ(IntFromFixed3(c.x), c.whole);
    std::string appended = "x=";
    AppendFixed3(appended, c.x);
    EXPECT_EQ(appended, std::string("x=") + c.text);
}

INSTANTIATE_TEST_SUITE_P(
    RangeOfTheReport, Fixed3Table,
    testing::Values(Fixed3Case{0.0, "0.000", 0}, Fixed3Case{-0.0, "0.000", 0}, Fixed3Case{2.0, "2.000", 2},
                    Fixed3Case{0.05, "0.050", 0}, Fixed3Case{-0.05, "-0.050", 0}, Fixed3Case{0.001, "0.001", 0},
                    Fixed3Case{0.0005, "0.000", 0}, Fixed3Case{-0.0005, "-0.000", 0}, Fixed3Case{0.9999, "0.999", 0},
                    Fixed3Case{-0.5, "-0.500", 0}, Fixed3Case{-1.5, "-1.500", -1}, Fixed3Case{1.001, "1.000", 1},
                    Fixed3Case{1.005, "1.004", 1}, Fixed3Case{12.3456, "12.345", 12},
                    Fixed3Case{200.0 / 3.0, "66.666", 66}, Fixed3Case{99.9999, "99.999", 99},
                    Fixed3Case{-99.9999, "-99.999", -99}, Fixed3Case{1234.5678, "1234.567", 1234},
                    Fixed3Case{-1234.5678, "-1234.567", -1234}, Fixed3Case{2147483.647, "2147483.647", 2147483},
                    Fixed3Case{2560000.0, "2560000.000", 2560000}, Fixed3Case{0.1, "0.100", 0},
                    Fixed3Case{0.3, "0.300", 0}, Fixed3Case{0.7, "0.700", 0}, Fixed3Case{2.675, "2.675", 2},
                    Fixed3Case{4.1, "4.100", 4}, Fixed3Case{2.9999, "2.999", 2}, Fixed3Case{-2.5, "-2.500", -2},
                    Fixed3Case{kInf, "0.000", 0}, Fixed3Case{-kInf, "-0.000", 0}, Fixed3Case{kNaN, "-0.000", 0}));

// Beyond the 32-bit range every finite value keeps its exact integer part,
// and the whole-number reading saturates.
INSTANTIATE_TEST_SUITE_P(
    BeyondThirtyTwoBits, Fixed3Table,
    testing::Values(
        Fixed3Case{2147483648.5, "2147483648.500", std::numeric_limits<std::int32_t>::max()},
        Fixed3Case{2147483647.75, "2147483647.750", std::numeric_limits<std::int32_t>::max()},
        Fixed3Case{-2147483648.25, "-2147483648.250", std::numeric_limits<std::int32_t>::min()},
        Fixed3Case{3e9, "3000000000.000", std::numeric_limits<std::int32_t>::max()},
        Fixed3Case{-3e9, "-3000000000.000", std::numeric_limits<std::int32_t>::min()},
        Fixed3Case{123456789012.345, "123456789012.345", std::numeric_limits<std::int32_t>::max()},
        Fixed3Case{-9.3e18, "-9300000000000000000.000", std::numeric_limits<std::int32_t>::min()},
        Fixed3Case{1e300,
                   "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375"
                   "0804478640437044438328838781769425232353604305756447921847867069828483872009265758037378302"
                   "3379478809005936895323497079994508111903896764088007465274278014249457925878882005684283811"
                   "5669472196386865459400540160.568",
                   std::numeric_limits<std::int32_t>::max()},
        // The product with 1000 overflows: no thousandths.
        Fixed3Case{-std::numeric_limits<double>::max(),
                   "-17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
                   "8632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245"
                   "4900903893289440758685084551339423045832369032229481658085593321233482747978262041447231687"
                   "38177180919299881250404026184124858368.000",
                   std::numeric_limits<std::int32_t>::min()},
        Fixed3Case{5e-324, "0.000", 0}, Fixed3Case{-5e-324, "-0.000", 0}));

// Either side of where the short integer path ends and the wide one takes
// over. Near 2^53 the thousandths of the rounded product x * 1000 are not the
// decimals of x; the report has always printed them so.
INSTANTIATE_TEST_SUITE_P(
    ShortPathEdges, Fixed3Table,
    testing::Values(Fixed3Case{9199999999999998.0, "9199999999999998.952", std::numeric_limits<std::int32_t>::max()},
                    Fixed3Case{-9199999999999998.0, "-9199999999999998.952", std::numeric_limits<std::int32_t>::min()},
                    Fixed3Case{9200000000000000.0, "9200000000000000.000", std::numeric_limits<std::int32_t>::max()},
                    Fixed3Case{9007199254740991.0, "9007199254740991.976", std::numeric_limits<std::int32_t>::max()},
                    Fixed3Case{1234567890123.4567, "1234567890123.456", std::numeric_limits<std::int32_t>::max()},
                    Fixed3Case{2.9999999999999996, "2.999", 2}, Fixed3Case{-2.9999999999999996, "-2.999", -2},
                    Fixed3Case{0.9999999999999999, "0.999", 0}, Fixed3Case{-0.9999999999999999, "-0.999", 0},
                    Fixed3Case{99.995, "99.995", 99}, Fixed3Case{100.0, "100.000", 100},
                    Fixed3Case{-100.5, "-100.500", -100}));

TEST(FormatShortest, ShortestTextThatReadsBack) {
    EXPECT_EQ(FormatShortest(100.0), "100");
    EXPECT_EQ(FormatShortest(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(FormatShortest(-75.5), "-75.5");
    EXPECT_EQ(FormatShortest(-0.0), "-0");
    EXPECT_EQ(FormatShortest(1e22), "1e+22");
    EXPECT_EQ(FormatShortest(1e-7), "1e-07");
    EXPECT_EQ(FormatShortest(std::numeric_limits<double>::max()), "1.7976931348623157e+308");
}

TEST(FormatInt, DecimalDigitsWithSign) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(7), "7");
    EXPECT_EQ(FormatInt(100), "100");
    EXPECT_EQ(FormatInt(-12), "-12");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::max()), "2147483647");
    EXPECT_EQ(FormatInt(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

// A quotient of whole numbers prints its exact three truncated decimals,
// even where the nearest double lies just below a whole thousandth.
TEST(QuotientForFixed3, PrintsTheExactTruncatedDecimals) {
    for (std::int64_t denominator : {10, 1000, 10000, 100000, 1200000}) {
        for (std::int64_t numerator = -1000000; numerator <= 2000000; numerator += 7) {
            const std::int64_t thousandths = numerator * 1000 / denominator;
            const std::int64_t magnitude = thousandths < 0 ? -thousandths : thousandths;
            std::string fraction = std::to_string(magnitude % 1000);
            fraction.insert(0, 3 - fraction.size(), '0');
            const std::string expected = (numerator < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." + fraction;
            const double x = QuotientForFixed3(numerator, denominator);
            ASSERT_EQ(FormatFixed3(x), expected) << numerator << "/" << denominator;
            const double nearest = static_cast<double>(numerator) / static_cast<double>(denominator);
            ASSERT_LE(std::fabs(x - nearest), 4 * std::fabs(std::nextafter(nearest, kInf) - nearest));
        }
    }
    EXPECT_EQ(FormatFixed3(515160 / 1000.0), "515.159");  // why the helper exists
    EXPECT_EQ(FormatFixed3(QuotientForFixed3(515160, 1000)), "515.160");
}

// Numerators whose product with 1000 passes the 64-bit range: a bearing
// capacity d·fc·∑t with a plate of some 10^8 mm (the model fuzzer's finding
// overflowed on 29571674907600000 × 1000). Their thousandths are still
// exact below 10^12; from there on the quotient is the nearest double.
TEST(QuotientForFixed3, NumeratorsBeyondAThousandthOfTheRange) {
    EXPECT_EQ(FormatFixed3(QuotientForFixed3(29571674907600000, 1000000)), "29571674907.600");
    EXPECT_EQ(FormatFixed3(QuotientForFixed3(-29571674907600000, 1000000)), "-29571674907.600");
    EXPECT_EQ(FormatFixed3(QuotientForFixed3(9223372036854775807, 12000000)), "768614336404.564");
    EXPECT_EQ(QuotientForFixed3(9223372036854775807, 1), 9223372036854775807.0);
    EXPECT_EQ(QuotientForFixed3(-9223372036854775807, 1000), -9223372036854775.807);
}

struct CeilCase {
    double x;
    const char* text;
};

class CeilToFixed3Table : public testing::TestWithParam<CeilCase> {};

// Utilisations rounded up by hand: a value above a thousandth never prints as
// that thousandth, and a value that is a thousandth prints as itself.
TEST_P(CeilToFixed3Table, PrintsTheDecimalsRoundedUp) {
    EXPECT_EQ(FormatFixed3(CeilToFixed3(GetParam().x)), GetParam().text) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(
    HandValues, CeilToFixed3Table,
    testing::Values(CeilCase{1.0006, "1.001"}, CeilCase{1.0, "1.000"}, CeilCase{std::nextafter(1.0, 2.0), "1.001"},
                    CeilCase{std::nextafter(1.0, 0.0), "1.000"}, CeilCase{60.149 / 62.775, "0.959"},
                    CeilCase{44.642857142857146 / 41.616, "1.073"}, CeilCase{0.475, "0.475"}, CeilCase{0.1, "0.100"},
                    CeilCase{0.001, "0.001"}, CeilCase{0.0011, "0.002"}, CeilCase{0.0, "0.000"},
                    CeilCase{1.2345678901234567e-07, "0.001"}, CeilCase{0.9999, "1.000"}, CeilCase{515.1591, "515.160"},
                    CeilCase{-0.0005, "0.000"}, CeilCase{-1.0006, "-1.000"}, CeilCase{2.5e6 + 0.0001, "2500000.001"},
                    CeilCase{1e13, "10000000000000.000"}, CeilCase{kInf, "0.000"}));

// The thousandths of x's shortest text rounded up, from the library's own
// shortest conversion in scientific form ("d.ddde-05"), for |x| < 1e12.
std::int64_t ShortestTextCeilThousandths(double x) {
    char buffer[40];
    const std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific).ptr);
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    // value = digits × 10^(exponent − (digits − 1)); thousandths shift it by 3.
    const int shift = std::stoi(text.substr(e + 1)) - static_cast<int>(digits.size()) + 1 + 3;
    std::int64_t whole = 0;
    bool rest = false;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (static_cast<int>(i) < static_cast<int>(digits.size()) + shift) {
            whole = whole * 10 + (digits[i] - '0');
        } else {
            rest = rest || digits[i] != '0';
        }
    }
    for (int i = 0; i < shift; ++i) whole *= 10;
    if (x < 0) return -whole;
    return rest ? whole + 1 : whole;
}

// Values of every size, and those a few ulps either side of a thousandth,
// where the product x × 1000 alone would round the wrong way.
TEST(CeilToFixed3, RoundsTheShortestTextUpEverywhere) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-9, 11);
    std::uniform_int_distribution<std::int64_t> thousandths(-2'000'000, 2'000'000);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (int i = 0; i < 200'000; ++i) {
        double x = unit(random) * std::pow(10.0, magnitude(random));
        if (i % 2 == 1) {
            x = static_cast<double>(thousandths(random)) / 1000.0;
            for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1) {
                x = std::nextafter(x, step > 0 ? kInf : -kInf);
            }
        }
        ASSERT_EQ(static_cast<std::int64_t>(std::round(CeilToFixed3(x) * 1000.0)), ShortestTextCeilThousandths(x)) << x;
    }
}

}  // namespace
}  // namespace vemo
