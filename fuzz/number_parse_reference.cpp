#include "number_parse_reference.h"

#include <ctype.h>
#include <locale.h>

#include <cstddef>
#include <cstdlib>
#include <string>

namespace vemo::fuzz {

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The UTF-8 forms (three bytes each) an input method types in place of a
// number's ASCII signs.
struct Twin {
    char typed[3];
    char ascii;
};
constexpr Twin kTwins[] = {
    {{'\xEF', '\xBC', '\x90'}, '0'}, {{'\xEF', '\xBC', '\x91'}, '1'}, {{'\xEF', '\xBC', '\x92'}, '2'},
    {{'\xEF', '\xBC', '\x93'}, '3'}, {{'\xEF', '\xBC', '\x94'}, '4'}, {{'\xEF', '\xBC', '\x95'}, '5'},
    {{'\xEF', '\xBC', '\x96'}, '6'}, {{'\xEF', '\xBC', '\x97'}, '7'}, {{'\xEF', '\xBC', '\x98'}, '8'},
    {{'\xEF', '\xBC', '\x99'}, '9'}, {{'\xEF', '\xBC', '\x8E'}, '.'}, {{'\xEF', '\xBC', '\x8B'}, '+'},
    {{'\xEF', '\xBC', '\x8D'}, '-'}, {{'\xEF', '\xBD', '\x85'}, 'e'}, {{'\xEF', '\xBC', '\xA5'}, 'E'},
    {{'\xE3', '\x80', '\x80'}, ' '},  // U+3000, the ideographic space
};

// Byte by byte, not with memcmp: libFuzzer intercepts every memcmp, and a
// comparison made here would only steer it toward the reference's table.
const Twin* TwinAt(std::string_view text, std::size_t pos) {
    if (pos + 3 > text.size() || (text[pos] != '\xEF' && text[pos] != '\xE3')) return nullptr;
    for (const Twin& twin : kTwins) {
        if (text[pos] == twin.typed[0] && text[pos + 1] == twin.typed[1] && text[pos + 2] == twin.typed[2]) {
            return &twin;
        }
    }
    return nullptr;
}

std::string WithAsciiTwins(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Twin* twin = TwinAt(text, pos);
        out += twin ? twin->ascii : text[pos];
        pos += twin ? 3 : 1;
    }
    return out;
}

}  // namespace

double ReferenceParseNumber(std::string_view typed) {
    const std::string text = WithAsciiTwins(typed);
    std::size_t pos = 0;
    while (pos < text.size() && isspace_l(static_cast<unsigned char>(text[pos]), CLocale())) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const auto lower = [&](std::size_t i) {
        return i < text.size() ? static_cast<char>(tolower_l(static_cast<unsigned char>(text[i]), CLocale())) : '\0';
    };
    // strtod would read these as hexadecimal, infinity or not-a-number; the
    // fields read the "0" of "0x..." and no number at all in the others.
    if (lower(pos) == '0' && lower(pos + 1) == 'x') return negative ? -0.0 : 0.0;
    if (lower(pos) == 'i' || lower(pos) == 'n') return 0.0;
    return strtod_l(text.c_str(), nullptr, CLocale());
}

}  // namespace vemo::fuzz
