// The fallbacks that stand in for <charconv> where the standard library has
// no floating-point conversions, held against the library's own on this
// platform.
#include "text/double_charconv.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vemo {
namespace {

// The feature-test macro must report the library's floating-point from_chars and to_chars, because
// every test here uses them as the reference.
static_assert(__cpp_lib_to_chars >= 201611L, "these tests compare with the library's own conversions");

// The library's and the fallback's reading of one text agree in status, end
// and value, bit for bit; on failure the value stays as it was.
void ExpectSameReading(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both outputs start from the same sentinel, so on a failed reading the bit comparison also
    // shows that neither side wrote the value.
    constexpr double kUntouched = -12345.0;
    double expected = kUntouched;
    double actual = kUntouched;
    const auto want = std::from_chars(first, last, expected, std::chars_format::general);
    const auto got = charconv_fallback::FromChars(first, last, actual);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    // Ends are compared as offsets from the start, so the fallback must stop at the same character
    // as the library.
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
    // Bits rather than values are compared, so a 0 that should be −0 fails; a double comparison
    // would call them equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << '"' << text << "\": " << actual << " vs " << expected;
}

void ExpectSameWholeDigits(double value) {
    // 400 characters hold the largest double's 309 whole digits with a sign.
    std::array<char, 400> want{};
    std::array<char, 400> got{};
    // Fixed format with precision 0 writes the whole digits with no decimal point.
    const auto w = std::to_chars(want.data(), want.data() + want.size(), value, std::chars_format::fixed, 0);
    const auto g = charconv_fallback::WholeToChars(got.data(), got.data() + got.size(), value);
    ASSERT_EQ(w.ec, std::errc{});
    ASSERT_EQ(g.ec, std::errc{}) << value;
    EXPECT_EQ(std::string(got.data(), g.ptr), std::string(want.data(), w.ptr));
}

struct TextCase {
    const char* name;
    std::string text;
};

class FromCharsTable : public testing::TestWithParam<TextCase> {};

TEST_P(FromCharsTable, ReadsAsTheLibraryDoes) { ExpectSameReading(GetParam().text); }

// Beyond ordinary numbers, the cases cover boundaries around the largest double, subnormals and
// the tie between zero and the smallest subnormal, and halfway values near 2^53 that need
// round-half-even. They also cover 800-digit mantissas, exponents too long for any integer, and
// texts the library refuses, such as a leading plus, a leading blank or no digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromCharsTable,
    testing::Values(
        TextCase{"Zero", "0"}, TextCase{"NegativeZero", "-0"}, TextCase{"ZeroHugeExponent", "0e999999999"},
        TextCase{"Integer", "100"}, TextCase{"Decimal", "12.5"}, TextCase{"TrailingPoint", "5."},
        TextCase{"LeadingPoint", ".5"}, TextCase{"Exponent", "-.5e1"}, TextCase{"DanglingExponent", "1e"},
        TextCase{"DanglingExponentSign", "1e+"}, TextCase{"StopsAtLetter", "2E3x"},
        TextCase{"StopsAtSecondPoint", "1.2.3"}, TextCase{"OneTenth", "0.1"},
        TextCase{"LargestDouble", "1.7976931348623157e308"}, TextCase{"RoundsDownToLargest", "1.7976931348623158e308"},
        TextCase{"RoundsUpToInfinity", "1.7976931348623159e308"}, TextCase{"Overflow", "1e400"},
        TextCase{"NegativeOverflow", "-1e400"}, TextCase{"SmallestNormal", "2.2250738585072014e-308"},
        TextCase{"Subnormal", "1e-310"}, TextCase{"SmallestSubnormal", "4.9406564584124654e-324"},
        TextCase{"HalfSmallestRoundsToZero", "2.4703282292062327e-324"},
        TextCase{"JustAboveHalfSmallest", "2.4703282292062328e-324"}, TextCase{"Underflow", "1e-400"},
        TextCase{"TwoToThe63", "9223372036854775808"}, TextCase{"HalfwayEven", "9007199254740993"},
        TextCase{"HalfwayEvenUp", "9007199254740995"}, TextCase{"LongMantissa", "3." + std::string(800, '3') + "e-5"},
        TextCase{"LongZeros", "0." + std::string(400, '0') + "1e400"},
        TextCase{"HugeExponentDigits", "1e-" + std::string(40, '9')}, TextCase{"Empty", ""}, TextCase{"Point", "."},
        TextCase{"Minus", "-"}, TextCase{"Plus", "+1"}, TextCase{"Space", " 1"}, TextCase{"Letters", "abc"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Doubles from every part of the range, as the shortest text that reads back,
// with 17 significant digits, and with digits beyond the exact value.
TEST(FromChars, ReadsRandomDoublesAsTheLibraryDoes) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        // Clearing the sign bit keeps values non-negative, and the few draws with an all-ones
        // exponent are infinities or NaNs and are skipped.
        const double value = std::bit_cast<double>(random() & 0x7FFF'FFFF'FFFF'FFFFULL);
        if (!std::isfinite(value)) continue;
        std::array<char, 64> shortest{};
        const auto end = std::to_chars(shortest.data(), shortest.data() + shortest.size(), value);
        ExpectSameReading(std::string(shortest.data(), end.ptr));
        // Scientific texts with 16, 17 and 30 digits after the point: too few to round-trip, just
        // enough, and more digits than needed.
        for (int precision : {16, 17, 30}) {
            std::array<char, 64> digits{};
            const auto e = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                         std::chars_format::scientific, precision);
            ExpectSameReading(std::string(digits.data(), e.ptr));
        }
    }
}

// Exactly representable values, written out in full: dyadic fractions and
// whole numbers up to the top of the range.
TEST(FromChars, ReadsExactDecimalsAsTheLibraryDoes) {
    for (int exponent = -1074; exponent <= 1023; exponent += 7) {
        // Every 7th power of two from the smallest subnormal 2^-1074 up to 2^1023.
        const double value = std::ldexp(1.0, exponent);
        std::array<char, 1200> digits{};
        const auto e = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed,
                                     exponent < 0 ? -exponent : 0);
        ASSERT_EQ(e.ec, std::errc{});
        ExpectSameReading(std::string(digits.data(), e.ptr));
    }
}

