#include "vemo/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "vemo/gbk.h"

namespace vemo {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;  // UTF-8
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// "节点" is U+8282 U+70B9; in GBK BD DA B5 E3.
const DecodeCase kDecodeCases[] = {
    {"PlainUtf8", "节点,N\n", "节点,N\n"},
    {"Utf8WithMark", "\xEF\xBB\xBF节点,N\n", "节点,N\n"},
    {"Gbk", "\xBD\xDA\xB5\xE3,N\n", "节点,N\n"},
    {"Utf16LittleEndian", std::string("\xFF\xFE\x82\x82\xB9\x70,\0", 8), "节点,"},
    {"Utf16BigEndian", std::string("\xFE\xFF\x82\x82\x70\xB9\0,", 8), "节点,"},
    // U+1D11E, a surrogate pair in UTF-16; a lone surrogate is shown as U+FFFD.
    {"Utf16SurrogatePair", std::string("\xFF\xFE\x34\xD8\x1E\xDD", 6), "\xF0\x9D\x84\x9E"},
    {"Utf16LoneSurrogate",
     std::string("\xFF\xFE\x34\xD8"
                 "a\0",
                 6),
     "\xEF\xBF\xBD"
     "a"},
    {"Utf16OddByte",
     std::string("\xFF\xFE"
                 "a\0b",
                 5),
     "a\xEF\xBF\xBD"},
    {"Utf32LittleEndian", std::string("\xFF\xFE\0\0\x82\x82\0\0", 8), "节"},
    {"Utf32BigEndian", std::string("\0\0\xFE\xFF\0\0\x70\xB9", 8), "点"},
    // Marked as UTF-8 but not: the bad byte is seen, not read as GBK.
    {"MarkedUtf8WithBadByte",
     "\xEF\xBB\xBF"
     "a\xFF"
     "b",
     "a\xEF\xBF\xBD"
     "b"},
    {"Empty", "", ""},
};

class DecodeTable : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTable, GivesUtf8) {
    EXPECT_EQ(DecodeTextFile(GetParam().bytes), GetParam().text);
    EXPECT_EQ(DecodeTextFile(std::string(GetParam().bytes)), GetParam().text) << "the bytes given up";
}

INSTANTIATE_TEST_SUITE_P(TextFile, DecodeTable, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
