/*
 * Builds the bolt capacity section of the report for given capacity inputs and per-bolt forces,
 * and compares the decoded text with the expected HTML. SectionOf runs CheckBolts first and hands
 * its result, with the inputs and any detailing result, to AppendCapacityCheckSection, so every
 * test exercises both the check and the layout that prints it. Some tests compare the whole
 * section and others search for fragments, so only the searched text is fixed. The last tests
 * check that each coefficient's printed text reads back as its stored integer and that every
 * choice can be written in GBK.
 */
#include "report/capacity_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vemo/capacity_tables.h"
#include "vemo/gbk.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

// The section as UTF-8; empty when a fragment had no GBK form. The layout
// leaves the capacities as they are unless a detailing result says otherwise.
std::string SectionOf(const CapacityCheckInputs& in, CalcType type, const std::vector<BoltForces>& forces,
                      const DetailingResult& detailing = {}) {
    // The check gets the detailing result's reduction, so the check and the section printed from
    // it use the same value. Every caller leaves the third argument of CheckBolts empty.
    ReportText body;
    AppendCapacityCheckSection(body, in, type, forces, CheckBolts(in, forces, {}, detailing.reduction()), detailing);
    // All forces used here are finite, so any recorded non-finite value fails the test, whatever
    // text comes back.
    EXPECT_FALSE(body.notFinite().has_value());
    // Decoding only a complete body lets callers test emptiness alone, which is all
    // EveryChoiceEncodesToGbk does.
    return body.complete() ? DecodeGbk(body.bytes()) : std::string();
}

// Only connection, grade, diameter and ∑t = 12 mm are set. The expected texts show the rest at
// their defaults, Q235 and one shear plane.
CapacityCheckInputs OrdinaryC46(int diameter) {
    CapacityCheckInputs in;
    in.connection = Connection::Ordinary;
    in.grade = BoltGrade::G4_6;
    in.diameter = diameter;
    in.bearingThickness = 12;
    return in;
}

// The expected texts show the untouched members as Q235, one friction plane and a standard hole
// with k = 1.0. Grit then gives μ = 0.45, and M20 10.9S gives P = 155 kN.
CapacityCheckInputs Friction109S() {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = BoltGrade::G10_9S;
    in.diameter = 20;
    in.surface = FayingSurface::Grit;
    return in;
}

