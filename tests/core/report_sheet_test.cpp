// The 计算书, the report of a run with the capacity check: its title from
// the project block, each bolt's block labelled with the bolt's number, one
// name for V's share, and the layout sketch that the report file carries.

#include <gtest/gtest.h>

#include <string>

#include "report_test_support.h"
#include "vemo/case_file.h"
#include "vemo/layout_sketch.h"

namespace vemo {
namespace {

using testing_support::ReportOf;

// Six bolts in two columns, M20 10.9S friction: bolt 2 governs (0.959).
CalcCase SixBoltsChecked() {
    return ParseCase(R"({"type": "shear", "kind": "high-strength",
        "bolts": [[-50, 0], [-50, 100], [-50, -100], [50, 0], [50, 100], [50, -100]],
        "check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q235",
                  "frictionPlanes": 1, "surface": "grit", "hole": "standard"}})");
}

struct TitleCase {
    const char* name;
    ProjectBlock project;
    const char* title;  // what stands before the first "<p>" of the body
};

class SheetTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(SheetTitle, FromTheProjectBlock) {
    CalcCase c = SixBoltsChecked();
    c.project = GetParam().project;
    const std::string report = ReportOf(c, {"0", "100", "25"});
    const std::string title = GetParam().title;
    EXPECT_EQ(report.substr(0, title.size()), title);
    EXPECT_EQ(report.find("青禾工坊"), std::string::npos);
}

constexpr const char* kOpening =
    "<font style='font-size:13px;color=black;'><p align=center><strong><font style='font-size:22px;'>"
    "螺栓群连接计算书</font></strong>";

