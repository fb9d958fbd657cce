#pragma once

#include <cstdint>
#include <string>

// What FormatFixed3, IntFromFixed3 and FormatInt must give, worked out with
// integer arithmetic on the bits of the double alone: no floating-point
// formatting and no conversion of a double to an integer type.
//
// Built without coverage instrumentation (fuzz/CMakeLists.txt): libFuzzer's
// feedback and time belong to the core, not to the yardstick it is measured by.

namespace vemo::fuzz {

// Three decimals truncated toward zero: the whole part of x exactly, then the
// last three digits of the whole part of the rounded product x * 1000 (none
// when that product overflows). Every negative value shows its "-", negative
// zero does not; NaN and negative infinity read "-0.000", infinity "0.000".
std::string ReferenceFixed3(double x);

// The whole part of x as that text reads, saturated to the 32-bit range; 0
// for a value that is not finite.
std::int32_t ReferenceIntFromFixed3(double x);

// Decimal digits of n, "-" in front when negative.
std::string ReferenceInt(std::int32_t n);

}  // namespace vemo::fuzz
