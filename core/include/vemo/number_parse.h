#pragma once

#include <string_view>

namespace vemo {

// Reads a number the way the bolt and load fields always have: leading white
// space is skipped, then the longest prefix of the form
//   [+-] digits [. [digits]] | [+-] . digits,  then optionally  (e|E) [+-] digits
// is converted; a text without such a prefix gives 0. "inf", "nan" and hex
// forms are not numbers here. A decimal beyond the double range gives an
// infinity, one below it 0. Independent of the process locale.
double ParseNumber(std::string_view text);

}  // namespace vemo
