#pragma once

#include <optional>
#include <string>
#include <string_view>

// Decimal numbers computed without rounding, for load combinations: a factor
// such as 1.05 and a typed load such as -8 are held exactly, their products
// and sums are exact, and only the finished sum becomes a double.

namespace vemo {

class ExactDecimal;

// Why a text could not be read as an exact decimal.
enum class DecimalTextError {
    NotANumber,  // not of the number fields' form (see ParseWholeNumber)
    OutOfRange,  // a number, but beyond the double range, or non-zero below 1e-400
};

struct DecimalReading;

class ExactDecimal {
public:
    // Zero.
    ExactDecimal() = default;

    // Reads a text that is a number and nothing else, as ParseWholeNumber
    // accepts it: full-width digits and signs are read as their ASCII twins,
    // white space around the number is ignored. "12a", "" and "1,5" are not
    // numbers. The value is kept with every typed digit: "0.1" is one tenth.
    static DecimalReading Read(std::string_view typed);

    // A constant of the program, such as a factor "1.35"; asserts that the
    // text is a number.
    static ExactDecimal Of(std::string_view text);

    bool IsZero() const { return digits_.empty(); }
    bool IsNegative() const { return negative_; }

    ExactDecimal operator-() const;
    friend ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
    friend ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + -b; }
    friend ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b);
    friend bool operator==(const ExactDecimal&, const ExactDecimal&) = default;

    // The value as a text that ParseNumber reads back as ToDouble(): plain
    // decimals while they stay short ("-3.1", "26", "0.05"), otherwise one
    // digit before the point and an exponent ("1.5e-30"). The plain form
    // shows at least minFractionDigits decimals ("1.0" for 1 with 1).
    std::string ToText(int minFractionDigits = 0) const;

    // The double nearest to the value (ties to even), as ParseNumber gives it
    // for ToText(); an infinity beyond the double range.
    double ToDouble() const;

private:
    bool negative_ = false;
    // The coefficient's digits, most significant first, neither leading nor
    // trailing zeros; empty for zero.
    std::string digits_;
    // The value is coefficient × 10^exponent_.
    int exponent_ = 0;

    void Normalize();
};

struct DecimalReading {
    std::optional<ExactDecimal> value;
    DecimalTextError error = DecimalTextError::NotANumber;  // when value is empty
};

}  // namespace vemo
