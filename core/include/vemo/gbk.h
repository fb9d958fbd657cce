#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// GBK (code page 936) conversion, through the platform's converter.

// Whether the code point has a GBK form.
bool CanEncodeGbk(char32_t codePoint);

// UTF-8 text to GBK bytes; nullopt when the text is not valid UTF-8 or holds
// a character that GBK cannot encode.
std::optional<std::string> EncodeGbk(std::string_view utf8);

// GBK bytes to UTF-8; a byte sequence that is not GBK becomes U+FFFD.
std::string DecodeGbk(std::string_view gbk);

// Decodes one UTF-8 sequence at the start of text. Gives the code point and
// its length in bytes, or U+FFFD and 1 for a malformed or truncated sequence.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
};
Utf8Char DecodeUtf8Char(std::string_view text);

}  // namespace vemo
