// The case file reader on arbitrary bytes: a case file either gives a
// calculation case or is rejected with a CaseError that says why; no other
// exception, no crash. A case it accepts is run, and written back: the file
// written reads as the same case, bit for bit, and writes the same text.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "vemo/calculation.h"
#include "vemo/case_file.h"

namespace {

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::CalcCase calcCase;
    try {
        calcCase = vemo::ParseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vemo::CaseError& fault) {
        if (fault.message().empty()) std::abort();
        return 0;
    }
    vemo::Calculate(calcCase);

    const std::string written = vemo::WriteCase(calcCase);
    const vemo::CalcCase reread = vemo::ParseCase(written);  // a CaseError here is a finding too
    if (reread.bolts.size() != calcCase.bolts.size() || reread.type != calcCase.type ||
        reread.kind != calcCase.kind) {
        std::abort();
    }
    for (int i = 0; i < calcCase.bolts.size(); ++i) {
        if (!SameBits(reread.bolts[i].x, calcCase.bolts[i].x) || !SameBits(reread.bolts[i].y, calcCase.bolts[i].y)) {
            std::abort();
        }
    }
    if (vemo::WriteCase(reread) != written) std::abort();
    return 0;
}
