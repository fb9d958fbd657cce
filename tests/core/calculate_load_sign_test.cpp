// Loads of either sign, a group without a moment's divisor, and values that
// are not finite numbers: the report is sound for whatever the fields accept.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "report_test_support.h"
#include "vemo/messages.h"

namespace vemo {
namespace {

using testing_support::Group;
using testing_support::ReportOf;
using testing_support::RunCase;
using testing_support::TypeSectionsOf;

const std::string kShearNote = "<p>注：荷载中有负值，以下按 N、V、M 的绝对值计算，各分量按最不利方向叠加。";
const std::string kTensionNote =
    "<p>注：M 为负值，受拉侧在下方；以下按上下翻转的螺栓坐标（y 取 -y）及 M 的绝对值计算。";

CalcCase Rectangle(CalcType type = CalcType::Shear, BoltKind kind = BoltKind::HighStrength) {
    return Group({{0, 0}, {100, 0}, {0, 200}, {100, 200}}, type, kind);
}

std::string LargestForceLine(const std::string& report) {
    const std::size_t at = report.rfind("最大的螺栓为");
    return report.substr(at, report.find(" kN", at) - at);
}

// A negative load is computed from the magnitudes: the sections are exactly
// those of the magnitudes typed, after a note; the echo keeps what was typed.
struct ShearSignCase {
    const char* name;
    LoadTexts typed;
    LoadTexts magnitudes;
};

class ShearNegativeLoad : public testing::TestWithParam<ShearSignCase> {};

TEST_P(ShearNegativeLoad, TakesEveryComponentInItsWorstDirection) {
    const ShearSignCase& c = GetParam();
    const std::string typed = ReportOf(Rectangle(), c.typed);
    const std::string magnitudes = ReportOf(Rectangle(), c.magnitudes);
    EXPECT_EQ(TypeSectionsOf(typed), kShearNote + TypeSectionsOf(magnitudes));
    EXPECT_NE(typed.find("N ＝ " + c.typed.n + " kN ; V ＝ " + c.typed.v + " kN ; M ＝ " + c.typed.m + " kN*m"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShearNegativeLoad,
                         testing::Values(ShearSignCase{"NegativeM", {"100", "50", "-20"}, {"100", "50", "20"}},
                                         ShearSignCase{"NegativeN", {"-100", "50", "20"}, {"100", "50", "20"}},
                                         ShearSignCase{"NegativeV", {"100", "-50", "20"}, {"100", "50", "20"}},
                                         ShearSignCase{"AllNegative", {"-100", "-50", "-20"}, {"100", "50", "20"}},
                                         ShearSignCase{"FullWidthMinus", {"100", "50", "－２０"}, {"100", "50", "20"}}),
                         [](const testing::TestParamInfo<ShearSignCase>& info) {
                             return std::string(info.param.name);
                         });

// The worst bolt of the rectangle under N 100, V 50 and M -20 carries
// sqrt((25 + 20000*100/50000)^2 + (12.5 + 20000*50/50000)^2) = 72.672 kN.
TEST(ShearNegativeLoad, NamesTheBoltThatReallyCarriesMost) {
    EXPECT_EQ(LargestForceLine(ReportOf(Rectangle(), {"100", "50", "-20"})),
              "最大的螺栓为1号螺栓，N<sub>max</sub>=72.672");
}

TEST(ShearNegativeLoad, MinusZeroIsNotNegative) {
    EXPECT_EQ(TypeSectionsOf(ReportOf(Rectangle(), {"100", "50", "-0"})),
              TypeSectionsOf(ReportOf(Rectangle(), {"100", "50", "0"})));
}

// Under a negative M the bottom is in tension: the sections are those of the
// group turned upside down under |M|; N and V keep their signs.
struct TensionSignCase {
    const char* name;
    BoltKind kind;
    std::vector<double> ys;
    LoadTexts typed;
    LoadTexts mirroredLoads;
};

class TensionNegativeMoment : public testing::TestWithParam<TensionSignCase> {};

CalcCase Column(const std::vector<double>& ys, BoltKind kind) {
    CalcCase c;
    c.type = CalcType::Tension;
    c.kind = kind;
    for (double y : ys) c.bolts.Add({0.0, y});
    return c;
}

TEST_P(TensionNegativeMoment, IsTheMirroredGroupUnderTheMagnitude) {
    const TensionSignCase& c = GetParam();
    std::vector<double> mirrored;
    for (double y : c.ys) mirrored.push_back(0.0 - y);
    const std::string typed = ReportOf(Column(c.ys, c.kind), c.typed);
    EXPECT_EQ(TypeSectionsOf(typed),
              kTensionNote + TypeSectionsOf(ReportOf(Column(mirrored, c.kind), c.mirroredLoads)));
    // The centroid section keeps the group as drawn.
    const std::string asDrawn = ReportOf(Column(c.ys, c.kind), c.mirroredLoads);
    EXPECT_EQ(typed.substr(0, typed.find("<br>yy＝")).substr(typed.find("<p>计算螺栓形心")),
              asDrawn.substr(0, asDrawn.find("<br>yy＝")).substr(asDrawn.find("<p>计算螺栓形心")));
    EXPECT_EQ(typed.find("-0.000 mm"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TensionNegativeMoment,
    testing::Values(
        TensionSignCase{
            "HighStrength", BoltKind::HighStrength, {0, 100, 200, 300}, {"100", "40", "-20"}, {"100", "40", "20"}},
        TensionSignCase{"Ordinary", BoltKind::Ordinary, {0, 100, 200, 300}, {"100", "40", "-20"}, {"100", "40", "20"}},
        TensionSignCase{
            "OrdinaryCompression", BoltKind::Ordinary, {-50, 50, 120}, {"-30", "-10", "-15"}, {"-30", "-10", "15"}}),
    [](const testing::TestParamInfo<TensionSignCase>& info) { return std::string(info.param.name); });

// High-strength bolts take the distance without sign, so the top and bottom
// rows carry the same tension and the first of them is named; ordinary bolts
// turn about the axis on the compression side.
TEST(TensionNegativeMoment, PutsTheMostTensionOnTheSideInTension) {
    const CalcCase highStrength = Column({0, 100, 200, 300}, BoltKind::HighStrength);
    const CalcCase ordinary = Column({0, 100, 200, 300}, BoltKind::Ordinary);
    EXPECT_EQ(LargestForceLine(ReportOf(highStrength, {"100", "0", "20"})),
              "最大的螺栓为1号螺栓，N<sub>max</sub>=85.000");
    EXPECT_EQ(LargestForceLine(ReportOf(highStrength, {"100", "0", "-20"})),
              "最大的螺栓为1号螺栓，N<sub>max</sub>=85.000");
    EXPECT_EQ(LargestForceLine(ReportOf(ordinary, {"100", "0", "20"})), "最大的螺栓为4号螺栓，N<sub>max</sub>=75.000");
    EXPECT_EQ(LargestForceLine(ReportOf(ordinary, {"100", "0", "-20"})), "最大的螺栓为1号螺栓，N<sub>max</sub>=75.000");
}

// Without a moment nothing is divided by the sum of squares, so a group
// without that divisor still takes N and V.
struct NoMomentCase {
    const char* name;
    CalcCase group;
    LoadTexts loads;
    const char* largest;
};

class NoMoment : public testing::TestWithParam<NoMomentCase> {};

TEST_P(NoMoment, SharesNAndVWithoutARefusal) {
    const NoMomentCase& c = GetParam();
    const std::string report = ReportOf(c.group, c.loads);
    EXPECT_EQ(LargestForceLine(report), c.largest);
    EXPECT_EQ(report.find("-0.000 kN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoMoment,
    testing::Values(
        NoMomentCase{
            "OneBoltShear", Group({{35, -20}}), {"10", "5", "0"}, "最大的螺栓为1号螺栓，N<sub>max</sub>=11.180"},
        NoMomentCase{
            "CoincidentShear", Group({{7, 7}, {7, 7}}), {"10", "0", ""}, "最大的螺栓为1号螺栓，N<sub>max</sub>=5.000"},
        NoMomentCase{"OneRowHighStrength",
                     Group({{0, 100}, {50, 100}}, CalcType::Tension),
                     {"100", "20", "0"},
                     "最大的螺栓为1号螺栓，N<sub>max</sub>=50.000"},
        NoMomentCase{"OneRowOrdinary",
                     Group({{0, 0.1}, {50, 0.1}, {100, 0.1}}, CalcType::Tension, BoltKind::Ordinary),
                     {"100", "0", "0"},
                     "最大的螺栓为1号螺栓，N<sub>max</sub>=33.333"},
        NoMomentCase{"OneBoltTension",
                     Group({{0, 40}}, CalcType::Tension),
                     {"12", "", "-0"},
                     "最大的螺栓为1号螺栓，N<sub>max</sub>=12.000"}),
    [](const testing::TestParamInfo<NoMomentCase>& info) { return std::string(info.param.name); });

// A value that is not a finite number is never printed as one: the run is
// refused, naming the part of the calculation where it first appears.
struct NotFiniteCase {
    const char* name;
    CalcCase group;
    LoadTexts loads;
    std::string message;
};

class NotFiniteValue : public testing::TestWithParam<NotFiniteCase> {};

TEST_P(NotFiniteValue, RefusesNamingWhere) {
    const NotFiniteCase& c = GetParam();
    const CalcOutcome outcome = RunCase(c.group, c.loads);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Refused);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_TRUE(outcome.report.empty());
}

std::string Part(const char* topic) { return std::string(topic) + kMsgValueNotFiniteTail; }

INSTANTIATE_TEST_SUITE_P(
    Cases, NotFiniteValue,
    testing::Values(
        NotFiniteCase{
            "ShareOfV", Group({{0, 0}, {0, 100}}, CalcType::Tension), {"100", "1e400", "20"}, Part(kTopicLoadShares)},
        NotFiniteCase{"Centroid", Group({{1e308, 0}, {1e308, 100}}), {"100", "50", "20"}, Part(kTopicCentroid)},
        NotFiniteCase{"SumAboutTheAxis",
                      Group({{0, -1e200}, {0, 1e200}}, CalcType::Tension, BoltKind::Ordinary),
                      {"100", "0", "20"},
                      Part(kTopicSumsOfSquares)},
        NotFiniteCase{"ForceOfABolt",
                      Group({{0, 0}, {100, 0}, {0, 200}}),
                      {"1e308", "1e308", "1e999"},
                      std::string(kMsgNotFiniteHead) + "1" + kMsgNotFiniteTail}),
    [](const testing::TestParamInfo<NotFiniteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