// Tension type, ordinary C 4.6 M22: N 180, V 240, M 0 on twelve bolts. The
// utilisations by hand: √((20/53.2186)² + (15/51.578)²) = 0.47519, printed
// rounded up as 0.476; 20/80.52 = 0.24839, printed 0.249.
TEST(CapacitySection, OrdinaryBoltsWrittenOut) {
    // With three equal bolts the first one is reported as the worst, and every table row repeats
    // 0.476.
    const std::vector<BoltForces> forces(3, BoltForces{20.0, 15.0});
    // The whole section is compared, so any change of wording, markup or number format must be
    // made in this string too.
    EXPECT_EQ(
        SectionOf(OrdinaryC46(22), CalcType::Tension, forces),
        "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.1条，表4.4.6）："
        "<br>N、V、M为荷载设计值；长连接的折减（第11.4.5条）和螺栓数目的增加（第11.4.4条）见下，构造见“构造检查”。"
        "<br>C级普通螺栓，性能等级4.6，M22，构件钢材Q235，受剪面数n<sub>v</sub>＝1，∑t＝12.000 mm"
        "<br>f<sub>v</sub><sup>b</sup>＝140 N/mm<sup>2</sup>，f<sub>t</sub><sup>b</sup>＝170 N/mm<sup>2</sup>，"
        "f<sub>c</sub><sup>b</sup>＝305 N/mm<sup>2</sup>（表4.4.6）"
        "<br>A<sub>e</sub>＝303.400 mm<sup>2</sup>（螺栓螺纹处的有效截面面积，粗牙螺纹按A<sub>e</sub>＝πd<sub>e</sub>"
        "<sup>2</sup>/4的表列值）"
        "<p>长连接（第11.4.5条）：端板连接，不考虑长连接的折减。"
        "<p>一个螺栓的承载力设计值："
        "<br>N<sub>v</sub><sup>b</sup> ＝ n<sub>v</sub>×πd<sup>2</sup>/4×f<sub>v</sub><sup>b</sup>（式11.4.1-1）"
        "<br> ＝ 1×π×22<sup>2</sup>/4×140/1000<br> ＝ 53.218 kN"
        "<br>N<sub>c</sub><sup>b</sup> ＝ d×∑t×f<sub>c</sub><sup>b</sup>（式11.4.1-3）<br> ＝ 22×12.000×305/1000"
        "<br> ＝ 80.520 kN"
        "<br>N<sub>min</sub><sup>b</sup> ＝ min(N<sub>v</sub><sup>b</sup>, N<sub>c</sub><sup>b</sup>) ＝ min(53.218, "
        "80.520) ＝ 53.218 kN"
        "<br>N<sub>t</sub><sup>b</sup> ＝ πd<sub>e</sub><sup>2</sup>/4×f<sub>t</sub><sup>b</sup> ＝ A<sub>e</sub>×"
        "f<sub>t</sub><sup>b</sup>（式11.4.1-5）<br> ＝ 303.400×170/1000<br> ＝ 51.578 kN"
        "<p>各螺栓的剪力N<sub>v</sub>＝|V|/n，拉力N<sub>t</sub>取上面算得的拉力，拉力为负（受压）时取0。"
        "<p>利用率最大的螺栓为1号螺栓：N<sub>v</sub>＝20.000 kN，N<sub>t</sub>＝15.000 kN"
        "<br>[(N<sub>v</sub>/N<sub>v</sub><sup>b</sup>)<sup>2</sup>＋(N<sub>t</sub>/N<sub>t</sub><sup>b</sup>)"
        "<sup>2</sup>]<sup>1/2</sup> ≤ 1（式11.4.1-8）"
        "<br> ＝ [(20.000/53.218)<sup>2</sup>＋(15.000/51.578)<sup>2</sup>]<sup>1/2</sup><br> ＝ 0.476 ≤ 1"
        "<br>N<sub>v</sub> ≤ N<sub>c</sub><sup>b</sup>（式11.4.1-9）：N<sub>v</sub>/N<sub>c</sub><sup>b</sup> ＝ "
        "20.000/80.520 ＝ 0.249 ≤ 1"
        "<p>各螺栓的利用率：<table border=1 cellspacing=0 cellpadding=3>"
        "<tr><th>螺栓</th><th>N<sub>v</sub> (kN)</th><th>N<sub>t</sub> (kN)</th><th>利用率</th></tr>"
        "<tr><td>1</td><td>20.000</td><td>15.000</td><td>0.476</td></tr>"
        "<tr><td>2</td><td>20.000</td><td>15.000</td><td>0.476</td></tr>"
        "<tr><td>3</td><td>20.000</td><td>15.000</td><td>0.476</td></tr></table>"
        "<p><strong><font style='color=green;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为0.476 ≤ 1，"
        "满足要求</font></strong>");
}

