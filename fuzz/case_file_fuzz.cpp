// vemo-calc's case file reader on arbitrary bytes: a case file either gives a
// calculation case or is rejected with a CaseError that says why; no other
// exception, no crash. The cases it accepts are run as well.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vemo/calculation.h"
#include "vemo/case_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::CalcCase calcCase;
    try {
        calcCase = vemo::ParseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vemo::CaseError&) {
        return 0;
    }
    vemo::Calculate(calcCase);
    return 0;
}
