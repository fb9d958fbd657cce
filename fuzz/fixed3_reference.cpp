#include "fixed3_reference.h"

#include <array>
#include <bit>
#include <cstddef>
#include <limits>
#include <optional>

namespace vemo::fuzz {

namespace {

// A finite double is exactly (-1)^negative * mantissa * 2^exponent.
struct BinaryValue {
    bool negative;
    std::uint64_t mantissa;
    int exponent;
};

constexpr int kAllOnesExponent = 0x7FF;

int BiasedExponent(std::uint64_t bits) { return static_cast<int>((bits >> 52) & 0x7FF); }
std::uint64_t Fraction(std::uint64_t bits) { return bits & ((std::uint64_t{1} << 52) - 1); }

bool IsFinite(double x) { return BiasedExponent(std::bit_cast<std::uint64_t>(x)) != kAllOnesExponent; }

BinaryValue Decompose(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = BiasedExponent(bits);
    BinaryValue v{(bits >> 63) != 0, Fraction(bits), -1074};
    if (biased != 0) {
        v.mantissa |= std::uint64_t{1} << 52;
        v.exponent = biased - 1075;
    }
    return v;
}

// The whole part of |v| when it fits 64 bits. The cheap path: every value a
// report normally shows takes it.
std::optional<std::uint64_t> NarrowWholePart(const BinaryValue& v) {
    if (v.exponent < 0) return v.exponent <= -64 ? 0 : v.mantissa >> -v.exponent;
    if (v.exponent >= std::countl_zero(v.mantissa)) return std::nullopt;
    return v.mantissa << v.exponent;
}

// Writes the digits of n so that they end just before end; gives their start.
char* WriteDigits(char* end, std::uint64_t n) {
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return end;
}

void AppendDigits(std::string& out, std::uint64_t n) {
    std::array<char, 20> buffer;
    char* end = buffer.data() + buffer.size();
    const char* start = WriteDigits(end, n);
    out.append(start, static_cast<std::size_t>(end - start));
}

// Digits of mantissa * 2^exponent for a value beyond 64 bits (up to the
// 309 digits of the largest double): base 10^9 limbs, shifted left in steps
// small enough that a limb and its carry stay within 64 bits.
void AppendWideDigits(std::string& out, std::uint64_t mantissa, int exponent) {
    constexpr std::uint64_t kBase = 1'000'000'000;
    constexpr int kMaxShift = 28;
    std::array<std::uint64_t, 36> limbs{};  // least significant first
    std::size_t used = 0;
    do {
        limbs[used++] = mantissa % kBase;
        mantissa /= kBase;
    } while (mantissa != 0);
    while (exponent > 0) {
        const int shift = exponent < kMaxShift ? exponent : kMaxShift;
        exponent -= shift;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const std::uint64_t v = (limbs[i] << shift) + carry;
            limbs[i] = v % kBase;
            carry = v / kBase;
        }
        while (carry != 0) {
            limbs[used++] = carry % kBase;
            carry /= kBase;
        }
    }

    AppendDigits(out, limbs[used - 1]);
    for (std::size_t i = used - 1; i-- > 0;) {
        std::array<char, 9> limb;
        std::uint64_t n = limbs[i];
        for (std::size_t d = limb.size(); d-- > 0; n /= 10) limb[d] = static_cast<char>('0' + n % 10);
        out.append(limb.data(), limb.size());
    }
}

// The last three digits of the whole part of |v|. A value beyond 64 bits is
// a whole number mantissa * 2^exponent, so they are that product modulo 1000.
int LastThreeDigits(const BinaryValue& v) {
    if (const auto whole = NarrowWholePart(v)) return static_cast<int>(*whole % 1000);
    std::uint64_t result = v.mantissa % 1000;
    std::uint64_t square = 2;
    for (int e = v.exponent; e != 0; e >>= 1) {
        if (e & 1) result = result * square % 1000;
        square = square * square % 1000;
    }
    return static_cast<int>(result);
}

}  // namespace

std::string ReferenceFixed3(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    if (!IsFinite(x)) {
        const bool nan = Fraction(bits) != 0;
        return nan || (bits >> 63) != 0 ? "-0.000" : "0.000";
    }

    // The thousandths come from the rounded product, none when it overflows.
    const double product = x * 1000.0;
    const int thousandths = IsFinite(product) ? LastThreeDigits(Decompose(product)) : 0;

    const BinaryValue v = Decompose(x);
    std::string text;
    const bool isZero = v.mantissa == 0;
    if (v.negative && !isZero) text += '-';
    if (const auto whole = NarrowWholePart(v)) {
        AppendDigits(text, *whole);
    } else {
        AppendWideDigits(text, v.mantissa, v.exponent);
    }
    const char fraction[4] = {'.', static_cast<char>('0' + thousandths / 100),
                              static_cast<char>('0' + thousandths / 10 % 10),
                              static_cast<char>('0' + thousandths % 10)};
    text.append(fraction, sizeof fraction);
    return text;
}

std::int32_t ReferenceIntFromFixed3(double x) {
    if (!IsFinite(x)) return 0;
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const BinaryValue v = Decompose(x);
    const auto whole = NarrowWholePart(v);
    if (v.negative) {
        if (!whole || *whole >= std::uint64_t{1} << 31) return kMin;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(*whole));
    }
    if (!whole || *whole >= static_cast<std::uint64_t>(kMax)) return kMax;
    return static_cast<std::int32_t>(*whole);
}

std::string ReferenceInt(std::int32_t n) {
    const std::int64_t wide = n;
    std::string text = n < 0 ? "-" : "";
    AppendDigits(text, static_cast<std::uint64_t>(wide < 0 ? -wide : wide));
    return text;
}

}  // namespace vemo::fuzz
