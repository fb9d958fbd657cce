// vemo-calc's case file reader on arbitrary bytes: a case file either gives a
// calculation case or is rejected with a CaseError that says why; no other
// exception, no crash. The cases it accepts are run as well.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "calculation.h"
#include "case_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::cli::CalcCase calcCase;
    try {
        calcCase = vemo::cli::ParseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vemo::cli::CaseError&) {
        return 0;
    }
    if (calcCase.state.boltCount < 0 || calcCase.state.boltCount > vemo::kMaxBolts) {
        std::fprintf(stderr, "case with %d bolts accepted\n", calcCase.state.boltCount);
        std::abort();
    }
    vemo::RunCalculation(calcCase.state, calcCase.loads);
    return 0;
}
