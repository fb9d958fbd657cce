// The capacity check inside a whole calculation: the forces it takes from
// each type, what the report prints and what the outcome gives.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "report_test_support.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

using testing_support::RunCase;

CapacityCheckInputs Friction109SM20() {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = BoltGrade::G10_9S;
    in.diameter = 20;
    in.frictionPlanes = 1;
    in.surface = FayingSurface::Grit;
    in.hole = HoleType::Standard;
    return in;
}

CapacityCheckInputs OrdinaryC46(int diameter) {
    CapacityCheckInputs in;
    in.connection = Connection::Ordinary;
    in.grade = BoltGrade::G4_6;
    in.diameter = diameter;
    in.shearPlanes = 1;
    in.bearingThickness = 12;
    return in;
}

// Class C M22 on the end plate below, whose rows are 70 mm apart: d0 taken
// as d + 1.0 = 23 mm, which the standard allows, so that the layout meets
// 3d0 = 69 mm; the default d + 1.5 fails it (DefaultHoleFailsTheEndPlatesRows).
CapacityCheckInputs OrdinaryC46OnTheEndPlate() {
    CapacityCheckInputs in = OrdinaryC46(22);
    in.detailing.holeDiameter = 23.0;
    return in;
}

CalcCase WithBolts(const std::vector<BoltPoint>& bolts, CalcType type, BoltKind kind,
                   std::optional<CapacityCheckInputs> check) {
    CalcCase c;
    c.bolts.Replace(bolts);
    c.type = type;
    c.kind = kind;
    c.check = std::move(check);
    return c;
}

// x ∈ {−50, 50} × y ∈ {0, 100, −100}, column by column.
const std::vector<BoltPoint> kSixBolts = {{-50, 0}, {-50, 100}, {-50, -100}, {50, 0}, {50, 100}, {50, -100}};
// x ∈ {−50, 50} × y ∈ {±35, ±105, ±175}.
const std::vector<BoltPoint> kEndPlate = {{-50, 175}, {50, 175}, {-50, 105},  {50, 105},  {-50, 35},   {50, 35},
                                          {-50, -35}, {50, -35}, {-50, -105}, {50, -105}, {-50, -175}, {50, -175}};
// Two columns, six rows.
const std::vector<BoltPoint> kTwelveBolts = {{0, 0},   {100, 0},   {0, 80},  {100, 80},  {0, 160}, {100, 160},
                                             {0, 240}, {100, 240}, {0, 320}, {100, 320}, {0, 400}, {100, 400}};

struct CheckedRun {
    const char* name;
    CalcCase calcCase;
    LoadTexts loads;
    std::vector<const char*> pieces;  // what the report prints (utilisations rounded up), in order
    int governingBolt;
    const char* utilisation;  // truncated, as the data holds it
    bool passes;
};

class CheckedCalculation : public testing::TestWithParam<CheckedRun> {};

