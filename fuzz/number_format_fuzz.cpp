// FormatFixed3 (and AppendFixed3), IntFromFixed3 and FormatInt on arbitrary
// doubles and integers, checked against a slow reference that works out the
// decimals exactly from the bits of the double, with no floating-point
// formatting at all.
//
// Input: any bytes. Every 8-byte chunk is taken twice: as the bit pattern of
// a double (NaN, infinities, subnormals, huge values) and as a value of
// engineering size with up to seven decimals, and the neighbours of both.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vemo/number_format.h"

namespace {

// Decimal digits of |trunc(x)| for a finite x: the double is m * 2^e exactly,
// so the whole part is m shifted, written out in base 10^9 limbs.
std::string ExactWholeDigits(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    if (exponent < 0) {
        mantissa = -exponent >= 64 ? 0 : mantissa >> -exponent;
        exponent = 0;
    }

    constexpr std::uint64_t kBase = 1'000'000'000;
    std::vector<std::uint64_t> limbs;  // least significant first
    do {
        limbs.push_back(mantissa % kBase);
        mantissa /= kBase;
    } while (mantissa != 0);
    while (exponent > 0) {
        const int shift = exponent < 28 ? exponent : 28;
        exponent -= shift;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t v = (limb << shift) + carry;
            limb = v % kBase;
            carry = v / kBase;
        }
        while (carry != 0) {
            limbs.push_back(carry % kBase);
            carry /= kBase;
        }
    }

    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        digits.append(9 - limb.size(), '0');
        digits += limb;
    }
    return digits;
}

std::string ReferenceFixed3(double x) {
    if (std::isnan(x)) return "-0.000";
    if (std::isinf(x)) return x > 0 ? "0.000" : "-0.000";

    // The thousandths come from the rounded product, none when it overflows.
    std::string thousandths = "000";
    const double product = x * 1000.0;
    if (std::isfinite(product)) {
        const std::string digits = ExactWholeDigits(product);
        const std::size_t take = digits.size() < 3 ? digits.size() : 3;
        thousandths = std::string(3 - take, '0') + digits.substr(digits.size() - take);
    }
    // Every negative value shows its "-", negative zero does not.
    return (x < 0 ? "-" : "") + ExactWholeDigits(x) + "." + thousandths;
}

// Reads the text as a decimal integer up to the point, saturating.
std::int32_t ReferenceIntFromText(const std::string& text) {
    const bool negative = text[0] == '-';
    const std::string digits = text.substr(negative ? 1 : 0, text.find('.') - (negative ? 1 : 0));
    const std::string limit = negative ? "2147483648" : "2147483647";
    const bool beyond = digits.size() > limit.size() || (digits.size() == limit.size() && digits >= limit);
    if (beyond) {
        return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    const std::int64_t magnitude = std::stoll(digits);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

[[noreturn]] void Fail(const char* what, double x, const std::string& got, const std::string& expected) {
    std::fprintf(stderr, "%s(%a = %.17g): got \"%s\", expected \"%s\"\n", what, x, x, got.c_str(),
                 expected.c_str());
    std::abort();
}

void CheckDouble(double x) {
    const std::string expected = ReferenceFixed3(x);
    const std::string text = vemo::FormatFixed3(x);
    if (text != expected) Fail("FormatFixed3", x, text, expected);
    std::string appended = "<br>";
    vemo::AppendFixed3(appended, x);
    if (appended != "<br>" + expected) Fail("AppendFixed3", x, appended, "<br>" + expected);

    const std::int32_t expectedInt = std::isfinite(x) ? ReferenceIntFromText(expected) : 0;
    const std::int32_t value = vemo::IntFromFixed3(x);
    if (value != expectedInt) Fail("IntFromFixed3", x, std::to_string(value), std::to_string(expectedInt));
}

void CheckInt(std::int32_t n) {
    const std::string text = vemo::FormatInt(n);
    if (text != std::to_string(n)) Fail("FormatInt", n, text, std::to_string(n));
}

// A value like those typed or computed in a report: up to 15 significant
// digits and 0 to 7 decimals.
double EngineeringValue(std::uint64_t bits) {
    static constexpr double kScales[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7};
    const std::int64_t whole = (std::bit_cast<std::int64_t>(bits) >> 3) % 1'000'000'000'000'000;
    return static_cast<double>(whole) / kScales[bits & 7];
}

void CheckAround(double x) {
    CheckDouble(x);
    CheckDouble(std::nextafter(x, std::numeric_limits<double>::infinity()));
    CheckDouble(std::nextafter(x, -std::numeric_limits<double>::infinity()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t pos = 0; pos < size; pos += 8) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data + pos, size - pos < 8 ? size - pos : 8);
        CheckAround(std::bit_cast<double>(bits));
        CheckAround(EngineeringValue(bits));
        CheckInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    }
    return 0;
}
