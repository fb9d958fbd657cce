#include "report/report_text.h"

#include <algorithm>

#include "text/fixed3_writer.h"
#include "report/typed_text_markup.h"
#include "vemo/number_format.h"

namespace vemo {

void ReportText::Grow(std::size_t bytes) {
    // A page's worth at a time: within the reserved capacity this only moves
    // the end; beyond it the string grows geometrically.
    constexpr std::size_t kStep = 4096;
    const std::size_t used = length();
    buffer_.resize(used + std::max(bytes, kStep));
    Repoint(used);
}

void ReportText::AppendFixed3(double x) {
    CheckFinite(x);
    // After a value that is not finite the run is refused and these bytes
    // are no report: the numbers, which can run to hundreds of digits each
    // once the values have overflowed, are not written.
    if (notFinite_) return;
    cursor_ = WriteFixed3(Room(kFixed3MaxBytes), x);
}

void ReportText::AppendInt(std::int32_t n) { AppendAscii(FormatInt(n)); }

void ReportText::AppendTyped(std::string_view utf8) {
    // The escape leaves only characters that GBK holds.
    const std::optional<std::string> gbk = EncodeGbk(EscapeTypedText(utf8));
    if (gbk) {
        Put(gbk->data(), gbk->size());
    } else {
        unencodable_ = true;
    }
}

}  // namespace vemo
