#pragma once

#include <cstdint>

namespace vemo {

// The GBK form of a code point from a table that the build host's iconv wrote
// (core/tools/gbk_table_gen.cpp), for platforms whose own converter can decode
// GBK but not encode it. 0 when the code point has no form (surrogates and
// everything beyond the Basic Multilingual Plane among them); below 0x100 a
// single byte; otherwise two bytes, the first in the high half.
std::uint16_t GbkTableForm(char32_t codePoint);

}  // namespace vemo