INSTANTIATE_TEST_SUITE_P(
    Blocks, SheetTitle,
    testing::Values(
        TitleCase{"NoBlock",
                  {},
                  "<font style='font-size:13px;color=black;'><p align=center><strong>"
                  "<font style='font-size:22px;'>螺栓群连接计算书</font></strong><p><strong>"},
        TitleCase{"ProjectAndMember",
                  {"某办公楼", "GJ-1", "张工", "", "", "", ""},
                  "<font style='font-size:13px;color=black;'><p align=center><strong><font style='font-size:22px;'>"
                  "螺栓群连接计算书</font></strong><br><font style='font-size:16px;'>某办公楼</font>"
                  "<br><font style='font-size:16px;'>节点编号：GJ-1</font><table border=1"},
        // Typed texts are escaped, as everywhere in the report.
        TitleCase{"MemberOnlyEscaped",
                  {"", "<b>GJ-2</b>", "", "", "", "", ""},
                  "<font style='font-size:13px;color=black;'><p align=center><strong><font style='font-size:22px;'>"
                  "螺栓群连接计算书</font></strong><br><font style='font-size:16px;'>节点编号：&lt;b&gt;GJ-2&lt;/b&gt;"
                  "</font><table border=1"},
        TitleCase{"SignersOnly",
                  {"", "", "张工", "李工", "", "", ""},
                  "<font style='font-size:13px;color=black;'><p align=center><strong><font style='font-size:22px;'>"
                  "螺栓群连接计算书</font></strong><table border=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bolt 5 at (50, 100): dx = 50, dy = 100 about the centroid (0, 0); the
// polar sum is 6 × 50² + 4 × 100² = 55000 mm²; M = 25 kN·m gives
// 25000 × 100 / 55000 = 45.454 along x and 25000 × 50 / 55000 = 22.727
// along y; V's share 100 / 6 = 16.666.
TEST(SheetLabels, EveryBoltItsOwnNumber) {
    const std::string report = ReportOf(SixBoltsChecked(), {"0", "100", "25"});
    const std::string bolt5 =
        "<br><hr>计算第5个螺栓:<br>x<sub>5</sub>＝| 50.000－0.000 | ＝ 50.000 (mm)"
        "<br>y<sub>5</sub>＝| 100.000－0.000 | ＝ 100.000 (mm)"
        "<br>N<sup>M</sup><sub>5x</sub>＝25.000*1000*100.000/55000.000＝45.454 kN"
        "<br>N<sup>M</sup><sub>5y</sub>＝25.000*1000*50.000/55000.000＝22.727 kN"
        "<br>N<sup>N</sup><sub>5x</sub>＋N<sup>M</sup><sub>5x</sub> ＝ 0.000＋45.454 ＝ 45.454 kN"
        "<br>N<sup>V</sup><sub>5y</sub>＋N<sup>M</sup><sub>5y</sub> ＝ 16.666＋22.727 ＝ 39.393 kN"
        "<br>N<sub>5</sub> ＝ [(45.454)<sup>2</sup>＋(39.393)<sup>2</sup>]<sup>1/2</sup> ＝ 60.149 kN";
    EXPECT_NE(report.find(bolt5), std::string::npos);
    // V's share has one name, along y, where it is worked out and where it is used.
    EXPECT_NE(report.find("<p>N<sup>V</sup><sub>iy</sub>＝V/n<br>＝100.000/6<br> ＝16.666 kN"), std::string::npos);
    EXPECT_EQ(report.find("N<sup>V</sup><sub>ix</sub>"), std::string::npos);
    // No bolt's block stands in a list item a browser would mark with a bullet.
    EXPECT_EQ(report.find("<li>"), std::string::npos);
    EXPECT_EQ(report.find("<sub>1x</sub>", report.find("计算第2个螺栓")), std::string::npos);
}

TEST(SheetSketch, TheLayoutWithTheGoverningBoltRinged) {
    const std::string report = ReportOf(SixBoltsChecked(), {"0", "100", "25"});
    const std::size_t caption = report.find("<p>螺栓布置简图（尺寸单位 mm；绿圈为利用率最大的2号螺栓）：<br><img ");
    ASSERT_NE(caption, std::string::npos);
    EXPECT_LT(report.find("验算结论："), caption);
    EXPECT_LT(caption, report.find("<p>螺栓群受力如下"));

    const std::optional<SketchInReport> found = FindSketch(report);
    ASSERT_TRUE(found.has_value());
    const std::optional<LayoutSketch> sketch = ReadSketchSvg(found->svg);
    ASSERT_TRUE(sketch.has_value());
    // Six bolts numbered; columns 100 apart; rows 100 and 100, 200 in all.
    std::vector<std::string> across, up;
    for (const SketchText& t : sketch->texts) (t.vertical ? up : across).push_back(t.text);
    EXPECT_EQ(across, (std::vector<std::string>{"100", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(up, (std::vector<std::string>{"100", "100", "200"}));
    // The ring, green as the verdict, around bolt 2, the column's top.
    const SketchCircle& ring = sketch->circles.back();
    EXPECT_EQ(ring.colour, 0x008000u);
    const SketchCircle& bolt2 = sketch->circles[1];
    EXPECT_DOUBLE_EQ(ring.cx, bolt2.cx);
    EXPECT_DOUBLE_EQ(ring.cy, bolt2.cy);
    EXPECT_LT(bolt2.cy, sketch->circles[0].cy);
    EXPECT_GT(ring.r, bolt2.r);
}

TEST(SheetSketch, RedRingWhenTheBoltsFail) {
    const std::string report = ReportOf(SixBoltsChecked(), {"0", "100", "60"});
    EXPECT_NE(report.find("<p>螺栓布置简图（尺寸单位 mm；红圈为利用率最大的2号螺栓）："), std::string::npos);
    const std::optional<SketchInReport> found = FindSketch(report);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(ReadSketchSvg(found->svg)->circles.back().colour, 0xff0000u);
}

TEST(PlainReport, NoSketchNoTitle) {
    CalcCase c = SixBoltsChecked();
    c.check.reset();
    const std::string report = ReportOf(c, {"0", "100", "25"});
    EXPECT_FALSE(FindSketch(report).has_value());
    EXPECT_EQ(report.find("螺栓群连接计算书"), std::string::npos);
    EXPECT_NE(report.find("<br><hr><li>计算第5个螺栓:<br>x<sub>1</sub>＝| 50.000"), std::string::npos);
}

}  // namespace
}  // namespace vemo
