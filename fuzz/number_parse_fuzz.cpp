// ParseNumber, which reads every load and coordinate field, on arbitrary
// bytes, checked against the C library's strtod in the "C" locale with the
// forms that the fields do not know (hexadecimal, inf, nan) read as 0. The
// process runs in a locale with a decimal comma where one is installed, as a
// user's may be.

#include <ctype.h>
#include <locale.h>

#include <bit>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vemo/number_parse.h"

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

double Reference(const std::string& text) {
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double got = vemo::ParseNumber(text);
    const double expected = Reference(text);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected)) {
        std::fprintf(stderr, "ParseNumber gave %a (%.17g), strtod %a (%.17g)\n", got, got, expected, expected);
        std::abort();
    }
    return 0;
}
