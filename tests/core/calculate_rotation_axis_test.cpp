// The rotation axis of ordinary bolts in tension: where it lies, the note
// that says how far below the bolts the line y = 0 is when it is taken, and
// the summary's "rotationAxis".

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "vemo/case_summary.h"
#include "report_test_support.h"

namespace vemo {
namespace {

using testing_support::ReportOf;
using testing_support::RunCase;

struct AxisCase {
    const char* name;
    std::vector<BoltPoint> bolts;
    BoltKind kind;
    LoadTexts loads;
    // The distance the note gives, as written; nullptr when there is no note.
    const char* noteDistance;
    // The axis in the case's own coordinates; nullopt where there is none.
    std::optional<double> axis;
    // How the summary writes it; nullptr when the summary has no such member.
    const char* summaryMember;
};

// Two columns 100 apart, one bolt a row at each y.
std::vector<BoltPoint> Rows(std::initializer_list<double> ys) {
    std::vector<BoltPoint> bolts;
    for (double y : ys) {
        bolts.push_back({-50.0, y});
        bolts.push_back({50.0, y});
    }
    return bolts;
}

std::string Note(const char* distance) {
    return std::string("<br>注：转动轴取 y＝0（受压区），在最下排螺栓以下 ") + distance +
           " mm；y＝0 应为受压翼缘中心或端板受压边，否则请平移坐标。";
}

class RotationAxisTable : public testing::TestWithParam<AxisCase> {};

TEST_P(RotationAxisTable, NoteAndSummaryFollowTheAxis) {
    const AxisCase& c = GetParam();
    CalcCase calcCase;
    calcCase.bolts.Replace(c.bolts);
    calcCase.type = CalcType::Tension;
    calcCase.kind = c.kind;

    const std::string report = ReportOf(calcCase, c.loads);
    const std::string noteOpening = "<br>注：转动轴取 y＝0";
    if (c.noteDistance) {
        // Right after the axis line, before the eccentricity.
        EXPECT_NE(report.find("<br>y<sub>min</sub> ＝ 0.000" + Note(c.noteDistance) + "<br>e ＝ "), std::string::npos)
            << report;
        EXPECT_EQ(report.find(noteOpening), report.rfind(noteOpening)) << "the note is written once";
    } else {
        EXPECT_EQ(report.find(noteOpening), std::string::npos) << report;
    }

    calcCase.loads = c.loads;
    const CalcOutcome outcome = Calculate(calcCase);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.rotationAxis, c.axis);
    const std::string summary = CaseSummaryJson(calcCase, outcome);
    if (c.summaryMember) {
        EXPECT_NE(summary.find(c.summaryMember), std::string::npos) << summary;
    } else {
        EXPECT_EQ(summary.find("rotationAxis"), std::string::npos) << summary;
    }
}

const LoadTexts kLoads{"100", "40", "20"};
const LoadTexts kNegativeMoment{"100", "40", "-20"};
const LoadTexts kTextbookLoads{"250", "0", "25"};

INSTANTIATE_TEST_SUITE_P(Cases, RotationAxisTable,
                         testing::Values(
                             // The lowest row on y = 0: the axis is that row, nothing to say.
                             AxisCase{"AxisAtTheLowestBolt", Rows({0, 100, 200, 300}), BoltKind::Ordinary, kLoads,
                                      nullptr, 0.0, "\"rotationAxis\":0.0"},
                             // Every row above y = 0: the axis stays at 0, 50 mm below the lowest row.
                             AxisCase{"AxisBelowEveryBolt", Rows({50, 150, 250, 350}), BoltKind::Ordinary, kLoads,
                                      "50.000", 0.0, "\"rotationAxis\":0.0"},
                             // The end plate of six rows 70 apart about the origin: the lowest row.
                             AxisCase{"TextbookGroup", Rows({175, 105, 35, -35, -105, -175}), BoltKind::Ordinary,
                                      kTextbookLoads, nullptr, -175.0, "\"rotationAxis\":-175.0"},
                             // The same plate moved up 500 mm, as pasted from a drawing: 325 mm below.
                             AxisCase{"TextbookGroupMovedUp", Rows({675, 605, 535, 465, 395, 325}), BoltKind::Ordinary,
                                      kTextbookLoads, "325.000", 0.0, "\"rotationAxis\":0.0"},
                             // The distance is written as every number is: three decimals, truncated.
                             AxisCase{"FractionalDistance", Rows({12.3456, 112.3456}), BoltKind::Ordinary, kLoads,
                                      "12.345", 0.0, "\"rotationAxis\":0.0"},
                             // Every row below y = 0: the lowest row.
                             AxisCase{"EveryBoltBelowTheOrigin", Rows({-50, -150, -250}), BoltKind::Ordinary, kLoads,
                                      nullptr, -250.0, "\"rotationAxis\":-250.0"},
                             // A negative moment turns the group upside down: rows at -50 … -250
                             // become 50 … 250, the axis y = 0 lies 50 below them, and as given it
                             // is still the line y = 0.
                             AxisCase{"NegativeMomentRowsBelowTheOrigin", Rows({-50, -150, -250}), BoltKind::Ordinary,
                                      kNegativeMoment, "50.000", 0.0, "\"rotationAxis\":0.0"},
                             // Turned upside down, rows 0 … 300 become 0 … -300: the axis is the
                             // row at -300, which is the top row, y = 300, as given.
                             AxisCase{"NegativeMomentRowsAboveTheOrigin", Rows({0, 100, 200, 300}), BoltKind::Ordinary,
                                      kNegativeMoment, nullptr, 300.0, "\"rotationAxis\":300.0"},
                             // High-strength bolts turn about the centroid line: no axis at all.
                             AxisCase{"HighStrengthBolts", Rows({50, 150, 250, 350}), BoltKind::HighStrength, kLoads,
                                      nullptr, std::nullopt, nullptr}),
                         [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

TEST(RotationAxis, ShearTypeHasNone) {
    CalcCase calcCase;
    calcCase.bolts.Replace(Rows({50, 150}));
    calcCase.kind = BoltKind::Ordinary;
    const CalcOutcome outcome = RunCase(calcCase, kLoads);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.rotationAxis, std::nullopt);
    calcCase.loads = kLoads;
    EXPECT_EQ(CaseSummaryJson(calcCase, outcome).find("rotationAxis"), std::string::npos);
}

// With a combination table the summary's axis is the governing row's: a
// negative moment governs here, so the axis is the top row.
TEST(RotationAxis, CombinationsGiveTheGoverningRowsAxis) {
    CalcCase calcCase;
    calcCase.bolts.Replace(Rows({0, 100, 200, 300}));
    calcCase.type = CalcType::Tension;
    calcCase.kind = BoltKind::Ordinary;
    calcCase.combinations = {LoadCombination{"", Situation::Persistent, {"100", "40", "10"}},
                             LoadCombination{"", Situation::Persistent, {"100", "40", "-30"}}};
    const CalcOutcome outcome = Calculate(calcCase);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.governingRow, 2);
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(outcome.rows[0].rotationAxis, 0.0);
    EXPECT_EQ(outcome.rows[1].rotationAxis, 300.0);
    EXPECT_EQ(outcome.rotationAxis, 300.0);
    EXPECT_NE(CaseSummaryJson(calcCase, outcome).find("\"rotationAxis\":300.0"), std::string::npos);
}

}  // namespace
}  // namespace vemo
