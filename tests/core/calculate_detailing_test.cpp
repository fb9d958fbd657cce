// The detailing check inside a whole calculation: η and the factor in every
// row's capacities, the verdict that counts the detailing, and what the
// checked report writes of it. Values by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_test_support.h"
#include "vemo/case_summary.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

using testing_support::RunCase;

// Friction-type 10.9S M20 bolts on a FayingSurface::Grit surface with the given number of friction
// planes; loads are supplied separately through RunCase.
CapacityCheckInputs FrictionM20(int planes) {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = BoltGrade::G10_9S;
    in.diameter = 20;
    in.frictionPlanes = planes;
    in.surface = FayingSurface::Grit;
    return in;
}

// The check inputs are attached as given, so their detailing settings travel into the run.
CalcCase Checked(const std::vector<BoltPoint>& bolts, CalcType type, BoltKind kind, const CapacityCheckInputs& in) {
    CalcCase c;
    c.bolts.Replace(bolts);
    c.type = type;
    c.kind = kind;
    c.check = in;
    return c;
}

// Two rows of 12 M20 friction bolts (n_f 2, μ 0.45) at 3d0 = 66 mm under N
// 2800 kN: each bolt takes 2800/24 = 116.667 kN against 0.9×1.0×2×0.45×155 =
// 125.550 kN, u = 0.930; l1 = 11 × 66 = 726 mm > 15 × 22 = 330 mm, so η =
// 1.1 − 726/3300 = 0.880, N_v^b = 110.484 kN and u = 1.056: it fails.
std::vector<BoltPoint> LongJointBolts() {
    // Two rows of twelve at a 66 mm pitch, x from 0 to 726, so l1 along x is 11 × 66.
    std::vector<BoltPoint> bolts;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 12; ++i) bolts.push_back({66.0 * i, 66.0 * row});
    }
    return bolts;
}

TEST(DetailingCalculation, LongJointFails) {
    const CalcOutcome outcome =
        RunCase(Checked(LongJointBolts(), CalcType::Shear, BoltKind::HighStrength, FrictionM20(2)), {"2800", "0", "0"});
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    ASSERT_TRUE(outcome.check && outcome.detailing);
    // η stored in thousandths: 880 for 0.880.
    EXPECT_EQ(outcome.detailing->longJoint.eta1000, 880);
    // tabulated keeps the unreduced 125.550, while capacities holds η × 125.550.
    EXPECT_EQ(FormatFixed3(outcome.check->tabulated.shear), "125.550");
    EXPECT_EQ(FormatFixed3(outcome.check->capacities.shear), "110.484");
    // 116.667/110.484 = 1.05596, rounded up to 1.056.
    EXPECT_EQ(FormatFixed3(CeilToFixed3(outcome.check->utilisation)), "1.056");
    EXPECT_FALSE(outcome.check->passes);
    // The detailing itself passes; the joint fails on strength alone because of the reduced
    // capacity.
    EXPECT_TRUE(outcome.detailing->passes());

    const std::string report = DecodeGbk(outcome.report);
    for (const char* piece : {
             "利用率1.056 ＞ 1，不满足要求",
             "<p>长连接（第11.4.5条）：l1取螺栓群沿x方向（N的方向）的长度，"
             "l1＝726.000mm＞15d0＝330.000mm，η＝1.1－l1/(150d0)＝0.880",
             "<br> ＝ 0.9×1.0×2×0.45×155<br> ＝ 125.550 kN<br>乘以长连接的折减系数η："
             "<br>N<sub>v</sub><sup>b</sup> ＝ η×N<sub>v</sub><sup>b</sup> ＝ 0.880×125.550 ＝ 110.484 kN",
             "<br> ＝ 116.666/110.484＋0.000/124.000<br> ＝ 1.056 ＞ 1",
             "<tr><td>连接长度l1（取螺栓群沿x方向（N的方向）的长度）</td><td>726.000</td><td>15d0＝330.000</td>"
             "<td>第11.4.5条</td><td>η＝0.880</td></tr>",
         }) {
        EXPECT_NE(report.find(piece), std::string::npos) << piece << "\nin\n" << report;
    }

    // Without the reduction the same joint passes at 0.930.
    CapacityCheckInputs off = FrictionM20(2);
    // With the long-joint rule off, η is not applied and the report states so.
    off.detailing.longJoint = LongJointRule::Off;
    const CalcOutcome unreduced =
        RunCase(Checked(LongJointBolts(), CalcType::Shear, BoltKind::HighStrength, off), {"2800", "0", "0"});
    // 116.667/125.550 = 0.92925, rounded up to 0.930.
    EXPECT_EQ(FormatFixed3(CeilToFixed3(unreduced.check->utilisation)), "0.930");
    EXPECT_TRUE(unreduced.check->passes);
    EXPECT_NE(DecodeGbk(unreduced.report).find("<p>长连接（第11.4.5条）：按输入不考虑长连接的折减。"),
              std::string::npos);
}

