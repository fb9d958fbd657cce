#include "vemo/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "double_charconv.h"

namespace vemo {

namespace {

// Exact decimal digits of a whole-number double of any size.
void AppendWholeNumber(std::string& out, double whole) {
    // Integer conversion is much faster, and exact below 2^63.
    if (std::fabs(whole) < 9223372036854775808.0) {
        std::array<char, 24> buffer;
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                          static_cast<std::int64_t>(whole));
        out.append(buffer.data(), result.ptr);
        return;
    }
    std::array<char, 400> buffer;  // the largest double has 309 digits
    const auto result = WholeDoubleToChars(buffer.data(), buffer.data() + buffer.size(), whole);
    out.append(buffer.data(), result.ptr);
}

}  // namespace

void AppendFixed3(std::string& out, double x) {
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
        if (!(x >= 0.0)) out += '-';  // small negatives, -inf and NaN
        out += '0';
    } else {
        AppendWholeNumber(out, wholePart);
    }
    const char fraction[4] = {'.', static_cast<char>('0' + thousandths / 100),
                              static_cast<char>('0' + thousandths / 10 % 10),
                              static_cast<char>('0' + thousandths % 10)};
    out.append(fraction, sizeof fraction);
}

std::string FormatFixed3(double x) {
    std::string text;
    AppendFixed3(text, x);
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