TEST_P(CheckedCalculation, PrintsTheHandValues) {
    const CheckedRun& c = GetParam();
    const CalcOutcome outcome = RunCase(c.calcCase, c.loads);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    const std::string report = DecodeGbk(outcome.report);
    std::size_t at = 0;
    for (const char* piece : c.pieces) {
        const std::size_t found = report.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << "\nafter offset " << at << " in\n" << report;
        at = found;
    }
    ASSERT_TRUE(outcome.check.has_value());
    EXPECT_EQ(outcome.check->governingBolt, c.governingBolt);
    EXPECT_EQ(FormatFixed3(outcome.check->utilisation), c.utilisation);
    EXPECT_EQ(outcome.check->passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    SharedValues, CheckedCalculation,
    testing::Values(
        CheckedRun{"ShearFriction",
                   WithBolts(kSixBolts, CalcType::Shear, BoltKind::HighStrength, Friction109SM20()),
                   {"0", "100", "25"},
                   {"受剪力最大的螺栓为2号螺栓，N<sub>max</sub>=60.149 kN", "<br> ＝ 62.775 kN",
                    "利用率最大的螺栓为2号螺栓：N<sub>v</sub>＝60.149 kN，N<sub>t</sub>＝0.000 kN",
                    "<br> ＝ 60.149/62.775＋0.000/124.000<br> ＝ 0.959 ≤ 1",
                    "color=green;font-size:16px;'>螺栓承载力验算：2号螺栓利用率最大，为0.959 ≤ 1，满足要求"},
                   2,
                   "0.958",
                   true},
        CheckedRun{"TensionOrdinaryTwelveBolts",
                   WithBolts(kTwelveBolts, CalcType::Tension, BoltKind::Ordinary, OrdinaryC46(22)),
                   {"180", "240", "0"},
                   {"<br> ＝15.000 kN", "各螺栓剪力相等，均为20.000 kN", "<br> ＝ 53.218 kN", "<br> ＝ 80.520 kN",
                    "<br> ＝ 303.400×170/1000<br> ＝ 51.578 kN", "N<sub>v</sub>＝20.000 kN，N<sub>t</sub>＝15.000 kN",
                    "<br> ＝ [(20.000/53.218)<sup>2</sup>＋(15.000/51.578)<sup>2</sup>]<sup>1/2</sup><br> ＝ 0.476 ≤ 1",
                    "满足要求</font></strong>"},
                   1,
                   "0.475",
                   true},
        CheckedRun{"TensionOrdinaryM22Passes",
                   WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, OrdinaryC46OnTheEndPlate()),
                   {"250", "0", "25"},
                   {"受拉力最大的螺栓为1号螺栓，N<sub>max</sub>=44.642 kN", "<br> ＝ 51.578 kN",
                    "<br> ＝ [(0.000/53.218)<sup>2</sup>＋(44.642/51.578)<sup>2</sup>]<sup>1/2</sup><br> ＝ 0.866 ≤ 1",
                    "color=green;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为0.866 ≤ 1，满足要求"},
                   1,
                   "0.865",
                   true},
        CheckedRun{"TensionOrdinaryM20Fails",
                   WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, OrdinaryC46(20)),
                   {"250", "0", "25"},
                   {"N<sub>max</sub>=44.642 kN", "<br> ＝ 41.616 kN", "<br> ＝ 1.073 ＞ 1",
                    "color=red;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为1.073 ＞ 1，不满足要求"},
                   1,
                   "1.072",
                   false},
        // Loads of either sign: the check takes the forces the calculation
        // gives, magnitudes for the shear type and the mirrored group for a
        // negative moment in the tension type.
        CheckedRun{"ShearFrictionNegativeLoads",
                   WithBolts(kSixBolts, CalcType::Shear, BoltKind::HighStrength, Friction109SM20()),
                   {"0", "-100", "-25"},
                   {"N<sub>max</sub>=60.149 kN", "<br> ＝ 60.149/62.775＋0.000/124.000<br> ＝ 0.959 ≤ 1"},
                   2,
                   "0.958",
                   true},
        CheckedRun{"TensionOrdinaryNegativeMoment",
                   WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, OrdinaryC46OnTheEndPlate()),
                   {"250", "0", "-25"},
                   {"受拉力最大的螺栓为11号螺栓，N<sub>max</sub>=44.642 kN",
                    "利用率最大的螺栓为11号螺栓：N<sub>v</sub>＝0.000 kN，N<sub>t</sub>＝44.642 kN",
                    "11号螺栓利用率最大，为0.866 ≤ 1，满足要求"},
                   11,
                   "0.865",
                   true},
        CheckedRun{
            "TensionFrictionAllCompressed",
            WithBolts(kEndPlate, CalcType::Tension, BoltKind::HighStrength, Friction109SM20()),
            {"-120", "60", "0"},
            {"<br> ＝-10.000 kN", "N<sub>v</sub>＝5.000 kN，N<sub>t</sub>＝0.000 kN（算得拉力-10.000 kN，受压，取0）",
             "<br> ＝ 5.000/62.775＋0.000/124.000<br> ＝ 0.080 ≤ 1", "满足要求"},
            1,
            "0.079",
            true}),
    [](const testing::TestParamInfo<CheckedRun>& info) { return std::string(info.param.name); });

