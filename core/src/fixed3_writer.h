#pragma once

#include <cstddef>

namespace vemo {

// The longest text WriteShortFixed3 writes: sign, 16 digits, point, 3 decimals.
inline constexpr std::size_t kShortFixed3Bytes = 21;

// Writes FormatFixed3's text of x at dest when |x| is small enough for the
// short integer path (any report value short of 9.2e15) and gives the end of
// what it wrote; gives nullptr and writes nothing for other values.
char* WriteShortFixed3(char* dest, double x);

}  // namespace vemo
