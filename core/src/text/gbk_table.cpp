#include "text/gbk_table.h"

namespace vemo {

namespace {
#include "gbk_table_data.inc"  // generated at build time
}  // namespace

std::uint16_t GbkTableForm(char32_t codePoint) {
    if (codePoint > 0xFFFF) return 0;
    const int page = kGbkPageOf[codePoint >> 8];
    return page == 0 ? 0 : kGbkPages[page - 1][codePoint & 0xFF];
}

}  // namespace vemo
