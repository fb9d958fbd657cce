// FormatFixed3 (and AppendFixed3), IntFromFixed3 and FormatInt, one value a
// run, checked against the exact reference of fixed3_reference.h.
//
// Input: up to nine bytes. The first eight (zero-padded) are the bits; the
// ninth, when there is one, says how to read them. Its bit 0 clear: as the bit
// pattern of a double (NaN, infinities, subnormals, huge values); set: as a
// value of engineering size with up to seven decimals. Its bits 1-2: 1 for
// the next double above that value, 2 for the next below, else the value
// itself. The low 32 bits go through FormatInt as well.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "fixed3_reference.h"
#include "vemo/number_format.h"

namespace {

[[noreturn]] void Fail(const char* what, double x, const std::string& got, const std::string& expected) {
    std::fprintf(stderr, "%s(%a = %.17g): got \"%s\", expected \"%s\"\n", what, x, x, got.c_str(), expected.c_str());
    std::abort();
}

void CheckDouble(double x) {
    const std::string expected = vemo::fuzz::ReferenceFixed3(x);
    const std::string text = vemo::FormatFixed3(x);
    if (text != expected) Fail("FormatFixed3", x, text, expected);
    std::string appended = "<br>";
    vemo::AppendFixed3(appended, x);
    if (appended.compare(0, 4, "<br>") != 0 || appended.compare(4, std::string::npos, expected) != 0) {
        Fail("AppendFixed3", x, appended, "<br>" + expected);
    }

    const std::int32_t expectedInt = vemo::fuzz::ReferenceIntFromFixed3(x);
    const std::int32_t value = vemo::IntFromFixed3(x);
    if (value != expectedInt) Fail("IntFromFixed3", x, std::to_string(value), std::to_string(expectedInt));
}

void CheckInt(std::int32_t n) {
    const std::string text = vemo::FormatInt(n);
    const std::string expected = vemo::fuzz::ReferenceInt(n);
    if (text != expected) Fail("FormatInt", n, text, expected);
}

// A value like those typed or computed in a report: up to 15 significant
// digits and 0 to 7 decimals.
double EngineeringValue(std::uint64_t bits) {
    static constexpr double kScales[] = {1, 10, 100, 1000, 1e4, 1e5, 1e6, 1e7};
    const std::int64_t whole = (std::bit_cast<std::int64_t>(bits) >> 3) % 1'000'000'000'000'000;
    return static_cast<double>(whole) / kScales[bits & 7];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, size < 8 ? size : 8);
    const unsigned how = size > 8 ? data[8] : 0;

    double x = (how & 1) ? EngineeringValue(bits) : std::bit_cast<double>(bits);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    switch ((how >> 1) & 3) {
        case 1:
            x = std::nextafter(x, kInfinity);
            break;
        case 2:
            x = std::nextafter(x, -kInfinity);
            break;
        default:
            break;
    }
    CheckDouble(x);
    CheckInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    return 0;
}
