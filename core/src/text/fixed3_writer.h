#pragma once

#include <cstddef>

namespace vemo {

// The longest text WriteFixed3 writes: sign, the 309 digits of the largest
// double, point, 3 decimals.
inline constexpr std::size_t kFixed3MaxBytes = 314;

// Writes FormatFixed3's text of x at dest, which has room for
// kFixed3MaxBytes, and gives the end of what it wrote. No allocation, so a
// report writes even its longest numbers straight into its buffer.
char* WriteFixed3(char* dest, double x);

}  // namespace vemo
