#include "text/exact_decimal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "vemo/number_parse.h"

namespace vemo {

namespace {

// Beyond these powers of ten a typed load means nothing to a bolt group, and
// the bound keeps every sum's digits few.
constexpr int kLargestPower = 308;
constexpr int kSmallestPower = -400;
// Typed exponents are read up to this size; anything larger is out of range
// whatever the digits before it.
constexpr long long kExponentCap = 1'000'000;
// ToText writes plain decimals for powers of ten within this bound.
constexpr int kPlainPowerBound = 30;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares two magnitudes given as digit strings of the same scale.
int CompareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// a + b for digit strings of the same scale.
std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        int digit = carry;
        if (i < a.size()) digit += a[a.size() - 1 - i] - '0';
        if (i < b.size()) digit += b[b.size() - 1 - i] - '0';
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for digit strings of the same scale with a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference;
    difference.reserve(a.size());
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = (a[a.size() - 1 - i] - '0') - borrow;
        if (i < b.size()) digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0 ? 1 : 0;
        difference += static_cast<char>('0' + digit + 10 * borrow);
    }
    assert(borrow == 0);
    std::reverse(difference.begin(), difference.end());
    return difference;
}

}  // namespace

DecimalReading ExactDecimal::Read(std::string_view typed) {
    const std::optional<double> asDouble = ParseWholeNumber(typed);
    if (!asDouble) return {std::nullopt, DecimalTextError::NotANumber};

    // The text has the number form; its digits are read again, exactly.
    const std::string ascii = AsciiNumberText(typed);
    std::size_t pos = ascii.find_first_of("+-.0123456789");
    assert(pos != std::string::npos);
    ExactDecimal value;
    if (ascii[pos] == '+' || ascii[pos] == '-') value.negative_ = ascii[pos++] == '-';
    long long fractionDigits = 0;
    bool inFraction = false;
    for (; pos < ascii.size() && (IsDigit(ascii[pos]) || ascii[pos] == '.'); ++pos) {
        if (ascii[pos] == '.') {
            inFraction = true;
        } else {
            value.digits_ += ascii[pos];
            if (inFraction) ++fractionDigits;
        }
    }
    long long exponent = 0;
    if (pos < ascii.size() && (ascii[pos] == 'e' || ascii[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (ascii[pos] == '+' || ascii[pos] == '-') negativeExponent = ascii[pos++] == '-';
        for (; pos < ascii.size() && IsDigit(ascii[pos]); ++pos) {
            exponent = std::min(exponent * 10 + (ascii[pos] - '0'), kExponentCap);
        }
        if (negativeExponent) exponent = -exponent;
    }
    const std::size_t firstNonZero = value.digits_.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return {ExactDecimal{}, {}};
    value.digits_.erase(0, firstNonZero);
    const long long power = exponent - fractionDigits + static_cast<long long>(value.digits_.size()) - 1;
    if (power < kSmallestPower || power > kLargestPower || std::isinf(*asDouble)) {
        return {std::nullopt, DecimalTextError::OutOfRange};
    }
    value.exponent_ = static_cast<int>(exponent - fractionDigits);
    value.Normalize();
    return {value, {}};
}

ExactDecimal ExactDecimal::Of(std::string_view text) {
    DecimalReading reading = Read(text);
    assert(reading.value.has_value());
    return *reading.value;
}

void ExactDecimal::Normalize() {
    const std::size_t firstNonZero = digits_.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        *this = ExactDecimal{};
        return;
    }
    digits_.erase(0, firstNonZero);
    const std::size_t lastNonZero = digits_.find_last_not_of('0');
    exponent_ += static_cast<int>(digits_.size() - 1 - lastNonZero);
    digits_.erase(lastNonZero + 1);
}

ExactDecimal ExactDecimal::operator-() const {
    ExactDecimal negated = *this;
    if (!IsZero()) negated.negative_ = !negative_;
    return negated;
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    // Both coefficients on the scale of the smaller exponent.
    const int exponent = std::min(a.exponent_, b.exponent_);
    const std::string da = a.digits_ + std::string(static_cast<std::size_t>(a.exponent_ - exponent), '0');
    const std::string db = b.digits_ + std::string(static_cast<std::size_t>(b.exponent_ - exponent), '0');
    ExactDecimal sum;
    sum.exponent_ = exponent;
    if (a.negative_ == b.negative_) {
        sum.digits_ = AddMagnitudes(da, db);
        sum.negative_ = a.negative_;
    } else if (CompareMagnitudes(da, db) >= 0) {
        sum.digits_ = SubtractMagnitudes(da, db);
        sum.negative_ = a.negative_;
    } else {
        sum.digits_ = SubtractMagnitudes(db, da);
        sum.negative_ = b.negative_;
    }
    sum.Normalize();
    return sum;
}

ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.IsZero() || b.IsZero()) return ExactDecimal{};
    // Column sums, least significant first; each stays below 81 × digits.
    std::vector<long long> columns(a.digits_.size() + b.digits_.size(), 0);
    for (std::size_t i = 0; i < a.digits_.size(); ++i) {
        for (std::size_t j = 0; j < b.digits_.size(); ++j) {
            columns[i + j] += (a.digits_[a.digits_.size() - 1 - i] - '0') * (b.digits_[b.digits_.size() - 1 - j] - '0');
        }
    }
    ExactDecimal product;
    long long carry = 0;
    for (long long& column : columns) {
        column += carry;
        carry = column / 10;
        product.digits_ += static_cast<char>('0' + column % 10);
    }
    assert(carry == 0);
    std::reverse(product.digits_.begin(), product.digits_.end());
    product.negative_ = a.negative_ != b.negative_;
    product.exponent_ = a.exponent_ + b.exponent_;
    product.Normalize();
    return product;
}

std::string ExactDecimal::ToText(int minFractionDigits) const {
    const int digitCount = static_cast<int>(digits_.size());
    const int power = IsZero() ? 0 : exponent_ + digitCount - 1;
    std::string text = negative_ ? "-" : "";
    if (power < -kPlainPowerBound || power > kPlainPowerBound) {
        text += digits_.front();
        if (digitCount > 1) text += '.' + digits_.substr(1);
        return text + 'e' + std::to_string(power);
    }
    std::string integerPart, fraction;
    if (IsZero()) {
        integerPart = "0";
    } else if (exponent_ >= 0) {
        integerPart = digits_ + std::string(static_cast<std::size_t>(exponent_), '0');
    } else if (power >= 0) {
        integerPart = digits_.substr(0, static_cast<std::size_t>(power + 1));
        fraction = digits_.substr(static_cast<std::size_t>(power + 1));
    } else {
        integerPart = "0";
        fraction = std::string(static_cast<std::size_t>(-power - 1), '0') + digits_;
    }
    if (static_cast<int>(fraction.size()) < minFractionDigits) {
        fraction.append(static_cast<std::size_t>(minFractionDigits) - fraction.size(), '0');
    }
    text += integerPart;
    if (!fraction.empty()) text += '.' + fraction;
    return text;
}

double ExactDecimal::ToDouble() const { return ParseNumber(ToText()); }

}  // namespace vemo
