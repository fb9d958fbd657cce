#include "report_text.h"

#include <gtest/gtest.h>

#include <string>

#include "vemo/gbk.h"

namespace vemo {
namespace {

TEST(ReportText, FragmentsAreGbkAndNumbersAscii) {
    ReportText text;
    text += "<p>计算螺栓形心：＝"_gbk;
    text.AppendFixed3(-12.3456);
    text += ' ';
    text.AppendInt(-7);
    EXPECT_TRUE(text.complete());
    EXPECT_EQ(text.bytes(), "<p>\xBC\xC6\xCB\xE3\xC2\xDD\xCB\xA8\xD0\xCE\xD0\xC4\xA3\xBA\xA3\xBD-12.345 -7");
}

TEST(ReportText, GrowsPastWhatWasReservedWithoutLosingAByte) {
    ReportText text;
    text.reserve(8);
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        text += "＋"_gbk;
        text.AppendFixed3(i + 0.5);
        expected += "\xA3\xAB" + std::to_string(i) + ".500";
    }
    EXPECT_EQ(std::move(text).Take(), expected);
}

TEST(ReportText, TypedTextIsEscapedThenEncoded) {
    ReportText text;
    text.AppendTyped("１<b>\t😀");
    EXPECT_TRUE(text.complete());
    EXPECT_EQ(DecodeGbk(text.bytes()), "１&lt;b&gt;&#9;&#128512;");
}

TEST(ReportText, AFragmentWithoutAGbkFormSpoilsTheReport) {
    ReportText text;
    text += "螺栓😀"_gbk;
    EXPECT_FALSE(text.complete());
}

}  // namespace
}  // namespace vemo