// The 计算书's labels as the plain report writes them: every bolt's block
// labelled 1 and opened as a list item, V's share named as the type always
// named it.
std::string WithPlainLabels(std::string sheet) {
    const std::pair<const char*, const char*> labels[] = {
        {R"(y<sup>1</sup><sub>\d+</sub>)", "y<sup>1</sup>"},
        {R"(y<sub>\d+</sub>)", "y<sub>1</sub>"},
        {R"(N<sub>t,\d+</sub>)", "N<SUB>t</sub>"},
        {"<br><hr>计算第", "<br><hr><li>计算第"},
        {"<p>N<sup>V</sup><sub>iy</sub>＝V/n", "<p>V<sub>ix</sub>＝V/n"}};
    for (const auto& [sheetLabel, plainLabel] : labels) {
        sheet = std::regex_replace(sheet, std::regex(sheetLabel), plainLabel);
    }
    return sheet;
}

// With the check on, the report is the 计算书: the title in the header's
// place, the result line and the layout sketch at the top of the body, the
// derivation with each bolt's own labels, the section after the result
// lines, and no footer's sentence that sends the reader elsewhere for the
// capacity: it ends where the body does.
TEST(CheckedCalculation, TitleResultSketchDerivationSection) {
    const LoadTexts loads{"250", "0", "25"};
    const CalcOutcome plain = RunCase(WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, {}), loads);
    const CalcOutcome checked =
        RunCase(WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, OrdinaryC46OnTheEndPlate()), loads);
    ASSERT_EQ(plain.status, CalcOutcome::Status::Done);
    ASSERT_EQ(checked.status, CalcOutcome::Status::Done);
    EXPECT_FALSE(plain.check.has_value());

    const std::string without = DecodeGbk(plain.report);
    const std::string with = DecodeGbk(checked.report);
    const std::string sentence = "当您已经完成螺栓内力计算后";
    EXPECT_NE(without.find(sentence), std::string::npos);
    EXPECT_EQ(with.find(sentence), std::string::npos);
    EXPECT_EQ(with.find("青禾工坊"), std::string::npos);

    // N_t of bolt 1 = (25*1000 + 250*175)*350/539000 = 44.642 kN against
    // 303.4*170/1000 = 51.578 kN: 0.8655, rounded up 0.866.
    const std::string opening =
        "<font style='font-size:13px;color=black;'><p align=center><strong><font style='font-size:22px;'>"
        "螺栓群连接计算书</font></strong>"
        "<p><strong><font style='color=green;font-size:16px;'>验算结论：1号螺栓利用率最大：N<sub>v</sub>＝0.000 kN，"
        "N<sub>t</sub>＝44.642 kN，利用率0.866 ≤ 1，满足要求</font></strong>"
        "<p>螺栓布置简图（尺寸单位 mm；绿圈为利用率最大的1号螺栓）：<br><img src=\"data:image/svg+xml;base64,";
    ASSERT_EQ(with.substr(0, opening.size()), opening);
    const std::size_t sketchEnd = with.find("\">", opening.size());
    ASSERT_NE(sketchEnd, std::string::npos);

    const std::size_t body = without.find("<p>螺栓群受力如下");
    const std::size_t footer = without.rfind("</font><p><p>");
    ASSERT_NE(body, std::string::npos);
    ASSERT_NE(footer, std::string::npos);
    const std::size_t section = with.find("<hr><p>螺栓承载力验算（GB 50017-2017");
    ASSERT_NE(section, std::string::npos);
    const std::string derivation = with.substr(with.find('>', sketchEnd) + 1);
    const std::string sheetDerivation = derivation.substr(0, derivation.find("<hr><p>螺栓承载力验算"));
    EXPECT_EQ(WithPlainLabels(sheetDerivation), without.substr(body, footer - body));
    EXPECT_NE(sheetDerivation.find("<br>y<sub>4</sub>＝| 105.000－0.000 | ＝ 105.000 (mm)"), std::string::npos);
    EXPECT_EQ(with.substr(with.size() - 7), "</font>");
    EXPECT_EQ(plain.governingBolt, checked.governingBolt);
    EXPECT_EQ(checked.governingBolt, 1);
    EXPECT_EQ(FormatFixed3(checked.maxForce), "44.642");
}

struct ConclusionCase {
    const char* name;
    CapacityCheckInputs check;
    Gamma0 gamma0;
    const char* line;  // the body's first line, by hand
};

