#include "number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace vemo {

namespace {

// Exact decimal digits of a whole-number double of any size.
void AppendWholeNumber(std::string& out, double whole) {
    std::array<char, 400> buffer{};  // the largest double has 309 digits
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole,
                                      std::chars_format::fixed, 0);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

std::string FormatFixed3(double x) {
    const bool finite = std::isfinite(x);
    const double wholePart = finite ? std::trunc(x) : 0.0;

    // Thousandths are taken from the rounded product, as the decimals of the
    // report always have been; a product that overflows has none.
    int thousandths = 0;
    const double product = x * 1000.0;
    if (std::isfinite(product)) {
        thousandths = static_cast<int>(std::fmod(std::fabs(std::trunc(product)), 1000.0));
    }

    std::string text;
    text.reserve(24);
    if (wholePart == 0.0) {
        if (!(x >= 0.0)) text += '-';  // small negatives, -inf and NaN
        text += '0';
    } else {
        AppendWholeNumber(text, wholePart);
    }
    text += '.';
    text += static_cast<char>('0' + thousandths / 100);
    text += static_cast<char>('0' + thousandths / 10 % 10);
    text += static_cast<char>('0' + thousandths % 10);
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