// Worked: N_v^b = 0.9×1.0×1×0.45×155 = 62.775 kN. 60.149/62.775 = 0.9582 prints as 0.959, and
// 40/62.775 = 0.6372 prints as 0.638. Bolts 2 and 3 tie, and the section names bolt 2, the first
// of them.
TEST(CapacitySection, FrictionBoltsInShear) {
    const std::vector<BoltForces> forces = {{40.0, 0.0}, {60.149, 0.0}, {60.149, 0.0}};
    const std::string section = SectionOf(Friction109S(), CalcType::Shear, forces);
    // Each fragment is searched for on its own, so text between fragments may change without
    // failing here.
    for (const char* piece : {
             "第11.4.2条，表11.4.2-1、表11.4.2-2）：<br>N、V、M为荷载设计值；长连接的折减（第11.4.5条）和螺栓数目的增加"
             "（第11.4.4条）见下，构造见“构造检查”。<br>摩擦型高强度螺栓，性能等级10.9S，M20，构件钢材Q235，"
             "传力摩擦面数n<sub>f</sub>＝1，标准孔，k＝1.0"
             "<br>接触面喷硬质石英砂或铸钢棱角砂，μ＝0.45（表11.4.2-1），P＝155 kN（表11.4.2-2）<p>长连接",
             "<br>N<sub>v</sub><sup>b</sup> ＝ 0.9×k×n<sub>f</sub>×μ×P（式11.4.2-1）<br> ＝ 0.9×1.0×1×0.45×155"
             "<br> ＝ 62.775 kN",
             "<br>N<sub>t</sub><sup>b</sup> ＝ 0.8×P（式11.4.2-2）<br> ＝ 0.8×155<br> ＝ 124.000 kN",
             "<p>各螺栓的剪力N<sub>v</sub>取其合力N<sub>i</sub>，拉力N<sub>t</sub>＝0。",
             "<p>利用率最大的螺栓为2号螺栓：N<sub>v</sub>＝60.149 kN，N<sub>t</sub>＝0.000 kN"
             "<br>N<sub>v</sub>/N<sub>v</sub><sup>b</sup>＋N<sub>t</sub>/N<sub>t</sub><sup>b</sup> ≤ 1（式11.4.2-3）"
             "<br> ＝ 60.149/62.775＋0.000/124.000<br> ＝ 0.959 ≤ 1<p>",
             "<tr><td>1</td><td>40.000</td><td>0.000</td><td>0.638</td></tr>"
             "<tr><td>2</td><td>60.149</td><td>0.000</td><td>0.959</td></tr>"
             "<tr><td>3</td><td>60.149</td><td>0.000</td><td>0.959</td></tr></table><p>",
             "<font style='color=green;font-size:16px;'>螺栓承载力验算：2号螺栓利用率最大，为0.959 ≤ 1，满足要求",
         }) {
        // On failure the missing fragment and the whole section are printed, which shows where the
        // two differ.
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

TEST(CapacitySection, TypedSlipCoefficientAndCompressedBolt) {
    CapacityCheckInputs in = Friction109S();
    // With the surface cleared, the typed coefficient is the only source of μ. It then prints with
    // three decimals, 0.450, and with the note taken from the typed path instead of Table
    // 11.4.2-1.
    in.surface.reset();
    in.slipCoefficient = 0.45;
    // A tension of -10 kN is compression, so N_t is taken as 0. The printed line keeps the
    // computed -10.000 beside it. Worked: 5/62.775 = 0.0797, printed 0.080.
    const std::vector<BoltForces> forces = {{5.0, -10.0}, {5.0, -10.0}};
    const std::string section = SectionOf(in, CalcType::Tension, forces);
    for (const char* piece : {
             "构件钢材Q235，传力摩擦面数n<sub>f</sub>＝1",
             "<br>抗滑移系数μ＝0.450（按试验确定），P＝155 kN（表11.4.2-2）",
             "<br> ＝ 0.9×1.0×1×0.450×155<br> ＝ 62.775 kN",
             "<p>利用率最大的螺栓为1号螺栓：N<sub>v</sub>＝5.000 kN，N<sub>t</sub>＝0.000 kN"
             "（算得拉力-10.000 kN，受压，取0）",
             "<br> ＝ 5.000/62.775＋0.000/124.000<br> ＝ 0.080 ≤ 1",
             "<tr><td>1</td><td>5.000</td><td>0.000</td><td>0.080</td></tr>",
         }) {
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

TEST(CapacitySection, FailingBoltsInRed) {
    // Worked for M20: A_e = 244.8 mm², so N_t^b = 244.8×170/1000 = 41.616 kN, and N_v^b =
    // π×20²/4×140/1000 = 43.982 kN. Then 44.642857/41.616 = 1.0727, printed 1.073 and failing. The
    // expected text shows that force as 44.642, not 44.643.
    const std::vector<BoltForces> forces = {{0.0, 44.642857142857146}, {0.0, 30.0}};
    const std::string section = SectionOf(OrdinaryC46(20), CalcType::Tension, forces);
    EXPECT_NE(section.find("<br> ＝ 244.800×170/1000<br> ＝ 41.616 kN"), std::string::npos) << section;
    EXPECT_NE(section.find("<br> ＝ [(0.000/43.982)<sup>2</sup>＋(44.642/41.616)<sup>2</sup>]<sup>1/2</sup>"
                           "<br> ＝ 1.073 ＞ 1"),
              std::string::npos)
        << section;
    // The red verdict must close the section, so its tail is compared instead of searched for
    // anywhere.
    const std::string verdict =
        "<p><strong><font style='color=red;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为1.073 ＞ 1，"
        "不满足要求</font></strong>";
    // Guards the subtraction below: a section shorter than the verdict would otherwise give an
    // out-of-range substr position.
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
    // Worked: with threads in the shear plane, N_v^b uses A_e, 1×244.8×310/1000 = 75.888 kN.
    // Bearing is N_c^b = 20×10×470/1000 = 94.0 kN, which divided by 1.2 is 78.333 kN. So 48/78.333
    // = 0.6128, printed 0.613.
    const std::vector<BoltForces> forces = {{48.0, 1.0}};
    const std::string section = SectionOf(in, CalcType::Tension, forces);
    for (const char* piece : {
             "<br>承压型高强度螺栓，性能等级10.9，M20，构件钢材Q235，受剪面数n<sub>v</sub>＝1，"
             "∑t＝10.000 mm，剪切面在螺纹处<br>f<sub>v</sub><sup>b</sup>＝310 N/mm<sup>2</sup>，"
             "f<sub>t</sub><sup>b</sup>＝500 N/mm<sup>2</sup>，f<sub>c</sub><sup>b</sup>＝470 N/mm<sup>2</sup>",
             "<br>N<sub>v</sub><sup>b</sup> ＝ n<sub>v</sub>×A<sub>e</sub>×f<sub>v</sub><sup>b</sup>（式11.4.1-1，"
             "剪切面在螺纹处，按有效截面计算）<br> ＝ 1×244.800×310/1000<br> ＝ 75.888 kN",
             "<sup>2</sup>]<sup>1/2</sup> ≤ 1（式11.4.3-1）",
             "<br>N<sub>v</sub> ≤ "
             "N<sub>c</sub><sup>b</sup>/1.2（式11.4.3-2）：N<sub>v</sub>/(N<sub>c</sub><sup>b</sup>/1.2)"
             " ＝ 48.000/(94.000/1.2) ＝ 0.613 ≤ 1",
         }) {
        EXPECT_NE(section.find(piece), std::string::npos) << piece << "\nin\n" << section;
    }
}

// A ratio a hair above 1 fails and never prints as 1.000.
TEST(CapacitySection, UtilisationJustAboveOneReadsAboveOne) {
    // N_t^b of M22 is 51.578 kN; 51.609 / 51.578 = 1.0006.
    const std::vector<BoltForces> forces = {{0.0, 51.609}};
    const std::string section = SectionOf(OrdinaryC46(22), CalcType::Tension, forces);
    EXPECT_NE(section.find("<br> ＝ 1.001 ＞ 1<br>"), std::string::npos) << section;
    EXPECT_NE(section.find("为1.001 ＞ 1，不满足要求"), std::string::npos) << section;
    // The search covers the whole section, so no other value in it may print as 1.000 either.
    EXPECT_EQ(section.find("1.000"), std::string::npos) << section;
}

// Q355 is read from the standard's Q345 row, and the report says so.
TEST(CapacitySection, Q355ReadFromTheQ345Row) {
    const std::vector<BoltForces> forces = {{10.0, 0.0}};
    CapacityCheckInputs ordinary = OrdinaryC46(20);
    ordinary.steel = PlateSteel::Q355;
    EXPECT_NE(SectionOf(ordinary, CalcType::Shear, forces)
                  .find("构件钢材Q355（按表4.4.6中Q345取值），受剪面数n<sub>v</sub>＝1"),
              std::string::npos);
    CapacityCheckInputs friction = Friction109S();
    friction.steel = PlateSteel::Q355;
    EXPECT_NE(SectionOf(friction, CalcType::Shear, forces).find("构件钢材Q355（按表11.4.2-1中Q345取值），"),
              std::string::npos);
    // Only a tabulated slip coefficient carries the Q345 note. With a typed coefficient, the third
    // search expects the steel name alone.
    friction.surface.reset();
    friction.slipCoefficient = 0.4;
    EXPECT_NE(SectionOf(friction, CalcType::Shear, forces).find("构件钢材Q355，传力摩擦面数"), std::string::npos);
}

// The coefficients as the standard prints them, each with its hole or surface.
TEST(CapacitySection, CoefficientsAsTheStandardPrintsThem) {
    // Each row pairs a hole and a surface with a steel, and gives the numbers line the friction
    // formula must print for them.
    struct Row {
        HoleType hole;
        FayingSurface surface;
        PlateSteel steel;
        const char* numbers;
    };
    for (const Row& row : {
             // Hole factors 1.0, 0.85, 0.7 and 0.6 print with their own digits. Slip coefficients
             // print with two decimals, so Shot on Q235 reads 0.40, not 0.4.
             Row{HoleType::Standard, FayingSurface::Shot, PlateSteel::Q235, "<br> ＝ 0.9×1.0×1×0.40×155<br>"},
             Row{HoleType::Oversized, FayingSurface::WireBrush, PlateSteel::Q235, "<br> ＝ 0.9×0.85×1×0.30×155<br>"},
             Row{HoleType::SlotPerpendicular, FayingSurface::WireBrush, PlateSteel::Q390,
                 "<br> ＝ 0.9×0.7×1×0.35×155<br>"},
             Row{HoleType::SlotParallel, FayingSurface::Grit, PlateSteel::Q460, "<br> ＝ 0.9×0.6×1×0.45×155<br>"},
         }) {
        CapacityCheckInputs in = Friction109S();
        in.hole = row.hole;
        in.surface = row.surface;
        in.steel = row.steel;
        EXPECT_NE(SectionOf(in, CalcType::Shear, {{10.0, 0.0}}).find(row.numbers), std::string::npos) << row.numbers;
    }
}

// A coefficient's printed text is its value: the text and the integer are
// kept side by side, and one must not drift from the other.
TEST(CapacitySection, CoefficientTextsReadAsTheirValues) {
    namespace ct = capacity_tables;
    // Scaling by 10, or by 100 for hole and slip coefficients, then rounding to nearest, turns
    // each text back into the integer it must equal. For example 0.85 gives 85.
    EXPECT_EQ(std::lround(ParseNumber(ct::kFrictionShearFactorText) * 10), ct::kFrictionShearFactor10);
    EXPECT_EQ(std::lround(ParseNumber(ct::kFrictionTensionFactorText) * 10), ct::kFrictionTensionFactor10);
    EXPECT_EQ(std::lround(ParseNumber(ct::kBearingReductionText) * 10), ct::kBearingReduction10);
    for (HoleType hole :
         {HoleType::Standard, HoleType::Oversized, HoleType::SlotPerpendicular, HoleType::SlotParallel}) {
        EXPECT_EQ(std::lround(ParseNumber(ct::HoleCoefficientText(hole)) * 100), ct::HoleCoefficient100(hole));
    }
    for (FayingSurface surface : {FayingSurface::Grit, FayingSurface::Shot, FayingSurface::WireBrush}) {
        for (PlateSteel steel :
             {PlateSteel::Q235, PlateSteel::Q355, PlateSteel::Q390, PlateSteel::Q420, PlateSteel::Q460}) {
            // The slip table is walked over every surface and steel pair, so a text added or
            // changed for any allowed pair is checked.
            const int slip100 = ct::SlipCoefficient100(surface, steel);
            if (slip100 == 0) continue;  // not allowed
            const char* text = ct::SlipCoefficientText(slip100);
            ASSERT_NE(text, nullptr) << slip100;
            EXPECT_EQ(std::lround(ParseNumber(text) * 100), slip100);
            EXPECT_EQ(std::string(text).size(), 4u) << "two decimals, as Table 11.4.2-1 prints them";
        }
    }
}

// The report is GBK: every text the section can hold, the names of the
// choices among them, must have a GBK form.
TEST(CapacitySection, EveryChoiceEncodesToGbk) {
    // One compressed and one tensioned bolt make both force lines, with the compression note, go
    // through the encoding.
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
    // Grades 4.8 and 5.6 at M30 bring in grade texts the earlier sections never print.
    for (BoltGrade grade : {BoltGrade::G4_8, BoltGrade::G5_6}) {
        CapacityCheckInputs in = OrdinaryC46(30);
        in.grade = grade;
        EXPECT_FALSE(SectionOf(in, CalcType::Shear, forces).empty());
    }
    // Built from ordinary inputs, so ∑t = 12 mm and one shear plane carry over; only the
    // connection and the 8.8 grade change.
    CapacityCheckInputs bearing = OrdinaryC46(16);
    bearing.connection = Connection::Bearing;
    bearing.grade = BoltGrade::G8_8;
    EXPECT_FALSE(SectionOf(bearing, CalcType::Tension, forces).empty());
}

}  // namespace
}  // namespace vemo
