// The report as a 计算书 is assembled from it: its title, page header and
// file name from the project block, and the standalone HTML document.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "vemo/gbk.h"
#include "vemo/report_page.h"

namespace vemo {
namespace {

// A block with only the fields given filled (field, text).
ProjectBlock Block(std::initializer_list<std::pair<std::string ProjectBlock::*, const char*>> fields) {
    ProjectBlock block;
    for (const auto& [field, text] : fields) block.*field = text;
    return block;
}

const ProjectBlock kFilled = Block({{&ProjectBlock::project, "某厂房"},
                                    {&ProjectBlock::member, "GJ-1"},
                                    {&ProjectBlock::designer, "张三"},
                                    {&ProjectBlock::checker, "李四"},
                                    {&ProjectBlock::date, "2026-12-01"},
                                    {&ProjectBlock::reviewer, "王五"},
                                    {&ProjectBlock::drawing, "结施-3"}});

TEST(ReportPage, TitleAndHeaderNameTheFilledFields) {
    EXPECT_EQ(ReportTitle({}), "螺栓计算书");
    EXPECT_EQ(ReportTitle(kFilled), "螺栓计算书 – 某厂房 GJ-1");
    EXPECT_EQ(ReportSubject(kFilled), "螺栓群连接计算 – 某厂房 GJ-1");
    EXPECT_EQ(ReportTitle(Block({{&ProjectBlock::member, "GJ-1"}})), "螺栓计算书 – GJ-1");
    EXPECT_EQ(ProjectBlockLine({}), "");
    EXPECT_EQ(
        ProjectBlockLine(kFilled),
        "工程名称：某厂房　节点/构件编号：GJ-1　图号：结施-3　设计：张三　校对：李四　审核：王五　日期：2026-12-01");
    EXPECT_EQ(ProjectBlockLine(Block({{&ProjectBlock::designer, "张三"}, {&ProjectBlock::date, "2026-12-01"}})),
              "设计：张三　日期：2026-12-01");
}

TEST(ReportPage, BaseNameFromTheMemberOrTheProject) {
    EXPECT_EQ(ReportBaseName({}), "螺栓计算书");
    EXPECT_EQ(ReportBaseName(kFilled), "GJ-1");
    EXPECT_EQ(ReportBaseName(Block({{&ProjectBlock::project, "A/B: \"C\"?"}})), "A_B_ _C__");
    EXPECT_EQ(ReportBaseName(Block({{&ProjectBlock::project, "厂房"}, {&ProjectBlock::member, "GJ|1\t*"}})), "GJ_1__");
}

// Only the style attributes' "color=" becomes "color:", wherever it stands in them.
TEST(ReportPage, ColoursInValidCss) {
    EXPECT_EQ(WithCssColours("<b style='color=red'>满足</b> color=x <i style='font-size:13px;color=Brown'>"),
              "<b style='color:red'>满足</b> color=x <i style='font-size:13px;color:Brown'>");
    EXPECT_EQ(WithCssColours("<p style='x"), "<p style='x");
}

TEST(ReportPage, StandaloneHtmlDeclaresItsCharacterSet) {
    const std::string body = *EncodeGbk("<p>验算<span style='color=green'>满足要求</span></p>");
    const std::string page = StandaloneHtml(body, "螺栓计算书 – A&B <1> \xF0\x9F\x98\x80");
    const std::string text = DecodeGbk(page);
    EXPECT_TRUE(
        text.starts_with("<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"gbk\"><title>"
                         "螺栓计算书 – A&amp;B &lt;1&gt; &#128512;</title>"))
        << text;
    EXPECT_NE(text.find("<body><p>验算<span style='color:green'>满足要求</span></p></body></html>\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vemo
