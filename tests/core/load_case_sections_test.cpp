/*
 * Tests the report's load-case sections. One part is the written-out substitution for a single
 * generated combination row. The other is the section that lists the cases as typed and names the
 * combination rules and factors. SubstitutionOf generates the whole combination table with default
 * options, finds the row by its generated name and renders only that row, so these tests depend on
 * the generator naming rows such as "1.0D+1.5W1". Decoded checks that the rendered body is
 * complete and holds no non-finite value, then turns its GBK bytes into the text compared here.
 */
#include "report/load_case_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared_worked_cases.h"
#include "vemo/gbk.h"

namespace vemo {
namespace {

using testing_support::T1LoadCases;

// Sets the three load texts N, V and M as typed. An empty text counts as zero, which
// ExactSumWrittenOut shows with V written as 0.000.
LoadCase Case(const char* name, LoadAction action, const char* n, const char* v, const char* m) {
    LoadCase c = NewLoadCase(name, action);
    c.loads = {n, v, m};
    return c;
}

// Every expectation below passes through this check, so a body left incomplete or carrying a
// non-finite value fails even when its text matches.
std::string Decoded(const ReportText& body) {
    EXPECT_TRUE(body.complete());
    EXPECT_FALSE(body.notFinite().has_value());
    return DecodeGbk(body.bytes());
}

std::string SubstitutionOf(const std::vector<LoadCase>& cases, const std::string& rowName) {
    const GeneratedTable table = GenerateCombinations(cases, GeneratorOptions{});
    for (const GeneratedCombination& row : table.rows) {
        if (row.name != rowName) continue;
        ReportText body;
        AppendCombinationSubstitution(body, row, cases);
        return Decoded(body);
    }
    // Reached only when the generator produced no row of that name. The empty result then also
    // fails the caller's comparison.
    ADD_FAILURE() << "no row " << rowName;
    return {};
}

TEST(LoadCaseSections, GoverningRowOfT1WrittenOut) {
    // Worked: N = 1.0×(-20) + 1.5×40 = 40, and M = 1.0×40 + 1.5×(-100) = -110. Each load is
    // printed to three decimals, and a negative load is bracketed.
    EXPECT_EQ(SubstitutionOf(T1LoadCases(), "1.0D+1.5W1"),
              "<p>控制组合的内力（各荷载工况标准值乘以分项系数）："
              "<br>N ＝ 1.0×(-20.000)＋1.5×40.000 ＝ 40.000 kN"
              "<br>V ＝ 1.0×30.000＋1.5×(-10.000) ＝ 15.000 kN"
              "<br>M ＝ 1.0×40.000＋1.5×(-100.000) ＝ -110.000 kN*m");
}

TEST(LoadCaseSections, ExactSumWrittenOut) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "", ""),
                                         Case("W", LoadAction::Wind, "25", "", ""),
                                         Case("L", LoadAction::FloorLive, "-8", "", "")};
    // N = 1.3×(-20) + 1.5×25 + 1.05×(-8) = -26 + 37.5 - 8.4 = 3.1. The empty V texts give zero
    // terms that are still written out.
    const std::string text = SubstitutionOf(cases, "1.3D+1.5W+1.05L");
    EXPECT_NE(text.find("<br>N ＝ 1.3×(-20.000)＋1.5×25.000＋1.05×(-8.000) ＝ 3.100 kN"), std::string::npos) << text;
    EXPECT_NE(text.find("<br>V ＝ 1.3×0.000＋1.5×0.000＋1.05×0.000 ＝ 0.000 kN"), std::string::npos) << text;
}

TEST(LoadCaseSections, NegativeEarthquakeFactorWrittenAsMinus) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "30", "40"),
                                         Case("L", LoadAction::FloorLive, "-8", "12", "16"),
                                         Case("E", LoadAction::HorizontalSeismic, "5", "20", "60")};
    // A negative factor is written as a full-width minus in place of the plus, not as a bracketed
    // number: 1.3×(-20) + 0.65×(-8) - 1.4×5 = -26 - 5.2 - 7 = -38.2. The single-case row "-1.4E"
    // checks that a leading minus is written the same way.
    const std::string text = SubstitutionOf(cases, "1.3D+0.65L-1.4E");
    EXPECT_NE(text.find("<br>N ＝ 1.3×(-20.000)＋0.65×(-8.000)－1.4×5.000 ＝ -38.200 kN"), std::string::npos) << text;
    EXPECT_NE(SubstitutionOf({Case("E", LoadAction::HorizontalSeismic, "5", "", "")}, "-1.4E")
                  .find("<br>N ＝ －1.4×5.000 ＝ -7.000 kN"),
              std::string::npos);
}

