/*
 * Checks the shear calculation's report and refusals for bolt groups under N, V and M. One test
 * matches the per-bolt sections of a three-bolt example exactly; the parameterised tests check
 * which bolt the result line names and which message a refused run gives. Group, ReportOf and
 * TypeSectionsOf come from the test support and build the case, run it, and cut out the
 * type-specific sections. Values are printed to three decimals truncated, so 200/3 shows as
 * 66.666.
 */
#include <gtest/gtest.h>

#include <string>

#include "vemo/messages.h"
#include "report_test_support.h"

namespace vemo {
namespace {

using testing_support::Group;
using testing_support::ReportOf;
using testing_support::TypeSectionsOf;

// Every line of the worked example: bolts (0,0), (100,0), (0,200); N 100, V 50, M 20.
TEST(ShearCalc, WorkedExampleLineForLine) {
    // The centroid is (100/3, 200/3) = (33.333, 66.666); ∑dx² = 6666.666 and ∑dy² = 26666.666.
    // Each bolt takes M·1000·|dy|/33333.333 along x and M·1000·|dx|/33333.333 along y. Bolt 3,
    // with dy 133.333, gets 80 + 33.333 along x and 20 + 16.666 along y, giving the largest
    // resultant, 119.117.
    const std::string expected =
        "<p>N<sup>N</sup><sub>ix</sub>＝N/n<br>＝100.000/3<br> =33.333 kN"
        "<p>N<sup>V</sup><sub>ix</sub>＝V/n<br>＝50.000/3<br> ＝16.666 kN"
        "<p>∑(△x)<sup>2</sup><sub>i</sub> ＝ (0.000－33.333)<sup>2</sup>＋(100.000－33.333)<sup>2</sup>＋"
        "(0.000－33.333)<sup>2</sup><br> ＝ 6666.666 mm<sup>2</sup>"
        "<p>∑(△y)<sup>2</sup><sub>i</sub> ＝ (0.000－66.666)<sup>2</sup>＋(0.000－66.666)<sup>2</sup>＋"
        "(200.000－66.666)<sup>2</sup><br> ＝ 26666.666 mm<sup>2</sup>"
        "<p>∑(△x)<sup>2</sup><sub>i</sub>＋∑(△y)<sup>2</sup><sub>i</sub>＝ ＝ 6666.666＋26666.666 ＝ 33333.333 "
        "mm<sup>2</sup>"
        "<p>开始逐个计算螺栓内力："
        "<br><hr><li>计算第1个螺栓:"
        "<br>x<sub>1</sub>＝| 0.000－33.333 | ＝ 33.333 (mm)"
        "<br>y<sub>1</sub>＝| 0.000－66.666 | ＝ 66.666 (mm)"
        "<br>N<sup>M</sup><sub>1x</sub>＝20.000*1000*66.666/33333.333＝40.000 kN"
        "<br>N<sup>M</sup><sub>1y</sub>＝20.000*1000*33.333/33333.333＝20.000 kN"
        "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ 33.333＋40.000 ＝ 73.333 kN"
        "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ 16.666＋20.000 ＝ 36.666 kN"
        "<br>N<sub>1</sub> ＝ [(73.333)<sup>2</sup>＋(36.666)<sup>2</sup>]<sup>1/2</sup> ＝ 81.989 kN"
        "<br><hr><li>计算第2个螺栓:"
        "<br>x<sub>1</sub>＝| 100.000－33.333 | ＝ 66.666 (mm)"
        "<br>y<sub>1</sub>＝| 0.000－66.666 | ＝ 66.666 (mm)"
        "<br>N<sup>M</sup><sub>1x</sub>＝20.000*1000*66.666/33333.333＝40.000 kN"
        "<br>N<sup>M</sup><sub>1y</sub>＝20.000*1000*66.666/33333.333＝40.000 kN"
        "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ 33.333＋40.000 ＝ 73.333 kN"
        "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ 16.666＋40.000 ＝ 56.666 kN"
        "<br>N<sub>1</sub> ＝ [(73.333)<sup>2</sup>＋(56.666)<sup>2</sup>]<sup>1/2</sup> ＝ 92.676 kN"
        "<br><hr><li>计算第3个螺栓:"
        "<br>x<sub>1</sub>＝| 0.000－33.333 | ＝ 33.333 (mm)"
        "<br>y<sub>1</sub>＝| 200.000－66.666 | ＝ 133.333 (mm)"
        "<br>N<sup>M</sup><sub>1x</sub>＝20.000*1000*133.333/33333.333＝80.000 kN"
        "<br>N<sup>M</sup><sub>1y</sub>＝20.000*1000*33.333/33333.333＝20.000 kN"
        "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ 33.333＋80.000 ＝ 113.333 kN"
        "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ 16.666＋20.000 ＝ 36.666 kN"
        "<br>N<sub>1</sub> ＝ [(113.333)<sup>2</sup>＋(36.666)<sup>2</sup>]<sup>1/2</sup> ＝ 119.117 kN"
        "<hr><p><strong><font style='color=green;font-size:16px;'>受剪力最大的螺栓为3号螺栓，"
        "N<sub>max</sub>=119.117 kN</font></strong>";
    const CalcCase state = Group({{0, 0}, {100, 0}, {0, 200}});
    EXPECT_EQ(TypeSectionsOf(ReportOf(state, {"100", "50", "20"})), expected);
}

// One group and load set, with the expected bolt number and N_max text that follow the result
// line's opening words.
struct ResultLineCase {
    const char* name;
    CalcCase state;
    LoadTexts loads;
    const char* resultLine;
};

class ShearResultLine : public testing::TestWithParam<ResultLineCase> {};

// The whole result line, through its closing tags, must appear in the report.
TEST_P(ShearResultLine, NamesTheFirstBoltWithTheLargestResultant) {
    const ResultLineCase& c = GetParam();
    const std::string report = ReportOf(c.state, c.loads);
    const std::string line = std::string("受剪力最大的螺栓为") + c.resultLine + " kN</font></strong>";
    EXPECT_NE(report.find(line), std::string::npos) << report;
}

// In MomentZero every bolt gets sqrt(33.333² + 16.666²) = 37.267. In TwoOnAVerticalLine both bolts
// get 5 + 50, and bolt 1 is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShearResultLine,
    testing::Values(
        // Equal resultants: the first in table order.
        ResultLineCase{
            "MomentZero", Group({{0, 0}, {100, 0}, {0, 200}}), {"100", "50", "0"}, "1号螺栓，N<sub>max</sub>=37.267"},
        ResultLineCase{
            "TwoOnAVerticalLine", Group({{0, 0}, {0, 100}}), {"10", "0", "5"}, "1号螺栓，N<sub>max</sub>=55.000"},
        // No resultant exceeds the start value.
        ResultLineCase{
            "AllLoadsZero", Group({{0, 0}, {100, 0}, {0, 200}}), {"0", "0", "0"}, "0号螺栓，N<sub>max</sub>=0.000"},
        // The kind has no effect on this type.
        ResultLineCase{"OrdinaryKind",
                       Group({{0, 0}, {100, 0}, {0, 200}}, CalcType::Shear, BoltKind::Ordinary),
                       {"100", "50", "20"},
                       "3号螺栓，N<sub>max</sub>=119.117"}),
    [](const testing::TestParamInfo<ResultLineCase>& info) { return std::string(info.param.name); });

// ∑dx² is 0 and ∑dy² is 50² + 50² = 5000. M = 5 gives 5·1000·50/5000 = 50 kN along x, which is
// added to the N share of 10/2 = 5.
TEST(ShearCalc, TwoBoltsOnAVerticalLineShareTheMoment) {
    const std::string sections = TypeSectionsOf(ReportOf(Group({{0, 0}, {0, 100}}), {"10", "0", "5"}));
    EXPECT_NE(sections.find("<br> ＝0.000 kN<p>"), std::string::npos);  // V share line with V = 0
    EXPECT_NE(sections.find("＝ 0.000＋5000.000 ＝ 5000.000 mm<sup>2</sup>"), std::string::npos);
    EXPECT_NE(sections.find("<br>N<sup>M</sup><sub>1x</sub>＝5.000*1000*50.000/5000.000＝50.000 kN"),
              std::string::npos);
    EXPECT_NE(sections.find("<br>N<sup>M</sup><sub>1y</sub>＝5.000*1000*0.000/5000.000＝0.000 kN"), std::string::npos);
    EXPECT_NE(sections.find("＝ 5.000＋50.000 ＝ 55.000 kN"), std::string::npos);
}

TEST(ShearCalc, AHundredBoltsListEveryTermAndBlock) {
    CalcCase state;
    // kMaxBolts bolts along x, with y cycling through seven levels so the rows vary. The checks
    // below expect a block for bolt 100 and none for bolt 101.
    for (int i = 0; i < kMaxBolts; ++i) state.bolts.Add({i * 10.0, (i % 7) * 5.0});
    const std::string report = ReportOf(state, {"100", "50", "20"});
    EXPECT_NE(report.find("]／100.000＝"), std::string::npos);
    EXPECT_NE(report.find("计算第100个螺栓:"), std::string::npos);
    EXPECT_EQ(report.find("计算第101个螺栓:"), std::string::npos);
    const std::size_t xSum = report.find("<p>∑(△x)<sup>2</sup><sub>i</sub> ＝ ");
    const std::string xTerms = report.substr(xSum, report.find("<br>", xSum) - xSum);
    std::size_t joins = 0;
    for (std::size_t p = xTerms.find("＋"); p != std::string::npos; p = xTerms.find("＋", p + 1)) ++joins;
    // 99 joins mean all 100 terms of the x sum are written out.
    EXPECT_EQ(joins, 99u);
}

// Where the moment cannot be shared out, no report may pretend it was.
struct RefusalCase {
    const char* name;
    CalcCase state;
    LoadTexts loads;
    std::string message;
};

class ShearRefusal : public testing::TestWithParam<RefusalCase> {};

// A refused run carries its message and an empty report.
TEST_P(ShearRefusal, RefusesWithoutAReport) {
    const RefusalCase& c = GetParam();
    const CalcOutcome outcome = testing_support::RunCase(c.state, c.loads);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Refused);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_TRUE(outcome.report.empty());
}