// The small case of the shared document inside a run: strength passes, the
// left edge's 40 mm end distance does not, so the verdict fails in red with
// the count, while the strength's own line stays green.
TEST(DetailingCalculation, DetailingCountsInTheVerdict) {
    // One friction plane with a 10 mm plate. The outline sits 40 mm left of and 45 mm below the
    // bolt at the origin, against a 2d0 = 44 mm minimum end distance.
    CapacityCheckInputs in = FrictionM20(1);
    in.detailing.plateThickness = 10;
    in.detailing.edges = EdgeKind::Rolled;
    in.detailing.plate = PlateOutline{-40, 120, -45, 111};
    const CalcOutcome outcome = RunCase(
        Checked({{0, 0}, {80, 0}, {0, 66}, {80, 66}}, CalcType::Shear, BoltKind::HighStrength, in), {"0", "40", "0"});
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    // Strength passes while the overall verdict fails: a failed detailing item alone is enough to
    // fail the check.
    EXPECT_TRUE(outcome.check->strengthPasses);
    EXPECT_FALSE(outcome.check->passes);
    const std::string report = DecodeGbk(outcome.report);
    for (const char* piece : {
             // 40/4 = 10 kN a bolt against 62.775: 0.1593, rounded up.
             "<p><strong><font style='color=red;font-size:16px;'>验算结论：1号螺栓利用率最大：N<sub>v</sub>＝10.000 "
             "kN，"
             "N<sub>t</sub>＝0.000 kN，利用率0.160 ≤ 1；构造检查不满足（1项），不满足要求</font></strong>",
             "color=green;font-size:16px;'>螺栓承载力验算：1号螺栓利用率最大，为0.160 ≤ 1，满足要求",
             "<hr><p>构造检查（GB 50017-2017《钢结构设计标准》第11.5.2条、表11.5.2，第11.4.5条）："
             "<br>孔径d0＝22.000 mm（表11.5.1，标准孔）；外层较薄板件的厚度t＝10.000 mm；构件受压"
             "；板件边缘为轧制边、自动气割或锯割边；板件左、右边x＝-40.000、120.000 mm，下、上边y＝-45.000、111.000 mm"
             "<br>端距与边距：各边均按端距（顺内力方向）检查，偏于安全。",
             "<tr><td>最小中心间距（1号—3号螺栓）</td><td>66.000</td><td>≥3d0＝66.000</td><td>表11.5.2</td>"
             "<td>满足</td></tr>"
             "<tr><td>外排最大中心间距（1号—2号螺栓）</td><td>80.000</td><td>≤min(8d0, 12t)＝120.000</td>"
             "<td>表11.5.2</td><td>满足</td></tr>"
             "<tr><td>最小端距（左边，1号螺栓）</td><td>40.000</td><td>≥2d0＝44.000</td><td>表11.5.2</td>"
             "<td>不满足</td></tr>"
             "<tr><td>最大边缘距离（下边，1号螺栓）</td><td>45.000</td><td>≤min(4d0, 8t)＝80.000</td>"
             "<td>表11.5.2</td><td>满足</td></tr>",
             "<p><strong><font style='color=red;font-size:16px;'>构造检查：不满足（1项）</font></strong>",
             "<p>计算方法说明：各螺栓的力由N、V、M各分量的绝对值相加求得",
             "<p>本计算书未验算：端板厚度及撬力作用（GB 51022-2015第10.2.7条",
         }) {
        EXPECT_NE(report.find(piece), std::string::npos) << piece << "\nin\n" << report;
    }

    // The summary of the same case reports η = 1.0 because l1 = 80 mm is within 15d0 = 330 mm, and
    // no increase factor applies.
    const std::string summary = CaseSummaryJson(
        Checked({{0, 0}, {80, 0}, {0, 66}, {80, 66}}, CalcType::Shear, BoltKind::HighStrength, in), outcome);
    EXPECT_NE(summary.find("\"passes\":false,\"eta\":1.0,\"l1\":80.0,\"increase\":1.0,\"detailing\":{\"d0\":22.0,"
                           "\"passes\":false,\"items\":[{\"item\":\"minSpacing\",\"actual\":66.0,\"limit\":66.0,"
                           "\"passes\":true,\"bolts\":[1,3]},"),
              std::string::npos)
        << summary;
    // End-distance items name the edge, where spacing items name the pair of bolts.
    EXPECT_NE(summary.find("{\"item\":\"minEnd\",\"actual\":40.0,\"limit\":44.0,\"passes\":false,\"edge\":\"left\"}"),
              std::string::npos)
        << summary;
}

