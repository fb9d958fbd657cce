#include "report/capacity_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vemo/gbk.h"

namespace vemo {
namespace {

// The section as UTF-8; empty when a fragment had no GBK form.
std::string SectionOf(const CapacityCheckInputs& in, CalcType type, const std::vector<BoltForces>& forces) {
    ReportText body;
    AppendCapacityCheckSection(body, in, type, forces, CheckBolts(in, forces));
    EXPECT_FALSE(body.notFinite().has_value());
    return body.complete() ? DecodeGbk(body.bytes()) : std::string();
}

CapacityCheckInputs OrdinaryC46(int diameter) {
    CapacityCheckInputs in;
    in.connection = Connection::Ordinary;
    in.grade = BoltGrade::G4_6;
    in.diameter = diameter;
    in.bearingThickness = 12;
    return in;
}

CapacityCheckInputs Friction109S() {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = BoltGrade::G10_9S;
    in.diameter = 20;
    in.surface = FayingSurface::Grit;
    return in;
}

// Tension type, ordinary C 4.6 M22: N 180, V 240, M 0 on twelve bolts.
TEST(CapacitySection, OrdinaryBoltsWrittenOut) {
    const std::vector<BoltForces> forces(12, BoltForces{20.0, 15.0});
    EXPECT_EQ(
        SectionOf(OrdinaryC46(22), CalcType::Tension, forces),
        "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.1条，表4.4.6）："
        "<br>C级普通螺栓，性能等级4.6，M22，构件钢材Q235，受剪面数n<sub>v</sub>＝1，∑t＝12.000 mm"
        "<br>f<sub>v</sub><sup>b</sup>＝140 N/mm<sup>2</sup>，f<sub>t</sub><sup>b</sup>＝170 N/mm<sup>2</sup>，"
        "f<sub>c</sub><sup>b</sup>＝305 N/mm<sup>2</sup>（表4.4.6），A<sub>e</sub>＝303.400 mm<sup>2</sup>"
        "<p>一个螺栓的承载力设计值："
        "<br>N<sub>v</sub><sup>b</sup> ＝ n<sub>v</sub>*π*d<sup>2</sup>/4*f<sub>v</sub><sup>b</sup>"
        "<br> ＝ 1*π*22<sup>2</sup>/4*140/1000<br> ＝ 53.218 kN"
        "<br>N<sub>c</sub><sup>b</sup> ＝ d*∑t*f<sub>c</sub><sup>b</sup><br> ＝ 22*12.000*305/1000<br> ＝ 80.520 kN"
        "<br>N<sub>t</sub><sup>b</sup> ＝ A<sub>e</sub>*f<sub>t</sub><sup>b</sup><br> ＝ 303.400*170/1000"
        "<br> ＝ 51.578 kN"
        "<p>各螺栓的剪力N<sub>v</sub>＝|V|/n，拉力N<sub>t</sub>取上面算得的拉力，拉力为负（受压）时取0。"
        "<p>利用率最大的螺栓为1号螺栓：N<sub>v</sub>＝20.000 kN，N<sub>t</sub>＝15.000 kN"
        "<br>[(N<sub>v</sub>/N<sub>v</sub><sup>b</sup>)<sup>2</sup>＋(N<sub>t</sub>/N<sub>t</sub><sup>b</sup>)"
        "<sup>2</sup>]<sup>1/2</sup>"
        "<br> ＝ [(20.000/53.218)<sup>2</sup>＋(15.000/51.578)<sup>2</sup>]<sup>1/2</sup><br> ＝ 0.475 ≤ 1"
        "<br>N<sub>v</sub>/N<sub>c</sub><sup>b</sup> ＝ 20.000/80.520 ＝ 0.248 ≤ 1"
        "<p>各螺栓的利用率：<br>1号螺栓 0.475；2号螺栓 0.475；3号螺栓 0.475；4号螺栓 0.475；5号螺栓 0.475；"
        "6号螺栓 0.475；7号螺栓 0.475；8号螺栓 0.475；9号螺栓 0.475；10号螺栓 0.475；11号螺栓 0.475；"
        "12号螺栓 0.475"
        "<p><strong><font style='color=green;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为0.475 ≤ 1，"
        "满足要求</font></strong>");
}

TEST(CapacitySection, FrictionBoltsInShear) {
    const std::vector<BoltForces> forces = {{40.0, 0.0}, {60.149, 0.0}, {60.149, 0.0}};
    const std::string section = SectionOf(Friction109S(), CalcType::Shear, forces);
    for (const char* piece : {
             "第11.4.2条，表11.4.2-1、表11.4.2-2）：<br>摩擦型高强度螺栓，性能等级10.9S，M20，构件钢材Q235，"
             "传力摩擦面数n<sub>f</sub>＝1，标准孔，k＝1.000"
             "<br>接触面喷硬质石英砂或铸钢棱角砂，μ＝0.450（表11.4.2-1），P＝155 kN（表11.4.2-2）<p>",
             "<br>N<sub>v</sub><sup>b</sup> ＝ 0.9*k*n<sub>f</sub>*μ*P<br> ＝ 0.900*1.000*1*0.450*155<br> ＝ 62.775 kN",
             "<br>N<sub>t</sub><sup>b</sup> ＝ 0.8*P<br> ＝ 0.800*155<br> ＝ 124.000 kN",
             "<p>各螺栓的剪力N<sub>v</sub>取其合力N<sub>1</sub>，拉力N<sub>t</sub>＝0。",
             "<p>利用率最大的螺栓为2号螺栓：N<sub>v</sub>＝60.149 kN，N<sub>t</sub>＝0.000 kN"
             "<br>N<sub>v</sub>/N<sub>v</sub><sup>b</sup>＋N<sub>t</sub>/N<sub>t</sub><sup>b</sup>"
             "<br> ＝ 60.149/62.775＋0.000/124.000<br> ＝ 0.958 ≤ 1<p>",
             "<br>1号螺栓 0.637；2号螺栓 0.958；3号螺栓 0.958<p>",
             "<font style='color=green;font-size:16px;'>螺栓承载力验算：2号螺栓利用率最大，为0.958 ≤ 1，满足要求",
         }) {
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

TEST(CapacitySection, TypedSlipCoefficientAndCompressedBolt) {
    CapacityCheckInputs in = Friction109S();
    in.surface.reset();
    in.slipCoefficient = 0.45;
    const std::vector<BoltForces> forces = {{5.0, -10.0}, {5.0, -10.0}};
    const std::string section = SectionOf(in, CalcType::Tension, forces);
    for (const char* piece : {
             "<br>抗滑移系数μ＝0.450（输入值），P＝155 kN（表11.4.2-2）",
             "<p>利用率最大的螺栓为1号螺栓：N<sub>v</sub>＝5.000 kN，N<sub>t</sub>＝0.000 kN"
             "（算得拉力-10.000 kN，受压，取0）",
             "<br> ＝ 5.000/62.775＋0.000/124.000<br> ＝ 0.079 ≤ 1",
         }) {
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

TEST(CapacitySection, FailingBoltsInRed) {
    const std::vector<BoltForces> forces = {{0.0, 44.642857142857146}, {0.0, 30.0}};
    const std::string section = SectionOf(OrdinaryC46(20), CalcType::Tension, forces);
    EXPECT_NE(section.find("<br> ＝ 244.800*170/1000<br> ＝ 41.616 kN"), std::string::npos) << section;
    EXPECT_NE(section.find("<br> ＝ [(0.000/43.982)<sup>2</sup>＋(44.642/41.616)<sup>2</sup>]<sup>1/2</sup>"
                           "<br> ＝ 1.072 ＞ 1"),
              std::string::npos)
        << section;
    const std::string verdict =
        "<p><strong><font style='color=red;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为1.072 ＞ 1，"
        "不满足要求</font></strong>";
    ASSERT_GE(section.size(), verdict.size());
    EXPECT_EQ(section.substr(section.size() - verdict.size()), verdict);
}

TEST(CapacitySection, BearingTypeReducesBearingUnderTension) {
    CapacityCheckInputs in;
    in.connection = Connection::Bearing;
    in.grade = BoltGrade::G10_9;
    in.diameter = 20;
    in.bearingThickness = 10;
    in.threadsInShearPlane = true;
    const std::vector<BoltForces> forces = {{48.0, 1.0}};
    const std::string section = SectionOf(in, CalcType::Tension, forces);
    for (const char* piece : {
             "第11.4.3条，表4.4.6）：<br>承压型高强度螺栓，性能等级10.9，M20，构件钢材Q235，受剪面数n<sub>v</sub>＝1，"
             "∑t＝10.000 mm，剪切面在螺纹处<br>f<sub>v</sub><sup>b</sup>＝310 N/mm<sup>2</sup>，"
             "f<sub>t</sub><sup>b</sup>＝500 N/mm<sup>2</sup>，f<sub>c</sub><sup>b</sup>＝470 N/mm<sup>2</sup>",
             "<br>N<sub>v</sub><sup>b</sup> ＝ n<sub>v</sub>*A<sub>e</sub>*f<sub>v</sub><sup>b</sup>"
             "<br> ＝ 1*244.800*310/1000<br> ＝ 75.888 kN",
             "<br>N<sub>v</sub>/(N<sub>c</sub><sup>b</sup>/1.2) ＝ 48.000/(94.000/1.200) ＝ 0.612 ≤ 1",
         }) {
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

// The report is GBK: every text the section can hold, the names of the
// choices among them, must have a GBK form.
TEST(CapacitySection, EveryChoiceEncodesToGbk) {
    const std::vector<BoltForces> forces = {{10.0, -1.0}, {20.0, 5.0}};
    for (FayingSurface surface : {FayingSurface::Grit, FayingSurface::Shot, FayingSurface::WireBrush}) {
        for (HoleType hole :
             {HoleType::Standard, HoleType::Oversized, HoleType::SlotPerpendicular, HoleType::SlotParallel}) {
            CapacityCheckInputs in = Friction109S();
            in.surface = surface;
            in.hole = hole;
            EXPECT_FALSE(SectionOf(in, CalcType::Tension, forces).empty());
        }
    }
    for (BoltGrade grade : {BoltGrade::G4_8, BoltGrade::G5_6}) {
        CapacityCheckInputs in = OrdinaryC46(30);
        in.grade = grade;
        EXPECT_FALSE(SectionOf(in, CalcType::Shear, forces).empty());
    }
    CapacityCheckInputs bearing = OrdinaryC46(16);
    bearing.connection = Connection::Bearing;
    bearing.grade = BoltGrade::G8_8;
    EXPECT_FALSE(SectionOf(bearing, CalcType::Tension, forces).empty());
}

}  // namespace
}  // namespace vemo
