#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vemo {

// A text the user typed, made safe to stand inside the report's markup:
// & < > " ' become entities, and control characters, characters GBK cannot
// hold and malformed UTF-8 bytes become decimal character references, so what
// is shown is what was typed, no typed text changes the markup and the report
// stays one line. Everything else is kept as it is. Input and output UTF-8.
std::string EscapeTypedText(std::string_view typedUtf8);

// The most bytes a byte of typed text becomes: "&#65533;", for an ill-formed one.
inline constexpr std::size_t kMaxEscapedBytesPerByte = 8;

}  // namespace vemo