// 11.4.4: a short angle with friction bolts divides N_v^b by 1.5; with
// ordinary bolts a filler divides N_v^b and N_c^b by 1.1, not N_t^b.
TEST(DetailingCalculation, IncreaseDividesShearAndBearing) {
    // A short angle with friction bolts divides only the shear capacity by 1.5; tension stays at
    // 124.000.
    CapacityCheckInputs friction = FrictionM20(1);
    friction.detailing.increases.shortAngle = true;
    const CalcOutcome angle =
        RunCase(Checked({{0, 0}, {100, 0}}, CalcType::Shear, BoltKind::HighStrength, friction), {"0", "20", "0"});
    ASSERT_EQ(angle.status, CalcOutcome::Status::Done) << angle.message;
    // 62.775 / 1.5 = 41.850.
    EXPECT_EQ(FormatFixed3(angle.check->capacities.shear), "41.850");
    EXPECT_EQ(FormatFixed3(angle.check->capacities.tension), "124.000");
    EXPECT_NE(DecodeGbk(angle.report)
                  .find("<br>除以螺栓数目的增加系数f：<br>N<sub>v</sub><sup>b</sup> ＝ N<sub>v</sub><sup>b</sup>/f"
                        " ＝ 62.775/1.500 ＝ 41.850 kN"),
              std::string::npos);

    // Ordinary 8.8 bolts need a bearing thickness, here 10 mm, for N_c^b.
    CapacityCheckInputs ordinary;
    ordinary.connection = Connection::Ordinary;
    ordinary.grade = BoltGrade::G8_8;
    ordinary.diameter = 20;
    ordinary.bearingThickness = 10;
    ordinary.detailing.increases.filler = true;
    const CalcOutcome filler =
        RunCase(Checked({{0, 0}, {100, 0}}, CalcType::Shear, BoltKind::Ordinary, ordinary), {"0", "20", "0"});
    ASSERT_EQ(filler.status, CalcOutcome::Status::Done) << filler.message;
    // N_c^b = 20 × 10 × 405 / 1000 = 81.000, over 1.1 = 73.636.
    EXPECT_EQ(FormatFixed3(*filler.check->tabulated.bearing), "81.000");
    EXPECT_EQ(FormatFixed3(*filler.check->capacities.bearing), "73.636");
    // The filler factor leaves the tension capacity equal to its tabulated value.
    EXPECT_EQ(filler.check->capacities.tension, filler.check->tabulated.tension);
    // The increase factor stored in thousandths: 1100 for 1.1.
    EXPECT_EQ(filler.detailing->increase1000, 1100);
}

// Inputs that do not fit stop the run with their message and no report.
TEST(DetailingCalculation, RefusalsStopTheRun) {
    // A filler increase combined with friction bolts is refused before any report is written.
    CapacityCheckInputs in = FrictionM20(1);
    in.detailing.increases.filler = true;
    const CalcOutcome outcome =
        RunCase(Checked({{0, 0}, {100, 0}}, CalcType::Shear, BoltKind::HighStrength, in), {"0", "20", "0"});
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(outcome.message, kMsgDetailingIncreaseFriction);
    EXPECT_TRUE(outcome.report.empty());
}

