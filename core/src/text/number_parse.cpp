/*
 * Reads numbers as users type them. AsciiNumberText maps full-width digits, signs, points,
 * exponent letters and the ideographic space to ASCII. NumberLength measures the number form at
 * the start of a text. ParseWholeNumber accepts a text only when, after trimming white space, that
 * form covers all of it. ParseNumber converts the leading number with DoubleFromChars and gives 0
 * when there are no digits. When DoubleFromChars reports the value out of range,
 * OverflowsRatherThanUnderflows picks infinity or zero from where the first significant digit
 * falls.
 */
#include "vemo/number_parse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "text/double_charconv.h"

namespace vemo {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The white space that the C locale's isspace knows.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// For a prefix that DoubleFromChars found out of range: does it overflow (true) or
// underflow (false)? Compares the position of the first significant digit,
// shifted by the exponent, with zero.
bool OverflowsRatherThanUnderflows(std::string_view mantissa, std::string_view exponent) {
    // firstDigitPower is the count of whole-part digits from the first non-zero one, or minus the
    // zeros after the point before the first non-zero digit.
    long long firstDigitPower = 0;
    bool seenPoint = false;
    bool found = false;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (!seenPoint) {
            if (found || c != '0') {
                found = true;
                ++integerDigits;
            }
        } else if (!found) {
            if (c == '0') {
                ++leadingFractionZeros;
            } else {
                found = true;
            }
        }
    }
    // "123.4" gives 3 and "0.004" gives -2. With exponents, "1e400" sums to 401 and overflows,
    // while "0.004e-330" sums to -332 and underflows.
    firstDigitPower = integerDigits > 0 ? integerDigits : -leadingFractionZeros;

    long long exponentValue = 0;
    bool negativeExponent = false;
    for (char c : exponent) {
        if (c == '-') {
            negativeExponent = true;
        } else if (IsDigit(c) && exponentValue < 1'000'000'000) {
            exponentValue = exponentValue * 10 + (c - '0');
        }
    }
    if (negativeExponent) exponentValue = -exponentValue;
    return firstDigitPower + exponentValue > 0;
}

// The length of the number at the start of text, in ParseNumber's form
// (sign, digits with at most one point, then an optional exponent), or 0.
std::size_t NumberLength(std::string_view text) {
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    }
    // A sign or point without digits is no number: "+." measures 0.
    if (digits == 0) return 0;
    // An 'e' without digits after it is left out of the length. "2e" measures 1, so
    // ParseWholeNumber rejects it.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) ++e;
            pos = e;
        }
    }
    return pos;
}

}  // namespace

// " 12 " gives 12, and "12a" fails because NumberLength covers only 2 of its 3 bytes.
std::optional<double> ParseWholeNumber(std::string_view typed) {
    const std::string ascii = AsciiNumberText(typed);
    std::string_view text = ascii;
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty() || NumberLength(text) != text.size()) return std::nullopt;
    return ParseNumber(text);
}

// Every byte that is not converted, malformed or not, is copied unchanged. A conversion turns
// three bytes into one, so the result is never longer than the input.
std::string AsciiNumberText(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // substr compares all three bytes, so a lead byte cut short at the end is copied as it is.
        if (b0 == 0xE3 && text.substr(i, 3) == "\xE3\x80\x80") {  // U+3000
            ascii += ' ';
            i += 2;
            continue;
        }
        // The bound ensures both following bytes exist before they are read.
        if (b0 == 0xEF && i + 2 < text.size()) {
            // U+FF01..U+FF5E are the full-width twins of '!'..'~', 0xFEE0 above them.
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // U+FF11 arrives as EF BC 91, which gives 0xF000 | 0xF00 | 0x11 = 0xFF11, and 0xFF11 −
            // 0xFEE0 = 0x31, the digit '1'.
            const char32_t codePoint = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            const bool continuation = (b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80;
            const char twin = continuation && codePoint >= 0xFF01 && codePoint <= 0xFF5E
                                  ? static_cast<char>(codePoint - 0xFEE0)
                                  : '\0';
            // Other full-width characters, such as letters or a comma, keep their three bytes, so
            // NumberLength stops before them.
            if ((twin >= '0' && twin <= '9') || twin == '.' || twin == '+' || twin == '-' || twin == 'e' ||
                twin == 'E') {
                ascii += twin;
                i += 2;
                continue;
            }
        }
        ascii += text[i];
    }
    return ascii;
}

// Reads the leading number after white space and ignores what follows: "12abc" gives 12, and a
// text with no digits gives 0.
double ParseNumber(std::string_view typed) {
    // Only a text with bytes beyond ASCII can hold a full-width sign.
    std::string converted;
    std::string_view text = typed;
    if (std::any_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        converted = AsciiNumberText(typed);
        text = converted;
    }
    std::size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos])) ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    const std::size_t mantissaStart = pos;
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) ++pos, ++digits;
    }
    if (digits == 0) return 0.0;
    const std::size_t mantissaEnd = pos;

    std::size_t exponentEnd = mantissaEnd;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        // As in NumberLength, an exponent counts only when digits follow it.
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) ++e;
            exponentEnd = e;
        }
    }

    // The sign is left out here and applied at the end, so "-0" gives negative zero and a negative
    // number that overflows gives minus infinity.
    const std::string_view number = text.substr(mantissaStart, exponentEnd - mantissaStart);
    double value = 0.0;
    const auto result = DoubleFromChars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
        const std::string_view exponent = exponentEnd > mantissaEnd
                                              ? text.substr(mantissaEnd + 1, exponentEnd - mantissaEnd - 1)
                                              : std::string_view{};
        value = OverflowsRatherThanUnderflows(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace vemo