const std::string kNotFinite3 = std::string(kMsgNotFiniteHead) + "3" + kMsgNotFiniteTail;
// Message expected when bolt 1's force is not a finite number.
const std::string kNotFinite1 = std::string(kMsgNotFiniteHead) + "1" + kMsgNotFiniteTail;

// OneBolt and the coincident groups have zero sums of squares, so the moment cannot be shared.
// LoadOverflows fails first at bolt 1's force. HugeCoordinate fails at the sums of squares, since
// (1e300)² overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShearRefusal,
    testing::Values(
        RefusalCase{"OneBolt", Group({{35, -20}}), {"10", "0", "5"}, kMsgShearCoincident},
        RefusalCase{"CoincidentBolts", Group({{7, 7}, {7, 7}, {7, 7}}), {"10", "1", "5"}, kMsgShearCoincident},
        // Rounding leaves a tiny sum where the distances are really zero.
        RefusalCase{
            "NearlyCoincident", Group({{0.1, 0.1}, {0.1, 0.1}, {0.1, 0.1}}), {"1", "1", "1"}, kMsgShearCoincident},
        RefusalCase{"LoadOverflows", Group({{0, 0}, {100, 0}, {0, 200}}), {"1e308", "1e308", "1e999"}, kNotFinite1},
        RefusalCase{"HugeCoordinate",
                    Group({{0, 0}, {100, 0}, {0, 1e300}}),
                    {"1", "1", "1"},
                    std::string(kTopicSumsOfSquares) + kMsgValueNotFiniteTail}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
