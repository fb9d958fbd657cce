#include "text/exact_decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

// Shorthand for building a value from a literal; every literal passed to it here is a valid
// number.
ExactDecimal D(const char* text) { return ExactDecimal::Of(text); }

struct ReadCase {
    const char* name;
    const char* typed;
    const char* text;  // ToText()
};

class ExactDecimalRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ExactDecimalRead, KeepsEveryTypedDigit) {
    const ReadCase& c = GetParam();
    const DecimalReading reading = ExactDecimal::Read(c.typed);
    ASSERT_TRUE(reading.value.has_value()) << c.typed;
    EXPECT_EQ(reading.value->ToText(), c.text);
    // The number fields read the same text to the same double.
    EXPECT_EQ(reading.value->ToDouble(), ParseNumber(c.typed));
}

// ToText drops the plus sign, leading and trailing zeros and the sign of zero. It keeps 1.5e300 in
// exponent form but writes 1e3 out as 1000, and 1e-400, below any double, is still read exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactDecimalRead,
    testing::Values(ReadCase{"Integer", "40", "40"}, ReadCase{"Negative", "-20", "-20"},
                    ReadCase{"TrailingZeros", "3.100", "3.1"}, ReadCase{"LeadingZeros", "0012.3400", "12.34"},
                    ReadCase{"PlusSign", "+4", "4"}, ReadCase{"PointFirst", ".5", "0.5"},
                    ReadCase{"PointLast", "5.", "5"}, ReadCase{"Exponent", "1e3", "1000"},
                    ReadCase{"NegativeExponent", "2.5E-2", "0.025"}, ReadCase{"Blanks", " \t7 ", "7"},
                    ReadCase{"FullWidth", "－２０．５", "-20.5"}, ReadCase{"IdeographicSpace", "\u30008", "8"},
                    ReadCase{"NegativeZero", "-0", "0"}, ReadCase{"ZeroHugeExponent", "0e99999999999", "0"},
                    ReadCase{"SeventeenDigits", "0.30000000000000004", "0.30000000000000004"},
                    ReadCase{"Large", "1.5e300", "1.5e300"}, ReadCase{"Smallest", "1e-400", "1e-400"},
                    ReadCase{"NearMaximum", "1.7976931348623157e308", "1.7976931348623157e308"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct RefusedText {
    const char* name;
    const char* typed;
    DecimalTextError error;
};

class ExactDecimalRefusal : public testing::TestWithParam<RefusedText> {};

TEST_P(ExactDecimalRefusal, SaysWhy) {
    const RefusedText& c = GetParam();
    const DecimalReading reading = ExactDecimal::Read(c.typed);
    EXPECT_FALSE(reading.value.has_value()) << c.typed;
    EXPECT_EQ(reading.error, c.error);
}

// Anything besides one decimal number with optional blanks is NotANumber, including inf and hex.
// Magnitudes above the double range, such as 1.8e308, or below 1e-400, such as 1e-401, are
// OutOfRange.
INSTANTIATE_TEST_SUITE_P(Texts, ExactDecimalRefusal,
                         testing::Values(RefusedText{"Empty", "", DecimalTextError::NotANumber},
                                         RefusedText{"Blank", "  ", DecimalTextError::NotANumber},
                                         RefusedText{"TrailingLetter", "12a", DecimalTextError::NotANumber},
                                         RefusedText{"Comma", "1,5", DecimalTextError::NotANumber},
                                         RefusedText{"TwoNumbers", "1 2", DecimalTextError::NotANumber},
                                         RefusedText{"BareExponent", "1e", DecimalTextError::NotANumber},
                                         RefusedText{"TwoSigns", "--1", DecimalTextError::NotANumber},
                                         RefusedText{"Infinity", "inf", DecimalTextError::NotANumber},
                                         RefusedText{"Hex", "0x10", DecimalTextError::NotANumber},
                                         RefusedText{"Overflow", "1e309", DecimalTextError::OutOfRange},
                                         RefusedText{"JustOverMaximum", "1.8e308", DecimalTextError::OutOfRange},
                                         RefusedText{"HugeExponent", "-1e999999999999999999",
                                                     DecimalTextError::OutOfRange},
                                         RefusedText{"TooSmall", "1e-401", DecimalTextError::OutOfRange}),
                         [](const testing::TestParamInfo<RefusedText>& info) { return std::string(info.param.name); });

// The trap of the combination sums: doubles print 3.099.
TEST(ExactDecimal, CombinationSumIsExact) {
    // The exact products are −26, 37.5 and −8.4, which sum to 3.1, but the sum in doubles comes
    // out just under 3.1.
    const double inDoubles = 1.3 * -20.0 + 1.5 * 25.0 + 1.05 * -8.0;
    EXPECT_EQ(FormatFixed3(inDoubles), "3.099");

    const ExactDecimal sum = D("1.3") * D("-20") + D("1.5") * D("25") + D("1.05") * D("-8");
    EXPECT_EQ(sum, D("3.1"));
    // ToText(3) pads the exact 3.1 to three decimals.
    EXPECT_EQ(sum.ToText(3), "3.100");
    EXPECT_EQ(FormatFixed3(sum.ToDouble()), "3.100");
}

struct Product {
    const char* a;
    const char* b;
    const char* product;
};

class ExactDecimalProduct : public testing::TestWithParam<Product> {};

TEST_P(ExactDecimalProduct, IsExact) {
    const Product& c = GetParam();
    // Both orders are checked. Twelve nines squared has 24 digits, more than a 64-bit integer can
    // hold, and the product must still be exact.
    EXPECT_EQ((D(c.a) * D(c.b)).ToText(), c.product);
    EXPECT_EQ((D(c.b) * D(c.a)).ToText(), c.product);
}

INSTANTIATE_TEST_SUITE_P(Factors, ExactDecimalProduct,
                         testing::Values(Product{"1.5", "0.7", "1.05"}, Product{"1.05", "1.1", "1.155"},
                                         Product{"0.1", "0.2", "0.02"}, Product{"-1.4", "-2", "2.8"},
                                         Product{"1.3", "-0.5", "-0.65"}, Product{"0", "-7", "0"},
                                         Product{"999999999999", "999999999999", "999999999998000000000001"},
                                         Product{"1e300", "1e-300", "1"}));

TEST(ExactDecimal, SumsCancelToZero) {
    const ExactDecimal zero = D("0.1") + D("0.2") - D("0.3");
    // 0.1 + 0.2 − 0.3 cancels to exactly zero, and that zero is not negative, so it prints as
    // 0.000 with no minus sign.
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(zero.IsNegative());
    EXPECT_EQ(zero.ToText(3), "0.000");
    // An exact sum keeps 1e-300 beside 1e300, where in doubles it would be lost.
    EXPECT_EQ(D("1e300") + D("1e-300") - D("1e300"), D("1e-300"));
    EXPECT_TRUE((D("2") - D("2.5")).IsNegative());
}

TEST(ExactDecimal, TextReadsBackAsItsDouble) {
    // Each text goes through ToText and is read again, and must give back the same exact value and
    // the same double.
    for (const char* text : {"1e-31", "-1.25e31", "123456.789", "-0.000001", "1e-400"}) {
        const ExactDecimal value = D(text);
        EXPECT_EQ(D(value.ToText().c_str()), value) << text;
        EXPECT_EQ(ParseNumber(value.ToText()), value.ToDouble()) << text;
    }
    EXPECT_EQ(D("1").ToText(1), "1.0");
    // A minimum of one decimal pads "1" to "1.0" but never cuts digits, so 1.05 stays as is.
    EXPECT_EQ(D("1.05").ToText(1), "1.05");
    EXPECT_EQ(D("-26").ToText(3), "-26.000");
    // 1e-31 stays in exponent form while 1e-30 is written out in full.
    EXPECT_EQ(D("1e-31").ToText(), "1e-31");
    EXPECT_EQ(D("1e-30").ToText(), "0.000000000000000000000000000001");
}

// The sum becomes a double once: 2^53 + 1 + 1e-10 rounds up, where adding
// the same terms in doubles loses the last ones.
TEST(ExactDecimal, SumIsRoundedOnce) {
    const ExactDecimal sum = D("9007199254740992") + D("1") + D("1e-10");
    // 2^53 + 1 lies exactly halfway between 2^53 and 2^53 + 2, so the extra 1e-10 tips the single
    // rounding up to 2^53 + 2.
    EXPECT_EQ(sum.ToDouble(), 9007199254740994.0);
    EXPECT_EQ((D("9007199254740992") + D("1")).ToDouble(), 9007199254740992.0);  // a tie goes to even
}

TEST(ExactDecimal, SumBeyondTheDoubleRangeIsInfinite) {
    const ExactDecimal large = D("1.7e308") * D("1.5");
    EXPECT_EQ(large.ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-large).ToDouble(), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace vemo
