// The case file reader on arbitrary bytes: a case file either gives a
// calculation case, whose bolts are all finite, or is rejected with a
// CaseError that says why, in English and in Chinese, without a control
// character a terminal or a message box would act on; no other exception, no
// crash. A case it accepts is run, and written back: the file written reads
// as the same case, bit for bit, and writes the same text.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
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

void CheckMessage(std::string_view message) {
    if (message.empty()) Fail("a case error says nothing", message);
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (IsControl(message, i)) Fail("a case error quotes a control character", message);
    }
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vemo::CalcCase calcCase;
    try {
        calcCase = vemo::ParseCase(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vemo::CaseError& e) {
        CheckMessage(e.what());
        CheckMessage(e.message());
        return 0;
    }
    const auto bolts = calcCase.bolts.points();
    if (!std::all_of(bolts.begin(), bolts.end(), vemo::BoltTable::IsFinite)) Fail("a bolt is not finite", "");
    vemo::Calculate(calcCase);

    const std::string written = vemo::WriteCase(calcCase);
    const vemo::CalcCase reread = vemo::ParseCase(written);  // a CaseError here is a finding too
    if (reread.bolts.size() != calcCase.bolts.size() || reread.type != calcCase.type || reread.kind != calcCase.kind) {
        Fail("the written case reads differently", written);
    }
    for (int i = 0; i < calcCase.bolts.size(); ++i) {
        if (!SameBits(reread.bolts[i].x, calcCase.bolts[i].x) || !SameBits(reread.bolts[i].y, calcCase.bolts[i].y)) {
            Fail("a written coordinate reads back as another double", written);
        }
    }
    if (vemo::WriteCase(reread) != written) Fail("writing the case again gives another text", written);
    return 0;
}
