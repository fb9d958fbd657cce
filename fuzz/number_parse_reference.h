#pragma once

#include <string_view>

// What ParseNumber must give, worked out with the C library's strtod in the
// "C" locale.
//
// Built without coverage instrumentation (fuzz/CMakeLists.txt), as the other
// references are.

namespace vemo::fuzz {

// The full-width forms of the digits, the point, the signs and the exponent
// letters, and the ideographic space, read as their ASCII twins; then strtod,
// with the forms that the fields do not know (hexadecimal, inf, nan) read as 0.
double ReferenceParseNumber(std::string_view text);

}  // namespace vemo::fuzz
