#pragma once

// Decimal conversions of doubles for the number reader and FormatFixed3.
// Where the standard library's <charconv> handles floating point
// (__cpp_lib_to_chars) they are the library's own; where it does not (libc++
// before 14, which Emscripten 3.1 ships) the exact fallbacks below stand in
// and give the same results. The tests hold the fallbacks against the library.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include <locale.h>  // newlocale (POSIX)
#include <stdlib.h>  // strtod_l

namespace vemo {

namespace charconv_fallback {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// As std::from_chars(first, last, value, std::chars_format::general) for
// decimal texts: [-] digits [. [digits]] | [-] . digits, then optionally
// (e|E) [+-] digits. "inf", "nan" and anything else that does not start like
// that give invalid_argument. A value beyond the double range, or one that
// rounds to zero from non-zero digits, gives result_out_of_range; value is
// then left as it was.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool nonZeroDigit = false;
    std::size_t digits = 0;
    const auto scanDigits = [&] {
        for (; p != last && IsDecimalDigit(*p); ++p, ++digits) nonZeroDigit = nonZeroDigit || *p != '0';
    };
    scanDigits();
    if (p != last && *p == '.') {
        ++p;
        scanDigits();
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && IsDecimalDigit(*e)) {
            while (e != last && IsDecimalDigit(*e)) ++e;
            p = e;
        }
    }

    // The C library's conversion is correctly rounded; the "C" locale keeps
    // its decimal point a '.' whatever the process locale says.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string text(first, p);
    const double parsed = strtod_l(text.c_str(), nullptr, cLocale);
    if (std::isinf(parsed) || (parsed == 0.0 && nonZeroDigit)) return {p, std::errc::result_out_of_range};
    value = parsed;
    return {p, std::errc{}};
}

// As std::to_chars(first, last, value, std::chars_format::fixed, 0) for a
// finite whole number: its exact decimal digits, "-" in front when negative.
// value_too_large, as the library, when the digits do not fit.
inline std::to_chars_result WholeToChars(char* first, char* last, double value) {
    // value = mantissa * 2^exponent exactly, mantissa below 2^53.
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent < 0) {
        mantissa = exponent > -64 ? mantissa >> -exponent : 0;  // whole: only zero bits go
        exponent = 0;
    }

    // Little-endian limbs of nine decimal digits; doubling in steps of at most
    // 2^32 keeps every product within 64 bits.
    constexpr std::uint64_t kLimb = 1'000'000'000;
    std::vector<std::uint64_t> limbs{mantissa % kLimb, mantissa / kLimb % kLimb, mantissa / kLimb / kLimb};
    while (exponent > 0) {
        const int step = exponent < 32 ? exponent : 32;
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = (limb << step) + carry;
            limb = product % kLimb;
            carry = product / kLimb;
        }
        while (carry > 0) {
            limbs.push_back(carry % kLimb);
            carry /= kLimb;
        }
        exponent -= step;
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();

    char* out = first;
    const auto put = [&](std::uint64_t limb, int width) {
        char group[9];
        const char* end = std::to_chars(group, group + sizeof group, limb).ptr;
        const auto length = static_cast<int>(end - group);
        if (last - out < width || last - out < length) return false;
        for (int pad = length; pad < width; ++pad) *out++ = '0';
        for (const char* c = group; c != end; ++c) *out++ = *c;
        return true;
    };
    if (std::signbit(value)) {
        if (out == last) return {last, std::errc::value_too_large};
        *out++ = '-';
    }
    if (!put(limbs.back(), 0)) return {last, std::errc::value_too_large};
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        if (!put(*limb, 9)) return {last, std::errc::value_too_large};
    }
    return {out, std::errc{}};
}

}  // namespace charconv_fallback

inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value, std::chars_format::general);
#else
    return charconv_fallback::FromChars(first, last, value);
#endif
}

inline std::to_chars_result WholeDoubleToChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed, 0);
#else
    return charconv_fallback::WholeToChars(first, last, value);
#endif
}

}  // namespace vemo
