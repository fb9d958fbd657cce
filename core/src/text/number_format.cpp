#include "vemo/number_format.h"

#include "text/fixed3_writer.h"
#include "text/no_coverage.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "text/double_charconv.h"

namespace vemo {

namespace {

// Exact decimal digits of a whole-number double of any size.
char* WriteWholeNumber(char* dest, double whole) {
    // Integer conversion is much faster, and exact below 2^63.
    if (std::fabs(whole) < 9223372036854775808.0) {
        return std::to_chars(dest, dest + kFixed3MaxBytes, static_cast<std::int64_t>(whole)).ptr;
    }
    return WholeDoubleToChars(dest, dest + kFixed3MaxBytes, whole).ptr;
}

// Any finite or non-finite value.
char* WriteFixed3Wide(char* dest, double x) {
    const bool finite = std::isfinite(x);
    const double wholePart = finite ? std::trunc(x) : 0.0;

    // Thousandths are taken from the rounded product, as the decimals of the
    // report always have been; a product that overflows has none.
    int thousandths = 0;
    const double product = x * 1000.0;
    if (std::fabs(product) < 9223372036854775808.0) {
        const std::int64_t wholeThousandths = static_cast<std::int64_t>(product);
        thousandths = static_cast<int>((wholeThousandths < 0 ? -wholeThousandths : wholeThousandths) % 1000);
    } else if (std::isfinite(product)) {
        thousandths = static_cast<int>(std::fmod(std::fabs(std::trunc(product)), 1000.0));
    }

    if (wholePart == 0.0) {
        if (!(x >= 0.0)) *dest++ = '-';  // small negatives, -inf and NaN
        *dest++ = '0';
    } else {
        dest = WriteWholeNumber(dest, wholePart);
    }
    dest[0] = '.';
    dest[1] = static_cast<char>('0' + thousandths / 100);
    dest[2] = static_cast<char>('0' + thousandths / 10 % 10);
    dest[3] = static_cast<char>('0' + thousandths % 10);
    return dest + 4;
}

// "00" to "99": two digits written at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

VEMO_NO_COVERAGE std::size_t DecimalDigits(std::uint64_t value) {
    std::size_t digits = 1;
    for (; value >= 100; value /= 100) digits += 2;
    return digits + (value >= 10 ? 1 : 0);
}

// Below this magnitude x * 1000 fits a 64-bit integer, so the whole part and
// the thousandths both come from integer truncation.
constexpr double kShortPathLimit = 9.2e15;

// The common case, |x| < kShortPathLimit, in integer arithmetic.
VEMO_NO_COVERAGE char* WriteShortFixed3(char* dest, double x) {
    // The same digits as the wide path: the whole part truncated, the
    // thousandths from the rounded product x * 1000.
    const std::int64_t whole = static_cast<std::int64_t>(x);
    const std::int64_t product = static_cast<std::int64_t>(x * 1000.0);
    const auto thousandths = static_cast<std::uint64_t>(product < 0 ? -product : product) % 1000;

    if (whole < 0 || (whole == 0 && !(x >= 0.0))) *dest++ = '-';
    auto value = static_cast<std::uint64_t>(whole < 0 ? -whole : whole);
    char* end = dest + DecimalDigits(value);
    char* digit = end;
    for (; value >= 100; value /= 100) {
        digit -= 2;
        std::memcpy(digit, kDigitPairs + (value % 100) * 2, 2);
    }
    if (value >= 10) {
        std::memcpy(digit - 2, kDigitPairs + value * 2, 2);
    } else {
        digit[-1] = static_cast<char>('0' + value);
    }
    end[0] = '.';
    end[1] = static_cast<char>('0' + thousandths / 100);
    std::memcpy(end + 2, kDigitPairs + (thousandths % 100) * 2, 2);
    return end + 4;
}

}  // namespace

VEMO_NO_COVERAGE char* WriteFixed3(char* dest, double x) {
    return std::fabs(x) < kShortPathLimit ? WriteShortFixed3(dest, x) : WriteFixed3Wide(dest, x);
}

double QuotientForFixed3(std::int64_t numerator, std::int64_t denominator) {
    assert(denominator > 0 && denominator <= kLargestFixed3Denominator);
    double x = static_cast<double>(numerator) / static_cast<double>(denominator);
    // From 10^12 on a double holds no thousandths to put right.
    if (!(std::fabs(x) < 1e12)) return x;
    // numerator × 1000 / denominator truncated toward zero, as printed, from
    // the whole part and the remainder: the product itself may pass the
    // 64-bit range (a plate of 10^8 mm in a bearing capacity).
    const std::int64_t thousandths = numerator / denominator * 1000 + numerator % denominator * 1000 / denominator;
    const double awayFromZero = numerator < 0 ? -HUGE_VAL : HUGE_VAL;
    // The thousandths are read from the rounded product x × 1000; a quotient
    // stored just short of a whole thousandth loses it.
    for (int step = 0; step < 4 && static_cast<std::int64_t>(x * 1000.0) != thousandths; ++step) {
        x = std::nextafter(x, awayFromZero);
    }
    return x;
}

std::string FormatShortest(double x) {
    std::array<char, 32> buffer;  // "-d.dddddddddddddddde-308" at most
    const auto result = ShortestDoubleToChars(buffer.data(), buffer.data() + buffer.size(), x);
    return std::string(buffer.data(), result.ptr);
}

double CeilToFixed3(double x) {
    constexpr double kLargestRounded = 1e12;
    if (!std::isfinite(x) || std::fabs(x) >= kLargestRounded) return x;
    // Mostly x is far from every thousandth, and then its shortest text S is
    // on the same side of each as x: |1000·S − x × 1000| ≤ 2^-52·|x × 1000|
    // (S within half an ulp of x, the product rounded once), well inside the
    // margin. The product then decides without the text, which is slow to
    // write where the C++ library has no shortest conversion of its own.
    const double scaled = x * 1000.0;
    const double up = std::ceil(scaled);
    const double margin = 1e-15 * std::fabs(scaled);
    if (std::isnormal(x) && up - scaled > margin && scaled - (up - 1.0) > margin) {
        return QuotientForFixed3(static_cast<std::int64_t>(up), 1000);
    }
    // The shortest text is [-]digits[.digits][e±exponent]; read it as
    // ±mantissa × 10^exponent with a whole-number mantissa.
    const std::string text = FormatShortest(x);
    const bool negative = text.front() == '-';
    std::string digits;
    int exponent = 0;
    bool afterPoint = false;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == 'e') {
            const char* from = text.data() + i + 1;
            if (*from == '+') ++from;
            int written = 0;
            std::from_chars(from, text.data() + text.size(), written);
            exponent += written;
            break;
        } else {
            digits += c;
            if (afterPoint) --exponent;
        }
    }
    // Thousandths: the mantissa shifted three places up; digits shifted out
    // below the thousandths round a positive value up and a negative one
    // toward zero, which is up as well.
    const int shift = exponent + 3;
    std::int64_t thousandths = 0;
    bool remainder = false;
    const int kept = static_cast<int>(digits.size()) + (shift < 0 ? shift : 0);
    for (int i = 0; i < static_cast<int>(digits.size()); ++i) {
        if (i < kept) {
            thousandths = thousandths * 10 + (digits[static_cast<std::size_t>(i)] - '0');
        } else {
            remainder = remainder || digits[static_cast<std::size_t>(i)] != '0';
        }
    }
    for (int i = 0; i < shift; ++i) thousandths *= 10;
    if (negative) thousandths = -thousandths;
    if (remainder && !negative) ++thousandths;
    return QuotientForFixed3(thousandths, 1000);
}

void AppendFixed3(std::string& out, double x) {
    char buffer[kFixed3MaxBytes];
    out.append(buffer, WriteFixed3(buffer, x));
}

std::string FormatFixed3(double x) {
    std::string text;
    AppendFixed3(text, x);
    return text;
}

std::string FormatFixed3Trimmed(double x) {
    std::string text = FormatFixed3(x);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string FormatInt(std::int32_t n) {
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), result.ptr);
}

std::int32_t IntFromFixed3(double x) {
    if (!std::isfinite(x)) return 0;
    const double whole = std::trunc(x);
    if (whole >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (whole <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

}  // namespace vemo
