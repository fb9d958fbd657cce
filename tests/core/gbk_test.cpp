#include "vemo/gbk.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Gbk, TheReportsSignsHaveTheirCodePage936Bytes) {
    EXPECT_EQ(EncodeGbk("＝＋－／＜≥∵∑△，：螺"),
              "\xA3\xBD\xA3\xAB\xA3\xAD\xA3\xAF\xA3\xBC\xA1\xDD\xA1\xDF\xA1\xC6\xA1\xF7"
              "\xA3\xAC\xA3\xBA\xC2\xDD");
    EXPECT_EQ(EncodeGbk("<p>a=1"), "<p>a=1");
    EXPECT_EQ(EncodeGbk(""), "");
}

TEST(Gbk, RefusesWhatItCannotHold) {
    EXPECT_FALSE(EncodeGbk("😀").has_value());
    EXPECT_FALSE(EncodeGbk("ok\xFF").has_value());    // not UTF-8
    EXPECT_FALSE(EncodeGbk("\xE4\xB8").has_value());  // truncated sequence
    EXPECT_FALSE(EncodeGbk("\xC0\x80").has_value());  // overlong
    EXPECT_TRUE(CanEncodeGbk(U'螺'));
    EXPECT_FALSE(CanEncodeGbk(0x1F600));
    EXPECT_FALSE(CanEncodeGbk(0xD800));
}

TEST(Gbk, DecodesBackAndMarksBadBytes) {
    const std::string text = "计算第1个螺栓:＝＋";
    EXPECT_EQ(DecodeGbk(*EncodeGbk(text)), text);
    EXPECT_EQ(DecodeGbk("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
}

TEST(Utf8, DecodesOneCharacter) {
    EXPECT_EQ(DecodeUtf8Char("A").codePoint, U'A');
    const Utf8Char c = DecodeUtf8Char("螺x");
    EXPECT_EQ(c.codePoint, U'螺');
    EXPECT_EQ(c.length, 3u);
    EXPECT_EQ(DecodeUtf8Char("\xED\xA0\x80").length, 1u);  // a surrogate is malformed
}

}  // namespace
}  // namespace vemo
