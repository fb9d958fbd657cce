#include "report/report_text.h"

#include <gtest/gtest.h>

#include <limits>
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

TEST(ReportText, TheLongestNumbersGoStraightInAtAnyFill) {
    // The largest double has 309 digits; with its sign and decimals it fills
    // the most room a number can ask for.
    const std::string largest =
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817154"
        "04589535143824642343213268894641827684675467035375169860499105765512820762454900903893289440758685084551"
        "33942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
    for (const std::size_t filled : {0, 1, 4096 - 314, 4096 - 313, 4095}) {
        SCOPED_TRACE(filled);
        ReportText text;
        text.reserve(1);
        const std::string before(filled, 'a');
        text.AppendAscii(before);
        text.AppendFixed3(-std::numeric_limits<double>::max());
        text += ' ';
        text.AppendFixed3(1180591620717411303424.0);  // 2^70
        EXPECT_EQ(std::move(text).Take(), before + "-" + largest + ".000 1180591620717411303424.000");
    }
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