class CheckConclusion : public testing::TestWithParam<ConclusionCase> {};

// The end plate under N 250, M 25: bolt 1 takes N_t = 44.642 kN, no shear.
TEST_P(CheckConclusion, OpensTheBody) {
    const ConclusionCase& c = GetParam();
    CalcCase calcCase = WithBolts(kEndPlate, CalcType::Tension, BoltKind::Ordinary, c.check);
    calcCase.gamma0 = c.gamma0;
    const CalcOutcome outcome = RunCase(calcCase, {"250", "0", "25"});
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    const std::string report = DecodeGbk(outcome.report);
    // The body's first line follows the 计算书's title.
    const std::string opening = "螺栓群连接计算书</font></strong>";
    const std::size_t body = report.find(opening);
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(report.substr(body + opening.size(), std::string(c.line).size()), c.line) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckConclusion,
    testing::Values(
        ConclusionCase{"M22Passes", OrdinaryC46OnTheEndPlate(), Gamma0::G1_0,
                       "<p><strong><font style='color=green;font-size:16px;'>验算结论：1号螺栓利用率最大："
                       "N<sub>v</sub>＝0.000 kN，N<sub>t</sub>＝44.642 kN，利用率0.866 ≤ 1，满足要求</font></strong>"
                       "<p>螺栓布置简图"},
        // 244.8*170/1000 = 41.616 kN: 1.0727, rounded up 1.073.
        ConclusionCase{
            "M20Fails", OrdinaryC46(20), Gamma0::G1_0,
            "<p><strong><font style='color=red;font-size:16px;'>验算结论：1号螺栓利用率最大："
            "N<sub>v</sub>＝0.000 kN，N<sub>t</sub>＝44.642 kN，利用率1.073 ＞ 1，不满足要求</font></strong>"},
        // γ0 = 1.1: 49.107/51.578 = 0.9521, rounded up 0.953.
        ConclusionCase{"Gamma0TimesTheForces", OrdinaryC46OnTheEndPlate(), Gamma0::G1_1,
                       "<p><strong><font style='color=green;font-size:16px;'>验算结论：1号螺栓利用率最大："
                       "γ<sub>0</sub>N<sub>v</sub>＝0.000 kN，γ<sub>0</sub>N<sub>t</sub>＝49.107 kN，利用率0.953 ≤ 1，"
                       "满足要求</font></strong>"}),
    [](const testing::TestParamInfo<ConclusionCase>& info) { return std::string(info.param.name); });

TEST(CheckedCalculation, InputsThatDoNotFitStopTheRun) {
    CapacityCheckInputs thin = OrdinaryC46(22);
    thin.bearingThickness = 0;
    const CalcOutcome outcome =
        RunCase(WithBolts(kTwelveBolts, CalcType::Tension, BoltKind::Ordinary, thin), {"180", "240", "0"});
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(outcome.message, kMsgCheckThickness);
    EXPECT_TRUE(outcome.report.empty());
    EXPECT_FALSE(outcome.check.has_value());

    const CalcOutcome wrongKind =
        RunCase(WithBolts(kTwelveBolts, CalcType::Shear, BoltKind::Ordinary, Friction109SM20()), {"180", "240", "0"});
    EXPECT_EQ(wrongKind.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(wrongKind.message, kMsgCheckKindOrdinary);
}

// The frame's own checks come first: no loads is still 请输入作用力！.
TEST(CheckedCalculation, FrameChecksComeFirst) {
    CapacityCheckInputs thin = OrdinaryC46(22);
    thin.bearingThickness = 0;
    const CalcOutcome outcome = RunCase(WithBolts(kTwelveBolts, CalcType::Tension, BoltKind::Ordinary, thin), {});
    EXPECT_EQ(outcome.message, kMsgEnterLoads);
}

// A refused calculation gives no check either.
TEST(CheckedCalculation, RefusedRunHasNoCheck) {
    const CalcOutcome outcome =
        RunCase(WithBolts({{0, 0}}, CalcType::Shear, BoltKind::HighStrength, Friction109SM20()), {"1", "1", "1"});
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Refused);
    EXPECT_FALSE(outcome.check.has_value());
}

}  // namespace
}  // namespace vemo