// Class C bolts carrying shear are warned of; in tension alone they are not.
TEST(DetailingCalculation, ClassCWarning) {
    // Grade 4.6 ordinary bolts. The warning appears whenever the bolts carry shear (V = 10, or V =
    // 5 with tension). It is absent for tension with V = 0, and absent for grade 5.6.
    CapacityCheckInputs in;
    in.connection = Connection::Ordinary;
    in.grade = BoltGrade::G4_6;
    in.diameter = 20;
    in.bearingThickness = 10;
    const std::vector<BoltPoint> bolts = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
    const std::string warning = "注意：C级普通螺栓（4.6、4.8级）宜用于沿其杆轴方向受拉的连接";
    EXPECT_NE(testing_support::ReportOf(Checked(bolts, CalcType::Shear, BoltKind::Ordinary, in), {"0", "10", "0"})
                  .find(warning),
              std::string::npos);
    EXPECT_NE(testing_support::ReportOf(Checked(bolts, CalcType::Tension, BoltKind::Ordinary, in), {"10", "5", "0"})
                  .find(warning),
              std::string::npos);
    EXPECT_EQ(testing_support::ReportOf(Checked(bolts, CalcType::Tension, BoltKind::Ordinary, in), {"10", "0", "1"})
                  .find(warning),
              std::string::npos);
    in.grade = BoltGrade::G5_6;
    EXPECT_EQ(testing_support::ReportOf(Checked(bolts, CalcType::Shear, BoltKind::Ordinary, in), {"0", "10", "0"})
                  .find(warning),
              std::string::npos);
}

// The high-strength end-plate rule: the checked report states the envelope
// where the report without the check keeps its line.
TEST(DetailingCalculation, HighStrengthRuleStatedInTheCheckedReport) {
    // For high-strength bolts the checked report replaces the conditional N/n − M·y1/∑y² ≥ 0 line
    // with the envelope rule taking |y1|; the report without the check keeps the conditional line.
    const std::vector<BoltPoint> bolts = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
    CalcCase c = Checked(bolts, CalcType::Tension, BoltKind::HighStrength, FrictionM20(1));
    const std::string checked = testing_support::ReportOf(c, {"10", "0", "5"});
    c.check.reset();
    const std::string plain = testing_support::ReportOf(c, {"10", "0", "5"});
    const std::string falseLine = "∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0";
    const std::string rule = "∵ 高强度螺栓：各螺栓均绕形心线计算，y<sub>1</sub>取绝对值（M两个方向的包络）";
    EXPECT_NE(plain.find(falseLine), std::string::npos);
    EXPECT_EQ(plain.find(rule), std::string::npos);
    EXPECT_EQ(checked.find(falseLine), std::string::npos);
    EXPECT_NE(checked.find(rule), std::string::npos);
    EXPECT_NE(checked.find("高强度螺栓端板连接的各螺栓均取|y<sub>1</sub>|"), std::string::npos);
}

// With γ0 the bolts' table says which of its columns are times γ0.
TEST(DetailingCalculation, TableSaysWhatIsTimesGamma0) {
    // With γ0 = 1.1, the table header and a note both state that the N_v and N_t columns are
    // before γ0 and only the utilisation column includes it.
    CalcCase c = Checked({{0, 0}, {100, 0}}, CalcType::Shear, BoltKind::HighStrength, FrictionM20(1));
    c.gamma0 = Gamma0::G1_1;
    const std::string report = testing_support::ReportOf(c, {"0", "20", "0"});
    EXPECT_NE(report.find("<p>各螺栓的利用率（N<sub>v</sub>、N<sub>t</sub>两列为算得的值，未乘γ<sub>0</sub>；"
                          "利用率一列已乘γ<sub>0</sub>）："),
              std::string::npos);
    EXPECT_NE(report.find("各螺栓利用率表中的N<sub>v</sub>、N<sub>t</sub>为乘γ<sub>0</sub>之前的值"),
              std::string::npos);
}

}  // namespace
}  // namespace vemo
