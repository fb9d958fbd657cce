#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a calculation report must hold, worked out with the C library's iconv
// and Unicode's table of well-formed UTF-8, independently of the core's
// encoder and escaping.
//
// Built without coverage instrumentation (fuzz/CMakeLists.txt), as the other
// references are.

namespace vemo::fuzz {

// The report's GBK bytes as UTF-8; nullopt when they are not valid GBK. The
// text lives in a buffer that the next call reuses, so that a run of a
// hundred-bolt report allocates nothing new.
std::optional<std::string_view> ReportAsUtf8(std::string_view gbk);

// A typed text as the report must echo it: & < > " ' as entities; control
// characters, malformed UTF-8 bytes (one U+FFFD each) and characters without
// a GBK form as decimal character references; the rest as typed.
std::string ExpectedEcho(std::string_view typed);

}  // namespace vemo::fuzz
