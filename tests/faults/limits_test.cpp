// Inputs at the limits a user can reach from the dialogs: a very long load
// text, coordinates of 1e300, a full table of bolts on one point or spread
// over a kilometre. Each must give a sound report or a clear refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/gbk.h"
#include "vemo/grid.h"
#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

constexpr const char* kHeader = "<font style='font-size:13px;color=Brown;'>青禾工坊(";
constexpr const char* kFooterEnd = "系列结构软件进行螺栓承载力计算</font>";

enum class Expect { Report, NotFinite, Coincident, OneRow, AxisRow };

struct LimitCase {
    const char* name;
    CalcType type;
    BoltKind kind;
    LoadTexts loads;
    std::function<void(BoltTable&)> bolts;
    Expect expect;
    const char* inReport;  // UTF-8 text the report must hold, if any
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

std::string Repeat(const std::string& unit, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// 10,000 characters of what a paste can bring: markup, Chinese, a tab.
const std::string kLongMixed = Repeat("一<&\t", 2500);
const std::string kLongMixedEscaped = Repeat("一&lt;&amp;&#9;", 2500);

void Place(BoltTable& t, std::initializer_list<BoltPoint> bolts) {
    t.Replace(std::span<const BoltPoint>(bolts.begin(), bolts.size()));
}

void HundredAt(BoltTable& t, BoltPoint p) {
    const std::vector<BoltPoint> same(kMaxBolts, p);
    t.Replace(same);
}

// A 10 x 10 grid as quick modeling makes it, 111111 mm apart: 0 .. 999999 mm.
void KilometreGrid(BoltTable& t) { ASSERT_FALSE(GenerateGrid(t, 10, 10, 111111, 111111)); }

const auto kThreeBolts = [](BoltTable& s) { Place(s, {{0, 0}, {100, 0}, {0, 200}}); };

const LimitCase kCases[] = {
    {"LongTextEscaped",
     CalcType::Shear,
     BoltKind::HighStrength,
     {kLongMixed, "50", "20"},
     kThreeBolts,
     Expect::Report,
     nullptr},
    {"LongTextNumberThenJunk",
     CalcType::Tension,
     BoltKind::Ordinary,
     {"100" + std::string(9997, 'x'), "", "20"},
     kThreeBolts,
     Expect::Report,
     "<br>N ＝ 100xxxxxxxxxx"},
    {"LongTextOfDigitsOverflows",
     CalcType::Shear,
     BoltKind::HighStrength,
     {std::string(10000, '9'), "", ""},
     kThreeBolts,
     Expect::NotFinite,
     nullptr},
    {"LongTextOfDigitsOverflowsTension",
     CalcType::Tension,
     BoltKind::HighStrength,
     {"", "", std::string(10000, '9')},
     kThreeBolts,
     Expect::NotFinite,
     nullptr},
    {"Coordinates1e300Shear",
     CalcType::Shear,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         Place(s, {{1e300, 0}, {-1e300, 0}, {0, 1e300}});
     },
     Expect::NotFinite,
     nullptr},
    {"Coordinates1e300TensionHighStrength",
     CalcType::Tension,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         Place(s, {{0, 1e300}, {0, -1e300}, {0, 0}});
     },
     Expect::NotFinite,
     nullptr},
    {"Coordinates1e300TensionOrdinary",
     CalcType::Tension,
     BoltKind::Ordinary,
     {"100", "50", "20"},
     [](BoltTable& s) {
         Place(s, {{0, 1e300}, {0, 0}});
     },
     Expect::NotFinite,
     nullptr},
    {"OneCoordinate1e300AmongSmallOnes",
     CalcType::Shear,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         Place(s, {{0, 0}, {100, 0}, {1e300, 200}});
     },
     Expect::NotFinite,
     nullptr},
    {"HundredAtOnePointShear",
     CalcType::Shear,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         HundredAt(s, {50, 80});
     },
     Expect::Coincident,
     nullptr},
    {"HundredAtOnePointHighStrength",
     CalcType::Tension,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         HundredAt(s, {50, 80});
     },
     Expect::OneRow,
     nullptr},
    // Ordinary bolts above y = 0 turn about the x axis, so they carry tension:
    // (20*1000 + 100*80) * 80 / (100 * 80^2) = 3.5 kN each.
    {"HundredAtOnePointOrdinaryAbove",
     CalcType::Tension,
     BoltKind::Ordinary,
     {"100", "50", "20"},
     [](BoltTable& s) {
         HundredAt(s, {50, 80});
     },
     Expect::Report,
     "1号螺栓，N<sub>max</sub>=3.500 kN"},
    {"HundredAtOnePointOrdinaryBelow",
     CalcType::Tension,
     BoltKind::Ordinary,
     {"100", "50", "20"},
     [](BoltTable& s) {
         HundredAt(s, {50, -80});
     },
     Expect::AxisRow,
     nullptr},
    {"HundredAtAnInexactPoint",
     CalcType::Shear,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     [](BoltTable& s) {
         HundredAt(s, {0.1, 0.7});
     },
     Expect::Coincident,
     nullptr},
    {"HundredOverAKilometreShear",
     CalcType::Shear,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     KilometreGrid,
     Expect::Report,
     "]／100.000＝499999.500 mm"},
    {"HundredOverAKilometreHighStrength",
     CalcType::Tension,
     BoltKind::HighStrength,
     {"100", "50", "20"},
     KilometreGrid,
     Expect::Report,
     "计算第100个螺栓:"},
    {"HundredOverAKilometreOrdinary",
     CalcType::Tension,
     BoltKind::Ordinary,
     {"100", "50", "20"},
     KilometreGrid,
     Expect::Report,
     "计算第100个螺栓:"},
};

class InputLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(InputLimit, GivesASoundReportOrAClearRefusal) {
    const LimitCase& c = GetParam();
    CalcCase calcCase;
    calcCase.type = c.type;
    calcCase.kind = c.kind;
    c.bolts(calcCase.bolts);
    calcCase.loads = c.loads;

    const CalcOutcome outcome = Calculate(calcCase);

    switch (c.expect) {
        case Expect::Report: {
            ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
            const std::string report = DecodeGbk(outcome.report);
            EXPECT_EQ(report.find_first_of("\r\n"), std::string::npos);
            EXPECT_EQ(report.rfind(kHeader, 0), 0u);
            EXPECT_EQ(report.size() - report.rfind(kFooterEnd), std::string(kFooterEnd).size());
            EXPECT_EQ(report.find("\xEF\xBF\xBD"), std::string::npos) << "not valid GBK";
            // A force that is not a number would print as -0.000.
            EXPECT_EQ(report.find("-0.000 kN"), std::string::npos);
            if (c.loads.n == kLongMixed) {
                EXPECT_NE(report.find("N ＝ " + kLongMixedEscaped + " kN"), std::string::npos);
            }
            if (c.inReport) {
                EXPECT_NE(report.find(c.inReport), std::string::npos) << c.inReport;
            }
            return;
        }
        case Expect::NotFinite:
            ASSERT_EQ(outcome.status, CalcOutcome::Status::Refused);
            // A bolt's block or another part of the calculation, named.
            EXPECT_TRUE(outcome.message.ends_with(kMsgValueNotFiniteTail)) << outcome.message;
            EXPECT_GT(outcome.message.size(), std::string_view(kMsgValueNotFiniteTail).size());
            break;
        case Expect::Coincident:
            ASSERT_EQ(outcome.status, CalcOutcome::Status::Refused);
            EXPECT_EQ(outcome.message, kMsgShearCoincident);
            break;
        case Expect::OneRow:
            ASSERT_EQ(outcome.status, CalcOutcome::Status::Refused);
            EXPECT_EQ(outcome.message, kMsgTensionOneRow);
            break;
        case Expect::AxisRow:
            ASSERT_EQ(outcome.status, CalcOutcome::Status::Refused);
            EXPECT_EQ(outcome.message, kMsgTensionAxisRow);
            break;
    }
    EXPECT_TRUE(outcome.report.empty());
}

INSTANTIATE_TEST_SUITE_P(Limits, InputLimit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The largest shear force of a kilometre-wide group, worked out here in
// extended precision from the textbook formula, is the one the report names.
TEST(InputLimitKilometre, NamesTheLargestShearForce) {
    CalcCase calcCase;
    KilometreGrid(calcCase.bolts);
    calcCase.loads = {"100", "50", "20"};
    const CalcOutcome outcome = Calculate(calcCase);
    const BoltTable& bolts = calcCase.bolts;
    const int n = bolts.size();
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;

    long double xc = 0, yc = 0;
    for (int i = 0; i < n; ++i) xc += bolts[i].x, yc += bolts[i].y;
    xc /= n, yc /= n;
    long double polar = 0;
    for (int i = 0; i < n; ++i) {
        polar += (bolts[i].x - xc) * (bolts[i].x - xc) + (bolts[i].y - yc) * (bolts[i].y - yc);
    }
    long double largest = 0;
    for (int i = 0; i < n; ++i) {
        const long double fx = 100.0L / 100 + 20e3L * std::fabs(bolts[i].y - yc) / polar;
        const long double fy = 50.0L / 100 + 20e3L * std::fabs(bolts[i].x - xc) / polar;
        largest = std::max(largest, std::sqrt(fx * fx + fy * fy));
    }
    const std::string report = DecodeGbk(outcome.report);
    const std::string marker = "号螺栓，N<sub>max</sub>=";
    const std::size_t at = report.rfind(marker);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(ParseNumber(report.substr(at + marker.size())), static_cast<double>(largest), 0.0011);
    // The corner bolts carry the most; the first of them in table order is bolt 1.
    EXPECT_NE(report.find("受剪力最大的螺栓为1号螺栓"), std::string::npos);
}

}  // namespace
}  // namespace vemo
