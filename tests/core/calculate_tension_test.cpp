/*
 * Checks the tension report for a bolt group under axial load N, shear V and moment M. Each test
 * builds a bolt case, renders it through ReportOf or RunCase and compares the HTML text. The exact
 * comparisons rebuild the four-bolt worked example from string helpers whose constants (centroid
 * 150, n 4, sums 50000 and 140000) belong to that example alone. The parameterised suites instead
 * search the report for ordered fragments or for the summary line. Ordinary bolts choose, bolt by
 * bolt, between a first case about the centroid and a second case about a rotation axis, while the
 * high-strength examples show the first case only; refusals expect a status, a message and an
 * empty report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vemo/messages.h"
#include "report_test_support.h"

namespace vemo {
namespace {

using testing_support::Group;
using testing_support::ReportOf;
using testing_support::TypeSectionsOf;

// Load texts in the order N, V, M of the worked example: N 100, V 40 and M 20, where M is
// multiplied by 1000 in the report's formula lines.
const LoadTexts kExampleLoads{"100", "40", "20"};

// Stacks one bolt per y at x = 0 in the given order, so bolt k of the report is ys[k-1]; the case
// is a tension calculation of the given bolt kind.
CalcCase Column(std::vector<double> ys, BoltKind kind) {
    CalcCase c;
    for (double y : ys) c.bolts.Add({0.0, y});
    c.type = CalcType::Tension;
    c.kind = kind;
    return c;
}

// Expected first-case text for one bolt, with y1 = |y − 150| and tension N/n + M·y1/∑ using n 4
// and ∑ 50000. A null test drops the test-value lines, as high-strength reports do. Otherwise the
// test is N/n − M·y1/∑: y 100 gives y1 50, 25 − 20 = 5 ≥ 0 and 25 + 20 = 45 kN. The result line
// has no space after ＝.
std::string FirstCase(const char* y, const char* y1, const char* test, const char* tension) {
    return std::string("<br>y<sub>1</sub>＝| ") + y + "－150.000 | ＝ " + y1 + " (mm)" +
           (test ? std::string("<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"
                               "<br> ＝100.000/4.000-20.000*1000*") +
                       y1 + "/50000.000<br> ＝" + test
                 : std::string()) +
           "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"
           "<br> N<SUB>t</sub> ＝ N/n＋M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"
           "<br> ＝100.000/4.000＋20.000*1000*" +
           y1 + "/50000.000<br> ＝" + tension + " kN";
}

// Expected second-case text, taken when the test value is negative: the bolt turns about y = 0
// with e 150 and ∑y² 140000, so y 300 gives (20·1000 + 100·150)·300/140000 = 75 kN and y 0 gives
// 0. Its result line has a space after ＝, which the fragment searches below use to tell the two
// cases apart.
std::string SecondCase(const char* y, const char* y1, const char* test, const char* tension) {
    return std::string("<br>y<sub>1</sub>＝| ") + y + "－150.000 | ＝ " + y1 + " (mm)" +
           "<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"
           "<br> ＝100.000/4.000-20.000*1000*" +
           y1 + "/50000.000<br> ＝" + test +
           "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0"
           "<br>y<sup>1</sup> ＝ " +
           y + " － 0.000 ＝ " + y + " mm" +
           "<br> N<SUB>t</sub> ＝ (M＋N*e)*y<sup>1</sup>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>"
           "<br> ＝ (20.000*1000＋100.000*150.000)*" +
           y + "/140000.000<br> ＝ " + tension + " kN";
}

// Heading written before bolt k, with k counted from 1.
std::string Heading(int k) { return "<br><hr><li>计算第" + std::to_string(k) + "个螺栓:"; }

// Opening shared by both example reports: V/n = 40/4 = 10 kN per bolt, and the squared distances
// from the centroid y = 150, 2·150² + 2·50² = 50000.
const std::string kShearAndCentroidSum =
    "<p>V<sub>ix</sub>＝V/n<br>＝40.000/4<br> =10.000 kN"
    "<p>∑(△y<sup>1</sup><sub>i</sub><sup>2</sup>) ＝ (0.000－150.000)<sup>2</sup>＋(100.000－150.000)<sup>2</sup>＋"
    "(200.000－150.000)<sup>2</sup>＋(300.000－150.000)<sup>2</sup><br> ＝ 50000.000 mm<sup>2</sup>";

// Closing lines: the equal shear of 10 kN, then the bolt number and tension the report names as
// the largest.
std::string Summary(const char* bolt, const char* tension) {
    return std::string(
               "<hr><p><strong><font style='color=green;font-size:16px;'>各螺栓剪力相等，均为10.000 kN"
               "</font></strong><p><strong><font style='color=green;font-size:16px;'>受拉力最大的螺栓为") +
           bolt + "号螺栓，N<sub>max</sub>=" + tension + " kN</font></strong>";
}

// Four bolts at x = 0, y = 0, 100, 200, 300; N 100, V 40, M 20.
TEST(TensionCalc, WorkedExampleOrdinaryBolts) {
    // Ordinary bolts add the axis lines: y_min 0, e = 150 − 0 and ∑y² about y = 0, 100² + 200² +
    // 300² = 140000. The outer bolts have y1 150 and test 25 − 60 = −35 < 0, so they take the
    // second case (0 and 75 kN). The inner bolts test 5 and stay in the first case (45 kN), which
    // makes bolt 4 the largest.
    const std::string expected =
        kShearAndCentroidSum + "<br>y<sub>min</sub> ＝ 0.000<br>e ＝ 150.000 － 0.000" +
        "<p>∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>) ＝ (0.000－0.000)<sup>2</sup>＋(100.000－0.000)<sup>2</sup>＋"
        "(200.000－0.000)<sup>2</sup>＋(300.000－0.000)<sup>2</sup><br> ＝ 140000.000 mm<sup>2</sup>" +
        "<p>开始逐个计算螺栓内力：" + Heading(1) + SecondCase("0.000", "150.000", "-35.000", "0.000") + Heading(2) +
        FirstCase("100.000", "50.000", "5.000", "45.000") + Heading(3) +
        FirstCase("200.000", "50.000", "5.000", "45.000") + Heading(4) +
        SecondCase("300.000", "150.000", "-35.000", "75.000") + Summary("4", "75.000");
    // Compares the whole of what TypeSectionsOf takes from the report, so any change of wording,
    // spacing or order fails this test.
    EXPECT_EQ(TypeSectionsOf(ReportOf(Column({0, 100, 200, 300}, BoltKind::Ordinary), kExampleLoads)), expected);
}

TEST(TensionCalc, WorkedExampleHighStrengthBoltsTieGoesToTheFirst) {
    // High-strength bolts skip the axis and the test: every bolt is first case and the outer ones
    // carry 25 + 60 = 85 kN. Bolts 1 and 4 tie at 85, and the summary names bolt 1, the first of
    // them.
    const std::string expected = kShearAndCentroidSum + "<p>开始逐个计算螺栓内力：" + Heading(1) +
                                 FirstCase("0.000", "150.000", nullptr, "85.000") + Heading(2) +
                                 FirstCase("100.000", "50.000", nullptr, "45.000") + Heading(3) +
                                 FirstCase("200.000", "50.000", nullptr, "45.000") + Heading(4) +
                                 FirstCase("300.000", "150.000", nullptr, "85.000") + Summary("1", "85.000");
    EXPECT_EQ(TypeSectionsOf(ReportOf(Column({0, 100, 200, 300}, BoltKind::HighStrength), kExampleLoads)), expected);
}

// Ordinary bolts: the rotation axis stays at y = 0 unless a bolt lies below it.
struct MovedCase {
    const char* name;
    std::vector<double> ys;
    // Texts that must appear in this order, each searched after the end of the previous match, so
    // a repeated value such as ＝45.000 kN must occur twice.
    std::vector<std::string> fragments;
};

class TensionOrdinaryMoved : public testing::TestWithParam<MovedCase> {};

TEST_P(TensionOrdinaryMoved, AxisEccentricityAndTensions) {
    const std::string report = ReportOf(Column(GetParam().ys, BoltKind::Ordinary), kExampleLoads);
    // from moves past each match, which enforces the listed order; a failure prints the missing
    // fragment and the whole report.
    std::size_t from = 0;
    for (const std::string& fragment : GetParam().fragments) {
        const std::size_t at = report.find(fragment, from);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << fragment << "\n" << report;
        from = at + fragment.size();
    }
}

// Up100: the centroid is 250 and no bolt lies below 0, so the axis stays at 0 and e = 250. ∑y² =
// 100² + 200² + 300² + 400² = 300000, so the outer bolts get 45000·y/300000, that is 15 and 60 kN,
// and the inner ones 45 kN in the first case. Down150: y_min becomes −150, e = 0 − (−150) = 150
// and ∑ about −150 is 140000, which gives the worked example's tensions again.
INSTANTIATE_TEST_SUITE_P(Cases, TensionOrdinaryMoved,
                         testing::Values(MovedCase{"Up100",
                                                   {100, 200, 300, 400},
                                                   {"<br>y<sub>min</sub> ＝ 0.000", "<br>e ＝ 250.000 － 0.000",
                                                    "<br> ＝ 300000.000 mm<sup>2</sup>", "＝ 15.000 kN", "＝45.000 kN",
                                                    "＝45.000 kN", "＝ 60.000 kN",
                                                    "受拉力最大的螺栓为4号螺栓，N<sub>max</sub>=60.000 kN"}},
                                         MovedCase{"Down150",
                                                   {-150, -50, 50, 150},
                                                   {"<br>y<sub>min</sub> ＝ -150.000", "<br>e ＝ 0.000 － -150.000",
                                                    "＝ 0.000 kN", "＝45.000 kN", "＝45.000 kN", "＝ 75.000 kN",
                                                    "受拉力最大的螺栓为4号螺栓，N<sub>max</sub>=75.000 kN"}}),
                         [](const testing::TestParamInfo<MovedCase>& info) { return std::string(info.param.name); });

struct SummaryCase {
    const char* name;
    // Bolt group together with its calculation type and bolt kind.
    CalcCase state;
    LoadTexts loads;
    // Summary text after its fixed lead-in (bolt number and N_max), matched up to the closing
    // tags.
    const char* largest;
};

class TensionSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(TensionSummary, NamesTheLargestTension) {
    // Only the summary line is checked, so each bolt may go through either branch.
    const std::string report = ReportOf(GetParam().state, GetParam().loads);
    EXPECT_NE(report.find(std::string("受拉力最大的螺栓为") + GetParam().largest + " kN</font></strong>"),
              std::string::npos)
        << report;
}

// MomentZeroFirstCase: M 0 leaves every bolt at N/n = 25 kN with test 25 ≥ 0, and the tie goes to
// bolt 1. NothingAboveZero and CompressionOnly: with no tension above 0 (all zero, or −25 each
// under N −100), the summary names bolt 0 with 0.000. NegativeMomentHighStrength mirrors the
// worked example: the bottom bolt gets 25 + 60 = 85 kN.
INSTANTIATE_TEST_SUITE_P(Cases, TensionSummary,
                         testing::Values(
                             // One horizontal row above y = 0: the test values are not numbers, the
                             // second case takes over with finite tensions and the report stands.
                             SummaryCase{"OrdinaryRowAbove",
                                         Group({{0, 100}, {50, 100}}, CalcType::Tension, BoltKind::Ordinary),
                                         {"100", "0", "20"},
                                         "1号螺栓，N<sub>max</sub>=150.000"},
                             SummaryCase{"MomentZeroFirstCase",
                                         Column({0, 100, 200, 300}, BoltKind::Ordinary),
                                         {"100", "0", "0"},
                                         "1号螺栓，N<sub>max</sub>=25.000"},
                             SummaryCase{"NothingAboveZero",
                                         Column({0, 100, 200, 300}, BoltKind::Ordinary),
                                         {"0", "0", "0"},
                                         "0号螺栓，N<sub>max</sub>=0.000"},
                             SummaryCase{"CompressionOnly",
                                         Column({0, 100, 200, 300}, BoltKind::HighStrength),
                                         {"-100", "0", "0"},
                                         "0号螺栓，N<sub>max</sub>=0.000"},
                             // A negative M puts the bottom bolt in tension.
                             SummaryCase{"NegativeMomentHighStrength",
                                         Column({0, 100, 200, 300}, BoltKind::HighStrength),
                                         {"100", "0", "-20"},
                                         "1号螺栓，N<sub>max</sub>=85.000"}),
                         [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

// The test value of a row without a lever about the centroid line is -∞, so
// every bolt turns about the axis, which y = 0 is, 100 mm below the row.
TEST(TensionCalc, OrdinaryRowAboveTakesTheSecondCase) {
    // Two bolts at y = 100 share the centroid, so ∑(y − yc)² is 0. The axis stays at y = 0 and e =
    // 100 − 0.
    const std::string report =
        ReportOf(Group({{0, 100}, {50, 100}}, CalcType::Tension, BoltKind::Ordinary), {"100", "0", "20"});
    // The note appears because the axis lies 100 mm below the lowest row; it is matched together
    // with the y_min and e lines that surround it.
    EXPECT_NE(report.find("<br>y<sub>min</sub> ＝ 0.000<br>注：转动轴取 y＝0（受压区），在最下排螺栓以下 100.000 mm；"
                          "y＝0 应为受压翼缘中心或端板受压边，否则请平移坐标。<br>e ＝ 100.000 － 0.000"),
              std::string::npos);
    // ∑y² about the axis is 2·100² = 20000.
    EXPECT_NE(report.find("<br> ＝ 20000.000 mm<sup>2</sup>"), std::string::npos);
    EXPECT_NE(report.find("<br> ＝-∞<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0"), std::string::npos);
    // No value in the report may print as a signed zero.
    EXPECT_EQ(report.find("-0.000"), std::string::npos);
    EXPECT_NE(report.find("<br> ＝ 150.000 kN"), std::string::npos);  // (20 * 1000 + 100 * 100) * 100 / 20000
}

TEST(TensionCalc, BoltOnTheCentroidLineTakesTheFirstCaseWithZero) {
    // Bolts at 0, 100 and 200 with N 0 and M 20: bolt 2 sits on the centroid y = 100, so y1 = 0
    // and its test is 0 − 0 = 0.
    const std::string report = ReportOf(Column({0, 100, 200}, BoltKind::Ordinary), {"0", "0", "20"});
    // Searching from bolt 2's heading keeps bolt 1's lines out of the finds below.
    const std::string bolt2 = report.substr(report.find("计算第2个螺栓:"));
    // Equal positions mean the first zero test value after the heading is followed by the ≥ 0
    // branch, so a zero test counts as the first case, not the second.
    EXPECT_EQ(bolt2.find("<br> ＝0.000<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"),
              bolt2.find("<br> ＝0.000<br>∵"));
    EXPECT_NE(bolt2.find("＝0.000 kN"), std::string::npos);
}

TEST(TensionCalc, HighStrengthWritesNoAxisOrTestLines) {
    const std::string report = ReportOf(Column({0, 100, 200, 300}, BoltKind::HighStrength), kExampleLoads);
    // None of the ordinary-only lines may appear for high-strength bolts: the axis, e, ∑y² about
    // the axis, the < 0 branch and the test values.
    for (const char* absent : {"y<sub>min</sub>", "<br>e ＝", "∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>)", "＜ 0",
                               "<br>N/n-M*y<sub>1</sub>"}) {
        EXPECT_EQ(report.find(absent), std::string::npos) << absent;
    }
}

struct RefusalCase {
    const char* name;
    CalcCase state;
    LoadTexts loads;
    // Exact text expected in the outcome's message.
    std::string message;
};

class TensionRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TensionRefusal, RefusesWithoutAReport) {
    // RunCase returns the whole outcome, so the status, message and report can each be checked.
    const CalcOutcome outcome = testing_support::RunCase(GetParam().state, GetParam().loads);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Refused);
    EXPECT_EQ(outcome.message, GetParam().message);
    EXPECT_TRUE(outcome.report.empty());
}

// High-strength bolts in a single row are refused with the one-row message, whether one bolt or
// several at one y. Ordinary rows lying on y = 0 or below it get the axis-row message. A load text
// of 1e999 overflows a double and is refused with the not-finite message built around "1".
INSTANTIATE_TEST_SUITE_P(
    Cases, TensionRefusal,
    testing::Values(
        RefusalCase{"OneBoltHighStrength", Column({50}, BoltKind::HighStrength), {"100", "0", "20"}, kMsgTensionOneRow},
        RefusalCase{
            "RowHighStrength", Group({{0, 100}, {50, 100}}, CalcType::Tension), {"100", "0", "20"}, kMsgTensionOneRow},
        // Rounding leaves a tiny sum: forces of 10^20 kN unless refused.
        RefusalCase{"RowAtPointOneHighStrength",
                    Group({{0, 0.1}, {50, 0.1}, {100, 0.1}}, CalcType::Tension),
                    {"100", "0", "20"},
                    kMsgTensionOneRow},
        RefusalCase{"OrdinaryRowOnTheAxis",
                    Group({{0, 0}, {50, 0}}, CalcType::Tension, BoltKind::Ordinary),
                    {"100", "0", "20"},
                    kMsgTensionAxisRow},
        RefusalCase{"OrdinaryRowBelowTheAxis",
                    Group({{0, -30}, {50, -30}}, CalcType::Tension, BoltKind::Ordinary),
                    {"100", "0", "20"},
                    kMsgTensionAxisRow},
        RefusalCase{"LoadOverflow",
                    Column({0, 100, 200, 300}, BoltKind::HighStrength),
                    {"1e999", "0", "0"},
                    std::string(kMsgNotFiniteHead) + "1" + kMsgNotFiniteTail}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Three bolts at y = 0.1, ordinary: the test values are huge but the second
// case divides by a sum of real distances from y = 0, so the report stands.
TEST(TensionCalc, OrdinaryRowAtPointOneUsesTheSecondCase) {
    // Three bolts at y = 0.1 give ∑y² = 3·0.01 = 0.03 about y = 0, a real divisor, so the ordinary
    // report is produced, unlike the high-strength refusal of the same row.
    const std::string report =
        ReportOf(Group({{0, 0.1}, {50, 0.1}, {100, 0.1}}, CalcType::Tension, BoltKind::Ordinary), {"100", "0", "20"});
    EXPECT_NE(report.find("受拉力最大的螺栓为1号螺栓"), std::string::npos) << report;
}

}  // namespace
}  // namespace vemo
