#include "vemo/group_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vemo {
namespace {

std::vector<BoltPoint> Column(std::vector<double> ys) {
    std::vector<BoltPoint> bolts;
    for (double y : ys) bolts.push_back({0.0, y});
    return bolts;
}

// The R4 layout: rows y = 175 … -175 from the top, each x = -50 then +50.
std::vector<BoltPoint> R4() {
    std::vector<BoltPoint> bolts;
    for (double y : {175.0, 105.0, 35.0, -35.0, -105.0, -175.0}) {
        bolts.push_back({-50.0, y});
        bolts.push_back({50.0, y});
    }
    return bolts;
}

// Tensions from hand calculation, compared to a thousandth.
struct TensionCase {
    const char* name;
    std::vector<BoltPoint> bolts;
    BoltKind kind;
    Loads loads;
    std::vector<double> tensions;
    int namedBolt;
    double shear;  // every bolt's N_v = |V|/n
};

class TensionAnalysis : public testing::TestWithParam<TensionCase> {};

TEST_P(TensionAnalysis, EveryBoltsTensionAndTheNamedBolt) {
    const TensionCase& c = GetParam();
    const GroupAnalysis g = AnalyseGroup(c.bolts, CalcType::Tension, c.kind, c.loads);
    ASSERT_EQ(g.refusal, AnalysisRefusal::None);
    ASSERT_EQ(g.bolts.size(), c.tensions.size());
    for (std::size_t i = 0; i < c.tensions.size(); ++i) {
        EXPECT_NEAR(g.bolts[i].forces.tension, c.tensions[i], 1e-3) << "bolt " << i + 1;
        EXPECT_NEAR(g.bolts[i].forces.shear, c.shear, 1e-9) << "bolt " << i + 1;
    }
    EXPECT_EQ(g.namedBolt, c.namedBolt);
    EXPECT_EQ(g.namedForce, g.bolts[static_cast<std::size_t>(c.namedBolt - 1)].forces.tension);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TensionAnalysis,
    testing::Values(
        // Four bolts in a column, N 100, V 40, M 20: the ordinary rule's two
        // cases; the high-strength tie between bolts 1 and 4 goes to bolt 1.
        TensionCase{
            "OrdinaryTwoCases", Column({0, 100, 200, 300}), BoltKind::Ordinary, {100, 40, 20}, {0, 45, 45, 75}, 4, 10},
        TensionCase{"HighStrengthTie",
                    Column({0, 100, 200, 300}),
                    BoltKind::HighStrength,
                    {100, 40, 20},
                    {85, 45, 45, 85},
                    1,
                    10},
        // Row 1.0D+1.5W1 of the shared worked case: N 40, V 15, M -110 on R4.
        // High-strength bolts take the moment by distance from the centroid
        // line: 40/12 + 110e3·175/171500 = 115.578 at the top and bottom
        // rows, and bolt 1 is named as the first of them.
        TensionCase{"NegativeMomentR4",
                    R4(),
                    BoltKind::HighStrength,
                    {40, 15, -110},
                    {115.5782, 115.5782, 70.6803, 70.6803, 25.7823, 25.7823, 25.7823, 25.7823, 70.6803, 70.6803,
                     115.5782, 115.5782},
                    1,
                    1.25}),
    [](const testing::TestParamInfo<TensionCase>& info) { return std::string(info.param.name); });

TEST(TensionAnalysis, ANegativeMomentTurnsTheGroupUpsideDown) {
    const GroupAnalysis g = AnalyseGroup(R4(), CalcType::Tension, BoltKind::HighStrength, {40, 15, -110});
    EXPECT_TRUE(g.mirrored);
    EXPECT_EQ(g.derivationLoads.M, 110.0);
    EXPECT_EQ(g.bolts[0].y, -175.0);
    EXPECT_NEAR(g.sumCentroidLine, 171500.0, 1e-9);
}

TEST(TensionAnalysis, OrdinaryBoltsRotationAxis) {
    const GroupAnalysis g =
        AnalyseGroup(Column({0, 100, 200, 300}), CalcType::Tension, BoltKind::Ordinary, {100, 40, 20});
    EXPECT_EQ(g.yMin, 0.0);
    EXPECT_EQ(g.eccentricity, 150.0);
    EXPECT_EQ(g.sumAxis, 140000.0);
    EXPECT_EQ(g.sumCentroidLine, 50000.0);
    EXPECT_EQ(g.shareV, 10.0);
    EXPECT_FALSE(g.bolts[0].aboutCentroidLine);
    EXPECT_TRUE(g.bolts[1].aboutCentroidLine);
    EXPECT_EQ(g.bolts[0].test, -35.0);
    EXPECT_EQ(g.bolts[3].distanceFromAxis, 300.0);
}

TEST(ShearAnalysis, SquareUnderVAndM) {
    // Four bolts at (±50, ±50), V 40, M 10: ∑ = 20000 mm², every moment
    // share 10e3·50/20000 = 25 kN, V/n = 10 kN: components 25 and 35.
    const std::vector<BoltPoint> bolts{{-50, 50}, {50, 50}, {-50, -50}, {50, -50}};
    const GroupAnalysis g = AnalyseGroup(bolts, CalcType::Shear, BoltKind::HighStrength, {0, 40, 10});
    ASSERT_EQ(g.refusal, AnalysisRefusal::None);
    EXPECT_EQ(g.sumPolar, 20000.0);
    for (const BoltAnalysis& b : g.bolts) {
        EXPECT_EQ(b.componentX, 25.0);
        EXPECT_EQ(b.componentY, 35.0);
        EXPECT_DOUBLE_EQ(b.forces.shear, std::sqrt(1850.0));
        EXPECT_EQ(b.forces.tension, 0.0);
    }
    EXPECT_EQ(g.namedBolt, 1);
}

TEST(ShearAnalysis, NegativeLoadsTakeTheirMagnitudes) {
    const std::vector<BoltPoint> bolts{{-50, 50}, {50, 50}, {-50, -50}, {50, -50}};
    const GroupAnalysis g = AnalyseGroup(bolts, CalcType::Shear, BoltKind::HighStrength, {0, -40, -10});
    EXPECT_TRUE(g.magnitudesTaken);
    EXPECT_DOUBLE_EQ(g.namedForce, std::sqrt(1850.0));
}

TEST(ShearAnalysis, OneBoltWithoutAMomentTakesNAndV) {
    const GroupAnalysis g =
        AnalyseGroup(std::vector<BoltPoint>{{10, 10}}, CalcType::Shear, BoltKind::HighStrength, {30, 40, 0});
    ASSERT_EQ(g.refusal, AnalysisRefusal::None);
    EXPECT_EQ(g.namedBolt, 1);
    EXPECT_EQ(g.namedForce, 50.0);
}

struct RefusalCase {
    const char* name;
    std::vector<BoltPoint> bolts;
    CalcType type;
    BoltKind kind;
    Loads loads;
    AnalysisRefusal refusal;
};

class AnalysisRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(AnalysisRefusals, NoForcesAndNoNamedBolt) {
    const RefusalCase& c = GetParam();
    const GroupAnalysis g = AnalyseGroup(c.bolts, c.type, c.kind, c.loads);
    EXPECT_EQ(g.refusal, c.refusal);
    EXPECT_EQ(g.namedBolt, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalysisRefusals,
                         testing::Values(RefusalCase{"OneBoltUnderAMoment",
                                                     {{10, 10}},
                                                     CalcType::Shear,
                                                     BoltKind::HighStrength,
                                                     {0, 0, 5},
                                                     AnalysisRefusal::ShearCoincident},
                                         RefusalCase{"OneRowHighStrength",
                                                     {{0, 50}, {100, 50}},
                                                     CalcType::Tension,
                                                     BoltKind::HighStrength,
                                                     {10, 0, 5},
                                                     AnalysisRefusal::TensionOneRow},
                                         RefusalCase{"OneRowOnTheAxis",
                                                     {{0, 0}, {100, 0}},
                                                     CalcType::Tension,
                                                     BoltKind::Ordinary,
                                                     {10, 0, 5},
                                                     AnalysisRefusal::TensionAxisRow}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo
