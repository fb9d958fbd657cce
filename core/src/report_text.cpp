#include "report_text.h"

#include <algorithm>

#include "fixed3_writer.h"
#include "typed_text_markup.h"
#include "vemo/number_format.h"

namespace vemo {

void ReportText::Grow(std::size_t bytes) {
    const std::size_t used = length();
    const std::size_t size = std::max(2 * capacity(), used + bytes);
    auto grown = std::make_unique_for_overwrite<char[]>(size);
    if (used > 0) std::memcpy(grown.get(), buffer_.get(), used);
    buffer_ = std::move(grown);
    cursor_ = buffer_.get() + used;
    limit_ = buffer_.get() + size;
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
