#pragma once

#include <cstdint>
#include <string>

namespace vemo {

// Three decimals, truncated toward zero, never rounded. Every negative value
// keeps its "-" even when all shown digits are zero; not-a-number and
// negative infinity read "-0.000", positive infinity "0.000".
std::string FormatFixed3(double x);
// The same text, appended to out (the report builds thousands of them).
void AppendFixed3(std::string& out, double x);

// FormatFixed3's text without the zeros that end its decimals, and without
// the point when none are left: "80", "72.5", "-0.125"; "0" for values that
// print "-0.000". A drawing's dimensions are written so.
std::string FormatFixed3Trimmed(double x);

// Decimal digits of n, "-" in front when negative.
std::string FormatInt(std::int32_t n);

// numerator / denominator (0 < denominator ≤ kLargestFixed3Denominator) as
// the double that FormatFixed3 prints as the exact quotient's three truncated
// decimals. The nearest double is not always it: 515160 / 1000 is stored a
// little below 515.16 and would print 515.159. The value given is at most a
// few units in the last place away from the quotient; a quotient of 10^12 or
// more, where a double holds no thousandths, is the nearest double.
inline constexpr std::int64_t kLargestFixed3Denominator = 1'000'000'000'000;
double QuotientForFixed3(std::int64_t numerator, std::int64_t denominator);
// The shortest text that reads back as exactly x (for a finite x): fixed or
// scientific notation, whichever is shorter, "." as the decimal point
// whatever the locale. "100", "0.1", "-0", "1e+22", "1.2345678901234567e-07".
// Saved coordinates use it, so that a reopened layout holds the same doubles.
std::string FormatShortest(double x);

// x rounded up (toward +infinity) to three decimals, as the double that
// FormatFixed3 prints as those decimals: a utilisation of 1.0006 prints
// "1.001", never "1.000". The decimals rounded are those of x's shortest text
// (FormatShortest), so 0.1, stored a little above a tenth, stays "0.100",
// while any double above 1 prints at least "1.001". Values that are not
// finite, and those of magnitude 1e12 or more (where no thousandths are left
// to round), are given back as they are.
double CeilToFixed3(double x);

// x truncated toward zero, as its FormatFixed3 text reads; 0 for values that
// are not finite, saturated to the 32-bit range.
std::int32_t IntFromFixed3(double x);

}  // namespace vemo
