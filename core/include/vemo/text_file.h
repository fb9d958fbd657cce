#pragma once

#include <string>
#include <string_view>

namespace vemo {

// A text file as Excel, WPS, CAD programs and editors write it, as UTF-8:
// with a byte-order mark (UTF-8, UTF-16 or UTF-32, little or big endian; the
// mark is dropped), plain UTF-8, or else GBK, as Chinese Windows saves a CSV file.
// What is not of its encoding becomes U+FFFD.
std::string TextFileToUtf8(std::string_view bytes);

}  // namespace vemo
