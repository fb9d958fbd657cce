// vemo-calc's case file reader on arbitrary bytes: a case file either gives a
// calculation case, whose bolts are all finite, or is rejected with a
// CaseError that says why without a control character a terminal would act
// on; no other exception, no crash. The cases it accepts are run as well.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "vemo/calculation.h"
#include "vemo/case_file.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

bool IsControl(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    return byte < 0x20 || byte == 0x7F || c1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::CalcCase calcCase;
    try {
        calcCase = vemo::ParseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vemo::CaseError& e) {
        const std::string_view message = e.what();
        for (std::size_t i = 0; i < message.size(); ++i) {
            if (IsControl(message, i)) Fail("a case error quotes a control character", message);
        }
        return 0;
    }
    const auto bolts = calcCase.bolts.points();
    if (!std::all_of(bolts.begin(), bolts.end(), vemo::BoltTable::IsFinite)) Fail("a bolt is not finite", "");
    vemo::Calculate(calcCase);
    return 0;
}
