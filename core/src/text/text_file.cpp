/*
 * Turns the bytes of a text file into UTF-8. A leading byte-order mark selects UTF-32 or UTF-16 in
 * either byte order, or UTF-8 after the mark. Unmarked bytes that are valid UTF-8 are kept as they
 * are, and anything else is decoded as GBK. The decoders here write U+FFFD for lone surrogates,
 * values beyond U+10FFFF, malformed UTF-8 and trailing bytes that do not fill a code unit. The
 * rvalue overload hands its string back without copying when the first byte cannot start a mark
 * and the text is valid UTF-8.
 */
#include "vemo/text_file.h"

#include <cstdint>

#include "vemo/gbk.h"

namespace vemo {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
constexpr std::string_view kUtf32LittleMark{"\xFF\xFE\0\0", 4};
constexpr std::string_view kUtf32BigMark{"\0\0\xFE\xFF", 4};
constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Surrogates and values above U+10FFFF become U+FFFD. For example, U+00E9 becomes 0xC0 | 3 and
// then 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    if (c > 0x10FFFF) c = kReplacement;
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

// The code unit of width bytes at text[at], in the given byte order.
std::uint32_t Unit(std::string_view text, std::size_t at, std::size_t width, bool bigEndian) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // Little-endian reads the last byte first so that it ends up most significant: bytes 34 12
        // give 0x1234.
        const auto byte = static_cast<unsigned char>(text[at + (bigEndian ? i : width - 1 - i)]);
        unit = unit << 8 | byte;
    }
    return unit;
}

std::string DecodeUtf16(std::string_view units, bool bigEndian) {
    std::string out;
    out.reserve(units.size() * 3 / 2);
    // An odd last byte is not a unit; it becomes one U+FFFD after the loop.
    const std::size_t count = units.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t unit = Unit(units, 2 * i, 2, bigEndian);
        // A high surrogate joins the next unit only when that unit is a low surrogate. D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const std::uint32_t low = Unit(units, 2 * i + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD
    }
    if (units.size() % 2 != 0) AppendUtf8(out, kReplacement);
    return out;
}

std::string DecodeUtf32(std::string_view units, bool bigEndian) {
    std::string out;
    out.reserve(units.size());
    // Out-of-range values and surrogates are replaced in AppendUtf8.
    for (std::size_t i = 0; i + 4 <= units.size(); i += 4) AppendUtf8(out, Unit(units, i, 4, bigEndian));
    if (units.size() % 4 != 0) AppendUtf8(out, kReplacement);
    return out;
}

// A byte above 0x7F that DecodeUtf8Char reads as one byte is malformed.
// Runs of ASCII, nearly all of a table, are stepped over a byte at a time.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Char c = DecodeUtf8Char(text.substr(at));
        if (c.length == 1) return false;
        at += c.length;
    }
    return true;
}

std::string DecodeUtf8(std::string_view text) {
    // Valid text is returned unchanged. Otherwise each malformed byte is replaced with U+FFFD, one
    // byte at a time.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = DecodeUtf8Char(text.substr(at));
        AppendUtf8(out, c.codePoint);
        at += c.length;
    }
    return out;
}

}  // namespace

std::string DecodeTextFile(std::string_view bytes) {
    // UTF-32's little-endian mark begins with UTF-16's, so it is asked first.
    if (StartsWith(bytes, kUtf32LittleMark)) return DecodeUtf32(bytes.substr(4), false);
    if (StartsWith(bytes, kUtf32BigMark)) return DecodeUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, kUtf16LittleMark)) return DecodeUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, kUtf16BigMark)) return DecodeUtf16(bytes.substr(2), true);
    if (StartsWith(bytes, kUtf8Mark)) return DecodeUtf8(bytes.substr(kUtf8Mark.size()));
    // Without a mark, valid UTF-8 takes precedence over GBK, so GBK bytes that happen to form
    // valid UTF-8 are read as UTF-8.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return DecodeGbk(bytes);
}

std::string DecodeTextFile(std::string&& bytes) {
    // Every byte-order mark begins with a byte that is no ASCII text: 00, EF, FE or FF.
    const bool mayBeMarked =
        !bytes.empty() && (bytes.front() == '\0' || static_cast<unsigned char>(bytes.front()) >= 0x80);
    // The moved string is returned as it is, with no copy.
    if (!mayBeMarked && IsValidUtf8(bytes)) return std::move(bytes);
    return DecodeTextFile(std::string_view(bytes));
}

}  // namespace vemo
