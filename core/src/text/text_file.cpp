#include "vemo/text_file.h"

#include "vemo/gbk.h"

namespace vemo {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    const auto unit = [&](std::size_t at) {
        const auto hi = static_cast<unsigned char>(bytes[at + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[at + (bigEndian ? 1 : 0)]);
        return static_cast<char32_t>((hi << 8) | lo);
    };
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t first = unit(at);
        if (first >= 0xD800 && first <= 0xDBFF && at + 3 < bytes.size()) {
            const char32_t second = unit(at + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                at += 2;
                continue;
            }
        }
        AppendUtf8(out, first >= 0xD800 && first <= 0xDFFF ? kReplacement : first);
    }
    if (at < bytes.size()) AppendUtf8(out, kReplacement);  // half a unit at the end
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::string out;
    std::size_t at = 0;
    for (; at + 3 < bytes.size(); at += 4) {
        char32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(bigEndian ? k : 3 - k)]);
            c = (c << 8) | byte;
        }
        AppendUtf8(out, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c);
    }
    if (at < bytes.size()) AppendUtf8(out, kReplacement);  // part of a unit at the end
    return out;
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Char c = DecodeUtf8Char(text);
        if (c.codePoint == kReplacement && !text.starts_with("\xEF\xBF\xBD")) return false;
        text.remove_prefix(c.length);
    }
    return true;
}

// The text with every malformed sequence as U+FFFD.
std::string ValidUtf8(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const Utf8Char c = DecodeUtf8Char(text);
        AppendUtf8(out, c.codePoint);
        text.remove_prefix(c.length);
    }
    return out;
}

}  // namespace

std::string TextFileToUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return ValidUtf8(bytes.substr(3));
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return FromUtf32(bytes.substr(4), false);
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return FromUtf32(bytes.substr(4), true);
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    if (IsUtf8(bytes)) return std::string(bytes);
    return DecodeGbk(bytes);
}

}  // namespace vemo
