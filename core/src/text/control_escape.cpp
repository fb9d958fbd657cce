#include "vemo/control_escape.h"

#include <cstddef>

namespace vemo {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (Unicode's table 3-7).
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto tail = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < text.size() && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned first = byte(0);
    if (first < 0x80) return 1;
    if (first >= 0xC2 && first <= 0xDF) return tail(1) ? 2 : 0;
    if (first >= 0xE0 && first <= 0xEF) {
        const unsigned lo = first == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = first == 0xED ? 0x9F : 0xBF;
        return tail(1, lo, hi) && tail(2) ? 3 : 0;
    }
    if (first >= 0xF0 && first <= 0xF4) {
        const unsigned lo = first == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = first == 0xF4 ? 0x8F : 0xBF;
        return tail(1, lo, hi) && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8Length(text.substr(pos));
        const auto first = static_cast<unsigned char>(text[pos]);
        if (length == 0) {
            out += "\\x";
            out += kHex[first >> 4];
            out += kHex[first & 0xF];
            ++pos;
            continue;
        }
        // U+0080..U+009F are C2 80..C2 9F.
        const unsigned control = first < 0x20 || first == 0x7F ? first
                                 : length == 2 && first == 0xC2 && static_cast<unsigned char>(text[pos + 1]) <= 0x9F
                                     ? static_cast<unsigned char>(text[pos + 1])
                                     : 0x100;
        if (control < 0x100) {
            out += "\\u00";
            out += kHex[control >> 4];
            out += kHex[control & 0xF];
        } else {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

}  // namespace vemo
