#include "report_reference.h"

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace vemo::fuzz {

namespace {

// One descriptor per direction for the whole process, reset before each use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "iconv_open(%s, %s) failed\n", to, from);
            std::abort();
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input into out, which only grows; false when the
    // input is not valid in the source encoding or has no form in the target.
    bool Convert(std::string_view in, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const std::size_t needed = in.size() * 4 + 16;
        if (out.size() < needed) out.resize(needed);
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPtr = out.data();
        std::size_t outLeft = out.size();
        const bool ok = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                        iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        used_ = static_cast<std::size_t>(outPtr - out.data());
        return ok;
    }
    std::size_t used() const { return used_; }

private:
    iconv_t cd_;
    std::size_t used_ = 0;
};

// One character of typed text: its code point and its length, U+FFFD and one
// byte where the bytes are not well-formed UTF-8 (Unicode's table 3-7).
std::pair<char32_t, std::size_t> NextCharacter(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto tail = [&](std::size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < s.size() && b(i) >= lo && b(i) <= hi;
    };
    const unsigned c = b(0);
    if (c < 0x80) return {c, 1};
    if (c >= 0xC2 && c <= 0xDF && tail(1)) return {((c & 0x1F) << 6) | (b(1) & 0x3F), 2};
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = c == 0xED ? 0x9F : 0xBF;
        if (tail(1, lo, hi) && tail(2)) return {((c & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F), 3};
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = c == 0xF4 ? 0x8F : 0xBF;
        if (tail(1, lo, hi) && tail(2) && tail(3)) {
            return {((c & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F), 4};
        }
    }
    return {0xFFFD, 1};
}

bool HasGbkForm(char32_t c, std::string_view utf8Character) {
    static Converter toGbk("GBK", "UTF-8");
    static std::string ignored;
    static std::unordered_map<char32_t, bool> known;
    const auto it = known.find(c);
    if (it != known.end()) return it->second;
    return known[c] = toGbk.Convert(utf8Character, ignored);
}

}  // namespace

std::optional<std::string_view> ReportAsUtf8(std::string_view gbk) {
    static Converter fromGbk("UTF-8", "GBK");
    static std::string utf8;
    if (!fromGbk.Convert(gbk, utf8)) return std::nullopt;
    return std::string_view(utf8.data(), fromGbk.used());
}

std::string ExpectedEcho(std::string_view typed) {
    std::string out;
    out.reserve(8 * typed.size());
    for (std::size_t pos = 0; pos < typed.size();) {
        const auto [c, length] = NextCharacter(typed.substr(pos));
        const std::string_view bytes = typed.substr(pos, length);
        pos += length;
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&#39;";
        else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFD || !HasGbkForm(c, bytes)) {
            out += "&#";
            out += std::to_string(static_cast<std::uint32_t>(c));
            out += ';';
        } else {
            out += bytes;
        }
    }
    return out;
}

}  // namespace vemo::fuzz
