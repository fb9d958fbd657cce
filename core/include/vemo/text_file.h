#pragma once

#include <string>
#include <string_view>

namespace vemo {

// A text file as Excel, WPS, CAD programs, analysis programs and editors
// write it, as UTF-8: with a byte-order mark (UTF-8, UTF-16 or UTF-32, either
// byte order), plain UTF-8, or else GBK, as Chinese Windows saves a CSV file.
// The mark is dropped; a byte sequence the encoding cannot hold becomes
// U+FFFD, so what cannot be read is seen, never guessed at.
std::string DecodeTextFile(std::string_view bytes);
// The same for bytes the caller gives up: plain UTF-8 is handed back as it is,
// without a copy (a table of thousands of joints is megabytes).
std::string DecodeTextFile(std::string&& bytes);

}  // namespace vemo