TEST(LoadCaseSections, CasesAsTypedAndTheFactorsOfT1) {
    std::vector<LoadCase> cases = T1LoadCases();
    cases[1].psiE = "";  // shown as the default
    // Full-width digits are echoed exactly as typed rather than converted.
    cases[2].loads.v = "－１０";
    // An empty M text is listed as 0 in the case line for W2.
    cases[3].loads.m = "";
    ReportText body;
    // The γ0 text and the combination count are passed in and echoed: "1.0" appears in
    // 非抗震组合γ0＝1.0, and 15 appears in 共15组.
    AppendLoadCaseSection(body, cases, GeneratorOptions{}, "1.0", 15);
    EXPECT_EQ(
        Decoded(body),
        "<p>荷载工况（标准值，N以拉为正）："
        "<br>D（永久）：N ＝ -20 kN ; V ＝ 30 kN ; M ＝ 40 kN*m"
        "<br>L（屋面活，互斥组L，ψ<sub>c</sub>＝0.7，ψ<sub>E</sub>＝0）：N ＝ -8 kN ; V ＝ 12 kN ; M ＝ 16 kN*m"
        "<br>W1（风，互斥组W，ψ<sub>c</sub>＝0.6）：N ＝ 40 kN ; V ＝ －１０ kN ; M ＝ -100 kN*m"
        "<br>W2（风，互斥组W，ψ<sub>c</sub>＝0.6）：N ＝ -6 kN ; V ＝ 4 kN ; M ＝ 0 kN*m"
        "<p>荷载组合由程序按GB 55001-2021《工程结构通用规范》，地震组合 GB 55002-2021《建筑与市政工程抗震通用规范》"
        "生成，共15组，组合值精确计算："
        "<br>基本组合 S<sub>d</sub> ＝ γ<sub>G</sub>G＋γ<sub>Q1</sub>γ<sub>L1</sub>Q<sub>1</sub>"
        "＋∑γ<sub>Qi</sub>ψ<sub>ci</sub>γ<sub>Li</sub>Q<sub>i</sub>：γ<sub>G</sub>＝1.3（永久荷载有利时1.0），"
        "γ<sub>Q</sub>＝1.5，γ<sub>L</sub>＝1.0（设计工作年限50年，用于楼面和屋面活荷载）"
        "；另有永久荷载单独作用的组合1.3G。各可变荷载轮流作为主导可变荷载，同一互斥组的工况不同时作用。"
        "<br>非抗震组合γ<sub>0</sub>＝1.0。");
}

TEST(LoadCaseSections, FormerFactorsAndSeismicFactorsNamed) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "30", "40"),
                                         Case("L", LoadAction::FloorLive, "-8", "12", "16"),
                                         Case("E", LoadAction::HorizontalSeismic, "5", "20", "60")};
    GeneratorOptions options;
    options.rules = CombinationRules::Gb50009_2012;
    options.designLife = 100;
    options.heavyIndustrialFloor = true;
    ReportText body;
    AppendLoadCaseSection(body, cases, options, "1.1", 8);
    const std::string text = Decoded(body);
    // These are substring checks rather than a whole-text comparison, so the order between the
    // parts is not tested.
    for (const char* part :
         {"按GB 50009-2012《建筑结构荷载规范》，地震组合 GB "
          "50011-2010（2016年版）（旧版分项系数，用于复核既有工程）生成，共8组",
          "γ<sub>G</sub>＝1.2（永久荷载有利时1.0），γ<sub>Q</sub>＝1.4（工业房屋楼面活荷载标准值大于4 "
          "kN/m<sup>2</sup>时1.3）"
          "，γ<sub>L</sub>＝1.1（设计工作年限100年",
          "；永久荷载控制的组合γ<sub>G</sub>＝1.35，各可变荷载取γ<sub>Q</sub>ψ<sub>c</sub>γ<sub>L</sub>",
          "γ<sub>G</sub>＝1.2（有利时1.0），γ<sub>Eh</sub>＝1.3，γ<sub>Ev</"
          "sub>＝1.3（水平与竖向地震同时作用时，非主导方向取0.5）"
          "，ψ<sub>w</sub>＝0，γ<sub>w</sub>＝1.4；地震作用取正、负两个方向。",
          "<br>非抗震组合γ<sub>0</sub>＝1.1；抗震组合γ<sub>RE</sub>＝0.75，仅竖向地震作用时γ<sub>RE</sub>＝1.0。",
          "L（楼面活，互斥组L，ψ<sub>c</sub>＝0.7，ψ<sub>E</sub>＝0.5）"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// A case name of the user's own cannot change the markup.
TEST(LoadCaseSections, TypedNamesEscaped) {
    ReportText body;
    // The name carries markup. The test asserts only that the raw tag is absent, not which escaped
    // form replaces it.
    AppendLoadCaseSection(body, {{Case("<b>D", LoadAction::Permanent, "1", "", "")}}, GeneratorOptions{}, "1.0", 1);
    const std::string text = Decoded(body);
    EXPECT_EQ(text.find("<b>D"), std::string::npos) << text;
}

}  // namespace
}  // namespace vemo
