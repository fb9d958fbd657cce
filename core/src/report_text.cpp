#include "report_text.h"

#include <algorithm>

#include "fixed3_writer.h"
#include "typed_text_markup.h"
#include "vemo/number_format.h"

namespace vemo {

void ReportText::Grow(std::size_t bytes) {
    const std::size_t used = length();
    buffer_.resize(std::max(2 * buffer_.size(), used + bytes));
    cursor_ = buffer_.data() + used;
    limit_ = buffer_.data() + buffer_.size();
}

void ReportText::AppendFixed3(double x) {
    CheckFinite(x);
    if (char* end = WriteShortFixed3(Room(kShortFixed3Bytes), x)) {
        cursor_ = end;
    } else {
        AppendAscii(FormatFixed3(x));
    }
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
