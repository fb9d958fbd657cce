#include "report/typed_text_markup.h"

#include "vemo/gbk.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

void AppendCharacterReference(std::string& out, char32_t codePoint) {
    out += "&#";
    out += FormatInt(static_cast<std::int32_t>(codePoint));
    out += ';';
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

std::string EscapeTypedText(std::string_view typedUtf8) {
    std::string out;
    out.reserve(kMaxEscapedBytesPerByte * typedUtf8.size());
    std::size_t pos = 0;
    while (pos < typedUtf8.size()) {
        const Utf8Char c = DecodeUtf8Char(typedUtf8.substr(pos));
        switch (c.codePoint) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if (IsControl(c.codePoint) || !CanEncodeGbk(c.codePoint)) {
                    AppendCharacterReference(out, c.codePoint);
                } else {
                    out.append(typedUtf8.data() + pos, c.length);
                }
        }
        pos += c.length;
    }
    return out;
}

}  // namespace vemo
