// ParseNumber, which reads every load and coordinate field, on arbitrary
// bytes, checked against the reference of number_parse_reference.h. The
// process runs in a locale with a decimal comma where one is installed, as a
// user's may be.

#include <bit>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "number_parse_reference.h"
#include "vemo/number_parse.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double got = vemo::ParseNumber(text);
    const double expected = vemo::fuzz::ReferenceParseNumber(text);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected)) {
        std::fprintf(stderr, "ParseNumber gave %a (%.17g), the reference %a (%.17g)\n", got, got, expected, expected);
        std::abort();
    }
    return 0;
}
