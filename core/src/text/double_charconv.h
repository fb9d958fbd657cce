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

#include <locale.h>  // newlocale (POSIX), _create_locale (Windows)
#include <stdlib.h>  // strtod_l, _strtod_l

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
    const std::string text(first, p);
#ifdef _WIN32
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    const double parsed = _strtod_l(text.c_str(), nullptr, cLocale);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double parsed = strtod_l(text.c_str(), nullptr, cLocale);
#endif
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

// The decimal digits of n ("-" in front when negative), through the integer
// <charconv> that every library has.
inline std::string IntegerDigits(long long n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// |value| = digits x 10^exponent exactly, for a finite value: the digits
// without leading zeros ("0" for zero). A double is mantissa x 2^e, and
// 2^-k = 5^k x 10^-k, so the digits are those of mantissa x 2^e or of
// mantissa x 5^-e.
struct ExactDecimal {
    std::string digits;
    int exponent = 0;
};

inline ExactDecimal ExactDecimalOf(double value) {
    int e = 0;
    const double fraction = std::frexp(std::fabs(value), &e);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e -= 53;
    if (mantissa == 0) return {"0", 0};
    for (; (mantissa & 1) == 0 && e < 0; mantissa >>= 1) ++e;

    // Little-endian limbs of nine decimal digits; each step's products stay
    // within 64 bits (a limb is below 10^9, a step's factor at most 2^32).
    constexpr std::uint64_t kLimb = 1'000'000'000;
    std::vector<std::uint64_t> limbs{mantissa % kLimb, mantissa / kLimb % kLimb, mantissa / kLimb / kLimb};
    const auto multiply = [&](std::uint64_t factor) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = product % kLimb;
            carry = product / kLimb;
        }
        for (; carry > 0; carry /= kLimb) limbs.push_back(carry % kLimb);
    };
    for (int left = e; left > 0; left -= 32) multiply(std::uint64_t{1} << (left < 32 ? left : 32));
    for (int left = -e; left > 0; left -= 13) {
        std::uint64_t power = 1;
        for (int i = 0; i < (left < 13 ? left : 13); ++i) power *= 5;
        multiply(power);
    }
    while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();

    ExactDecimal exact{IntegerDigits(static_cast<long long>(limbs.back())), e < 0 ? e : 0};
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        const std::string group = IntegerDigits(static_cast<long long>(*limb));
        exact.digits.append(9 - group.size(), '0');
        exact.digits += group;
    }
    return exact;
}

// As std::to_chars(first, last, value): for a finite value the fewest
// significant digits that read back as value (of those, the nearest to it),
// written fixed or scientific ("1e+22", "1e-05"), whichever is shorter, fixed
// when they are as long; a whole number written fixed shows its exact digits.
// "inf" and "nan" otherwise, "-" in front when the sign bit is set.
inline std::to_chars_result ShortestToChars(char* first, char* last, double value) {
    if (!std::isfinite(value)) {
        const std::string text = std::string(std::signbit(value) ? "-" : "") + (std::isnan(value) ? "nan" : "inf");
        if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
        return {text.copy(first, text.size()) + first, std::errc{}};
    }
    const ExactDecimal exact = ExactDecimalOf(value);
    const int length = static_cast<int>(exact.digits.size());
    const int scientificExponent = length - 1 + exact.exponent;

    // The first p digits, one up when up; a carry lengthens them ("99" -> "100").
    const auto digitsOf = [&](int p, bool up) {
        std::string digits = exact.digits.substr(0, static_cast<std::size_t>(p));
        int exponent = scientificExponent;
        if (up) {
            int i = p - 1;
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            }
        }
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        return std::pair{digits, exponent};
    };
    const auto readsBack = [&](const std::pair<std::string, int>& candidate) {
        const std::string text =
            candidate.first + "e" + IntegerDigits(candidate.second - static_cast<int>(candidate.first.size()) + 1);
        double parsed = 0.0;
        const auto result = FromChars(text.data(), text.data() + text.size(), parsed);
        return result.ec == std::errc{} && parsed == std::fabs(value);
    };

    std::pair<std::string, int> shortest{exact.digits, scientificExponent};
    for (int p = 1; p < length; ++p) {
        // Nearest first: above when the rest is over half, or half and the
        // last kept digit odd; then the neighbour on the other side.
        const std::string rest = exact.digits.substr(static_cast<std::size_t>(p));
        const int half = rest.compare(0, 1, "5") == 0 && rest.find_first_not_of('0', 1) == std::string::npos
                             ? 0
                             : (rest[0] >= '5' ? 1 : -1);
        const bool nearestUp =
            half > 0 || (half == 0 && (exact.digits[static_cast<std::size_t>(p - 1)] - '0') % 2 == 1);
        if (const auto nearest = digitsOf(p, nearestUp); readsBack(nearest)) {
            shortest = nearest;
            break;
        }
        if (const auto other = digitsOf(p, !nearestUp); readsBack(other)) {
            shortest = other;
            break;
        }
    }
    while (shortest.first.size() > 1 && shortest.first.back() == '0') shortest.first.pop_back();

    const std::string& digits = shortest.first;
    const int count = static_cast<int>(digits.size());
    const int exponent = shortest.second;
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const std::string exponentDigits = IntegerDigits(exponent < 0 ? -exponent : exponent);
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (exponentDigits.size() < 2 ? "0" : "") + exponentDigits;
    std::string fixed;
    if (exponent >= count - 1 && exact.exponent == 0 && length == exponent + 1) {
        fixed = exact.digits;  // a whole number in fixed notation: all its digits, as the library writes it
    } else if (exponent >= count - 1) {
        fixed = digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<std::size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    std::string text = std::signbit(value) ? "-" : "";
    text += scientific.size() < fixed.size() ? scientific : fixed;
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    return {text.copy(first, text.size()) + first, std::errc{}};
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

inline std::to_chars_result ShortestDoubleToChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    return charconv_fallback::ShortestToChars(first, last, value);
#endif
}

}  // namespace vemo