TEST(FromChars, IgnoresTheProcessLocale) {
    // The locale name is copied because setlocale may overwrite the string it returns on a later
    // call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A German numeric locale uses a comma as decimal point, so a reading that followed the locale
    // would stop at the point.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    double value = 0.0;
    const std::string text = "12.5";
    const auto result = charconv_fallback::FromChars(text.data(), text.data() + text.size(), value);
    // The locale is restored before the expectations, so a failure does not leave other tests in
    // the German locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(result.ptr, text.data() + text.size());
    EXPECT_EQ(value, 12.5);
}

struct WholeCase {
    const char* name;
    double value;
};

class WholeToCharsTable : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeToCharsTable, WritesTheLibrarysDigits) { ExpectSameWholeDigits(GetParam().value); }

// Around 2^53, 2^63 and 2^64 whole values no longer fit the integer widths. 1e22 is exactly
// representable and 1e23 is not, so its digits are those of the nearest double.
INSTANTIATE_TEST_SUITE_P(Cases, WholeToCharsTable,
                         testing::Values(WholeCase{"Zero", 0.0}, WholeCase{"NegativeZero", -0.0}, WholeCase{"One", 1.0},
                                         WholeCase{"MinusOne", -1.0}, WholeCase{"Largest53Bit", 9007199254740991.0},
                                         WholeCase{"TwoToThe63", 9223372036854775808.0},
                                         WholeCase{"TwoToThe64", 18446744073709551616.0}, WholeCase{"TenToThe22", 1e22},
                                         WholeCase{"TenToThe23", 1e23},
                                         WholeCase{"Largest", std::numeric_limits<double>::max()},
                                         WholeCase{"NegativeLargest", -std::numeric_limits<double>::max()}),
                         [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

TEST(WholeToChars, WritesTheLibrarysDigitsAcrossTheRange) {
    std::mt19937_64 random(17);
    for (int exponent = 0; exponent <= 1023; ++exponent) {
        for (int i = 0; i < 8; ++i) {
            // A random 53-bit mantissa at this binary exponent: whole from 2^52 up.
            const double fraction = 1.0 + std::ldexp(static_cast<double>(random() >> 12), -52);
            // For exponents below 52 the scaled value has a fractional part, which trunc drops to
            // leave a whole number; odd draws are negated.
            const double value = std::trunc(std::ldexp(fraction, exponent));
            ExpectSameWholeDigits(i % 2 ? -value : value);
        }
    }
}

TEST(WholeToChars, SaysWhenTheDigitsDoNotFit) {
    std::array<char, 19> buffer{};  // 2^63 has 19 digits, the sign makes 20
    // −2^63 needs 20 characters in 19, so the result must report value_too_large with ptr at the
    // buffer's end, as the library's to_chars does.
    const auto result =
        charconv_fallback::WholeToChars(buffer.data(), buffer.data() + buffer.size(), -9223372036854775808.0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, buffer.data() + buffer.size());
}

void ExpectSameShortest(double value) {
    std::array<char, 64> want{};
    std::array<char, 64> got{};
    // Without a format the library writes the shortest text that reads back to the same double.
    const auto w = std::to_chars(want.data(), want.data() + want.size(), value);
    const auto g = charconv_fallback::ShortestToChars(got.data(), got.data() + got.size(), value);
    ASSERT_EQ(g.ec, std::errc{}) << value;
    EXPECT_EQ(std::string(got.data(), g.ptr), std::string(want.data(), w.ptr));
}

class ShortestTable : public testing::TestWithParam<WholeCase> {};

TEST_P(ShortestTable, WritesTheLibrarysText) { ExpectSameShortest(GetParam().value); }

// The cases include switches between fixed and exponent forms near 1e-5 and 1e21, the range ends,
// and infinities and NaNs, whose text and sign must match the library's.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortestTable,
    testing::Values(WholeCase{"Zero", 0.0}, WholeCase{"NegativeZero", -0.0}, WholeCase{"Hundred", 100.0},
                    WholeCase{"OneTenth", 0.1}, WholeCase{"TenThousandth", 0.0001}, WholeCase{"Small", 1e-5},
                    WholeCase{"TenToThe21", 1e21}, WholeCase{"TenToThe22", 1e22}, WholeCase{"TenToThe23", 1e23},
                    WholeCase{"Negative", -12.5}, WholeCase{"Largest", std::numeric_limits<double>::max()},
                    WholeCase{"SmallestNormal", std::numeric_limits<double>::min()},
                    WholeCase{"SmallestSubnormal", std::numeric_limits<double>::denorm_min()},
                    WholeCase{"TwoToThe63", 9223372036854775808.0}, WholeCase{"NineNines", 999999999.0},
                    WholeCase{"JustBelowOne", 0.9999999999999999},
                    WholeCase{"Infinity", std::numeric_limits<double>::infinity()},
                    WholeCase{"NegativeInfinity", -std::numeric_limits<double>::infinity()},
                    WholeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()},
                    WholeCase{"NegativeNotANumber", -std::numeric_limits<double>::quiet_NaN()}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

// Random doubles of every size, and the powers of two, whose neighbours below
// lie half as far as those above.
TEST(ShortestToChars, WritesTheLibrarysTextAcrossTheRange) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        // Unlike the reading test, the sign bit is kept here, so negative values are covered too.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) ExpectSameShortest(value);
    }
    for (int exponent = -1074; exponent <= 1023; ++exponent) ExpectSameShortest(std::ldexp(1.0, exponent));
}

}  // namespace
}  // namespace vemo
