/*
 * Tests how Calculate handles a table of load combinations. It computes each filled row on its own
 * and picks a governing row, by utilisation when a capacity check is set and by bolt force
 * otherwise. It then writes a GBK report that opens with the governing row's verdict and
 * derivation, followed by a summary of every row. The cases cover the fifteen-row worked table T1,
 * a single filled row that must match the plain-field report, refusals that stop with a message
 * and no report, the row-count limit, full-width digits, and the γ0 and seismic factors applied
 * row by row. Row and T1Case build the inputs from the shared R4 layout and FrictionM20
 * capacities.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared_worked_cases.h"
#include "vemo/calculation.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

using testing_support::FrictionM20;
using testing_support::R4;

// Loads stay as text so that the calculation parses them itself, which lets the refusal cases pass
// malformed or overflowing values; rows default to the persistent situation.
LoadCombination Row(const char* name, const char* n, const char* v, const char* m,
                    Situation situation = Situation::Persistent) {
    return {name, situation, {n, v, m}};
}

// T1: the generator's 15 rows, given as rows; the largest tension (bolt)
// and the utilisation of each as the shared document gives them.
struct T1Row {
    // The input row.
    LoadCombination row;
    // Expected largest bolt force of the row, formatted with FormatFixed3.
    const char* maxForce;
    // 1-based number of the bolt carrying that force.
    int bolt;
    // Expected utilisation of the row, formatted with FormatFixed3.
    const char* utilisation;
};

// Order matters because outcome rows are numbered by position. Row 12 (1.0D+1.5W1) has both the
// largest force, 115.578, and the largest utilisation, 0.951, so it governs under either rule.
const std::vector<T1Row> kT1 = {
    {Row("1.3D", "-26.000", "39.000", "52.000"), "50.894", 1, "0.462"},
    {Row("1.3D+1.5L", "-38.000", "57.000", "76.000"), "74.384", 1, "0.675"},
    {Row("1.3D+1.5L+0.9W1", "-2.000", "48.000", "-14.000"), "14.119", 1, "0.177"},
    {Row("1.3D+1.5L+0.9W2", "-43.400", "60.600", "86.800"), "84.954", 1, "0.765"},
    {Row("1.3D+1.5W1", "34.000", "24.000", "-98.000"), "102.833", 1, "0.861"},
    {Row("1.3D+1.5W1+1.05L", "25.600", "36.600", "-81.200"), "84.990", 1, "0.733"},
    {Row("1.3D+1.5W2", "-35.000", "45.000", "70.000"), "68.511", 1, "0.612"},
    {Row("1.3D+1.5W2+1.05L", "-43.400", "57.600", "86.800"), "84.954", 1, "0.761"},
    {Row("1.0D+1.5L", "-32.000", "48.000", "64.000"), "62.639", 1, "0.568"},
    {Row("1.0D+1.5L+0.9W1", "4.000", "39.000", "-26.000"), "26.863", 1, "0.268"},
    {Row("1.0D+1.5L+0.9W2", "-37.400", "51.600", "74.800"), "73.209", 1, "0.658"},
    {Row("1.0D+1.5W1", "40.000", "15.000", "-110.000"), "115.578", 1, "0.951"},
    {Row("1.0D+1.5W1+1.05L", "31.600", "27.600", "-93.200"), "97.735", 1, "0.824"},
    {Row("1.0D+1.5W2", "-29.000", "36.000", "58.000"), "56.767", 1, "0.505"},
    {Row("1.0D+1.5W2+1.05L", "-37.400", "48.600", "74.800"), "73.209", 1, "0.654"},
};

// A tension run with high-strength bolts on R4. Passing false leaves check unset, so the run has
// no capacities and no utilisation.
CalcCase T1Case(bool check) {
    CalcCase c;
    c.bolts = R4();
    c.type = CalcType::Tension;
    c.kind = BoltKind::HighStrength;
    for (const T1Row& row : kT1) c.combinations.push_back(row.row);
    if (check) c.check = FrictionM20();
    return c;
}

TEST(Combinations, T1EveryRowAndRow12Governs) {
    const CalcOutcome outcome = Calculate(T1Case(true));
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    ASSERT_EQ(outcome.rows.size(), kT1.size());
    for (std::size_t i = 0; i < kT1.size(); ++i) {
        const RowOutcome& row = outcome.rows[i];
        // Row numbers are the 1-based positions in the input table.
        EXPECT_EQ(row.row, static_cast<int>(i) + 1);
        EXPECT_EQ(FormatFixed3(row.maxForce), kT1[i].maxForce) << "row " << i + 1;
        EXPECT_EQ(row.governingBolt, kT1[i].bolt) << "row " << i + 1;
        ASSERT_TRUE(row.check.has_value());
        EXPECT_EQ(FormatFixed3(row.check->utilisation), kT1[i].utilisation) << "row " << i + 1;
    }
    EXPECT_EQ(outcome.governingRow, 12);
    EXPECT_EQ(outcome.governingRowByForce, 12);
    EXPECT_EQ(FormatFixed3(outcome.maxForce), "115.578");
    ASSERT_TRUE(outcome.check.has_value());
    // The outcome keeps the value that FormatFixed3 shows as 0.951, while the report rounds
    // 0.95199 up to 0.952.
    EXPECT_EQ(FormatFixed3(outcome.check->utilisation), "0.951");
    EXPECT_TRUE(outcome.check->passes);

    // The report is held as GBK bytes; decoding it lets the test search for the Chinese text.
    const std::string report = DecodeGbk(outcome.report);
    // The body opens with the governing row's result: N_v = 15/12 = 1.250,
    // u = 1.250/62.775 + 115.578/124 = 0.95199, rounded up 0.952, in the
    // summary's table as in the line.
    const std::size_t conclusion = report.find(
        "螺栓群连接计算书</font></strong><p><strong><font style='color=green;"
        "font-size:16px;'>验算结论：控制组合第12组 1.0D+1.5W1，1号螺栓利用率最大：N<sub>v</sub>＝1.250 kN，"
        "N<sub>t</sub>＝115.578 kN，利用率0.952 ≤ 1，满足要求</font></strong><p>螺栓布置简图");
    ASSERT_NE(conclusion, std::string::npos) << report;
    // The sketch, then the summary of every row.
    const std::size_t sketchEnd = report.find("\">", conclusion);
    const std::string summary = "\"><p>螺栓群受力如下:<br>共15组";
    EXPECT_EQ(report.substr(sketchEnd, summary.size()), summary);
    // Row 12's line in the summary table: force, governing bolt, criterion with γ0 = 1.000, and
    // the rounded-up utilisation.
    EXPECT_NE(report.find("<td>115.578</td><td>1</td><td>γ<sub>0</sub>S ≤ R，γ<sub>0</sub>＝1.000</td><td>0.952</td>"),
              std::string::npos);
    EXPECT_NE(report.find("荷载组合汇总"), std::string::npos);
    EXPECT_NE(report.find("控制组合：第12组 1.0D+1.5W1"), std::string::npos);
    // This line is absent because the governing row by utilisation and the governing row by force
    // are the same row here.
    EXPECT_EQ(report.find("螺栓内力最大的组合"), std::string::npos);
    EXPECT_NE(report.find("全部15组荷载组合均满足要求"), std::string::npos);
    // The governing row's derivation, with its negative moment's note, and only its.
    EXPECT_NE(report.find("<p>螺栓群受力如下:<br>N ＝ 40.000 kN ; V ＝ 15.000 kN ; M ＝ -110.000 kN*m"),
              std::string::npos);
    EXPECT_NE(report.find("注：M 为负值"), std::string::npos);
    // Row 1's echo is missing: without allRows only the governing row's derivation is written.
    EXPECT_EQ(report.find("N ＝ -26.000 kN ; V"), std::string::npos);
}

// With allRows set, every row's derivation is written, each starting with an echo of that row's
// loads.
TEST(Combinations, EveryRowsDerivationWithAllRows) {
    CalcCase c = T1Case(true);
    c.allRows = true;
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    const std::string report = DecodeGbk(outcome.report);
    for (const T1Row& row : kT1) {
        // The echo is built from the row's raw text, which in kT1 already has three decimals.
        const std::string echo = std::string("N ＝ ") + row.row.loads.n + " kN ; V ＝ " + row.row.loads.v;
        EXPECT_NE(report.find(echo), std::string::npos) << echo;
    }
}

// A table holding one filled row between empty ones must give a byte-identical report to the same
// loads typed in the plain fields, with and without the check. So the row's name changes nothing
// in the report, and empty rows are skipped. Only the numbering differs: the table keeps the row's
// position 2, while the plain fields count as row 1.
TEST(Combinations, OneRowGivesTodaysReport) {
    for (bool check : {false, true}) {
        CalcCase fields;
        fields.bolts = R4();
        fields.type = CalcType::Tension;
        fields.loads = {"40", "15", "-110"};
        if (check) fields.check = FrictionM20();
        CalcCase table = fields;
        table.loads = {};
        table.combinations = {Row("", "", "", ""), Row("风", "40", "15", "-110"), Row("", "", "", "")};
        const CalcOutcome a = Calculate(fields);
        const CalcOutcome b = Calculate(table);
        ASSERT_EQ(a.status, CalcOutcome::Status::Done);
        ASSERT_EQ(b.status, CalcOutcome::Status::Done) << b.message;
        EXPECT_EQ(a.report, b.report);
        EXPECT_EQ(b.governingRow, 2);
        EXPECT_EQ(a.governingRow, 1);
    }
}

// name becomes the test's suffix; message must match the outcome's message exactly.
struct RefusalCase {
    const char* name;
    std::vector<LoadCombination> rows;
    std::string message;
};

class CombinationRefusals : public testing::TestWithParam<RefusalCase> {};

// A refused run sets the status to Stopped and leaves both the report and the rows empty.
TEST_P(CombinationRefusals, NoReport) {
    CalcCase c;
    c.bolts = R4();
    c.combinations = GetParam().rows;
    const CalcOutcome outcome = Calculate(c);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(outcome.message, GetParam().message);
    EXPECT_TRUE(outcome.report.empty());
    EXPECT_TRUE(outcome.rows.empty());
}

// count copies of one valid row, used to probe the row limit.
std::vector<LoadCombination> ManyRows(int count) {
    return std::vector<LoadCombination>(static_cast<std::size_t>(count), Row("", "1", "2", "3"));
}

// Messages give the 1-based row and the component letter, then the raw offending text between the
// head and tail parts. "1e999" overflows a double, so it is refused as not finite rather than as
// not a number. A table of only empty rows asks for loads, as empty fields would. One row over
// kMaxCombinations is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationRefusals,
    testing::Values(RefusalCase{"NotANumber",
                                {Row("", "1", "2", "3"), Row("", "4", "12a", "6")},
                                std::string("第2组荷载组合的V") + kMsgCombinationNotNumber + "12a" +
                                    kMsgCombinationNotNumberTail},
                    RefusalCase{"BeyondTheRange",
                                {Row("", "1e999", "2", "3")},
                                std::string("第1组荷载组合的N") + kMsgCombinationNotFinite + "1e999" +
                                    kMsgCombinationNotFiniteTail},
                    RefusalCase{"OnlyEmptyRows", {Row("a", "", "", ""), Row("b", "", "", "")}, kMsgEnterLoads},
                    RefusalCase{"TooManyRows", ManyRows(kMaxCombinations + 1), kMsgTooManyCombinations}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Exactly kMaxCombinations rows is the largest accepted table, and every row gets an outcome.
TEST(Combinations, TwoHundredRowsAreTaken) {
    CalcCase c;
    c.bolts = R4();
    c.combinations = ManyRows(kMaxCombinations);
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.rows.size(), static_cast<std::size_t>(kMaxCombinations));
}

// Full-width "１００" parses as 100, and empty V and M do not stop the run. Without a check, row 1
// governs by force (100 against 50).
TEST(Combinations, FullWidthDigitsAreReadAsInTheFields) {
    CalcCase c;
    c.bolts = R4();
    c.combinations = {Row("", "１００", "", ""), Row("", "50", "", "")};
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.rows[0].values.N, 100.0);
    EXPECT_EQ(outcome.governingRow, 1);
}

// Governing rows on a square of four bolts in shear, friction type: a bolt's
// utilisation is its resultant over N_v^b, so each row's is factor × V/4/62.775.
struct GoverningCase {
    // Expected governing rows, by utilisation and by bolt force.
    const char* name;
    std::vector<LoadCombination> rows;
    Gamma0 gamma0;
    bool check;
    int governingRow;
    // This is the value checked against governingRowByForce.
    int governingRowByForce;
};

class GoverningRow : public testing::TestWithParam<GoverningCase> {};

TEST_P(GoverningRow, ByUtilisationWithTheCheckElseByForce) {
    const GoverningCase& g = GetParam();
    CalcCase c;
    // A 100 mm square of four bolts centred on the origin, so each bolt takes a quarter of V.
    for (BoltPoint p : {BoltPoint{-50, 50}, BoltPoint{50, 50}, BoltPoint{-50, -50}, BoltPoint{50, -50}}) c.bolts.Add(p);
    c.combinations = g.rows;
    c.gamma0 = g.gamma0;
    if (g.check) c.check = FrictionM20();
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.governingRow, g.governingRow);
    EXPECT_EQ(outcome.governingRowByForce, g.governingRowByForce);
    const std::string report = DecodeGbk(outcome.report);
    // The summary names the governing row by utilisation, or by force when there is no check.
    EXPECT_NE(report.find("控制组合：第" + std::to_string(g.governingRow) + "组"), std::string::npos);
    // The line naming the row with the largest bolt force appears only when the two governing rows
    // differ.
    EXPECT_EQ(report.find("螺栓内力最大的组合：") != std::string::npos, g.governingRow != g.governingRowByForce);
}

// Ties keep the earlier row under both rules. Seismic rows take γRE = 0.75 and vertical-seismic
// rows 1.0, while γ0 scales only persistent rows, so the two governing choices can part.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoverningRow,
    testing::Values(
        GoverningCase{
            "TiesGoToTheFirstByForce", {Row("", "", "40", ""), Row("", "", "40", "")}, Gamma0::G1_0, false, 1, 1},
        GoverningCase{
            "TiesGoToTheFirstByUtilisation", {Row("", "", "40", ""), Row("", "", "40", "")}, Gamma0::G1_0, true, 1, 1},
        // 100 against 0.75 × 110 = 82.5: the seismic row carries more and governs less.
        GoverningCase{"SeismicRowCarriesMore",
                      {Row("", "", "100", ""), Row("", "", "110", "", Situation::Seismic)},
                      Gamma0::G1_0,
                      true,
                      1,
                      2},
        GoverningCase{"WithoutTheCheckByForce",
                      {Row("", "", "100", ""), Row("", "", "110", "", Situation::Seismic)},
                      Gamma0::G1_0,
                      false,
                      2,
                      2},
        // 0.9 × 100 = 90 against 1.0 × 95 under vertical seismic action alone.
        GoverningCase{"Gamma0OnTheNonSeismicRowOnly",
                      {Row("", "", "100", ""), Row("", "", "95", "", Situation::VerticalSeismic)},
                      Gamma0::G0_9,
                      true,
                      2,
                      1},
        // 1.1 × 100 = 110 against 0.75 × 140 = 105.
        GoverningCase{"Gamma0RaisesTheNonSeismicRow",
                      {Row("", "", "100", ""), Row("", "", "140", "", Situation::Seismic)},
                      Gamma0::G1_1,
                      true,
                      1,
                      2}),
    [](const testing::TestParamInfo<GoverningCase>& info) { return std::string(info.param.name); });

// Each row's utilisation is γ0·u (non-seismic) or γRE·u (seismic), u that of
// its own forces against R.
struct FactorCase {
    const char* name;
    Situation situation;
    Gamma0 gamma0;
    // Expected multiplier on the row's utilisation computed as a persistent row with γ0 = 1.0.
    double factor;
};

class RowFactor : public testing::TestWithParam<FactorCase> {};

// Three runs on the same loads. own is the row under its situation with γ0 = 1.0. unfactored is
// the same row as persistent with γ0 = 1.0. The last run uses its situation with the case's γ0.
// The last run must equal factor × unfactored, and for seismic rows it must equal own, because γ0
// does not touch them.
TEST_P(RowFactor, UtilisationIsTheFactorTimesTheRowsOwn) {
    const FactorCase& f = GetParam();
    CalcCase c;
    c.bolts = R4();
    c.type = CalcType::Tension;
    c.check = FrictionM20();
    c.combinations = {Row("", "40", "15", "-110"), Row("", "40", "15", "-110", f.situation)};
    c.gamma0 = Gamma0::G1_0;
    const double own = Calculate(c).rows[1].check->utilisation;
    c.combinations[1].situation = Situation::Persistent;
    const double unfactored = Calculate(c).rows[1].check->utilisation;
    c.combinations[1].situation = f.situation;
    c.gamma0 = f.gamma0;
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    // A tolerance is used because the factor may be applied at a different point in the
    // computation than this product.
    EXPECT_NEAR(outcome.rows[1].check->utilisation, f.factor * unfactored, 1e-12);
    if (f.situation != Situation::Persistent) {
        // Exact equality: raising γ0 from 1.0 to 1.1 leaves a seismic row's utilisation
        // bit-for-bit unchanged.
        EXPECT_EQ(outcome.rows[1].check->utilisation, own);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RowFactor,
                         testing::Values(FactorCase{"Gamma0Of1_1", Situation::Persistent, Gamma0::G1_1, 1.1},
                                         FactorCase{"Gamma0Of0_9", Situation::Persistent, Gamma0::G0_9, 0.9},
                                         FactorCase{"SeismicIgnoresGamma0", Situation::Seismic, Gamma0::G1_1, 0.75},
                                         FactorCase{"VerticalSeismic", Situation::VerticalSeismic, Gamma0::G1_1, 1.0}),
                         [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

// A seismic row's capacity lines divide by γRE = 0.75: 62.775/0.75 = 83.700 and 124/0.75 =
// 165.333.
TEST(Combinations, SeismicRowsCapacityLine) {
    CalcCase c = T1Case(true);
    // Row G's loads are small, so the seismic row governs and its derivation is the one written.
    c.combinations = {Row("E", "40", "15", "-110", Situation::Seismic), Row("G", "1", "1", "1")};
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.governingRow, 1);
    const std::string report = DecodeGbk(outcome.report);
    EXPECT_NE(report.find("N<sub>v</sub><sup>b</sup>/γ<sub>RE</sub> ＝ 62.775/0.750 ＝ 83.700 kN"), std::string::npos);
    EXPECT_NE(report.find("N<sub>t</sub><sup>b</sup>/γ<sub>RE</sub> ＝ 124.000/0.750 ＝ 165.333 kN"),
              std::string::npos);
}

// Row 16, with N = 200, fails while rows 1–15 pass, so the overall check fails and the report
// lists the single failing row by number.
TEST(Combinations, TheVerdictPassesOnlyWhenEveryRowPasses) {
    CalcCase c = T1Case(true);
    c.combinations.push_back(Row("过大", "200", "15", "-110"));
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.governingRow, 16);
    EXPECT_FALSE(outcome.check->passes);
    EXPECT_NE(DecodeGbk(outcome.report).find("不满足要求的荷载组合（1组）：第16组"), std::string::npos);
}

// γ0 = 1.1 / 1.0 / 0.9 for safety grades 一 / 二 / 三: each choice's text
// gives the value the run takes with the grade it stands for.
TEST(Combinations, Gamma0ChoicesNameTheirSafetyGrades) {
    const struct {
        Gamma0 gamma0;
        double value;
        const char* text;
    } grades[] = {
        {Gamma0::G1_1, 1.1, "1.1（安全等级一级）"},
        {Gamma0::G1_0, 1.0, "1.0（安全等级二级）"},
        {Gamma0::G0_9, 0.9, "0.9（安全等级三级）"},
    };
    for (const auto& grade : grades) {
        EXPECT_EQ(Gamma0Value(grade.gamma0), grade.value) << grade.text;
        EXPECT_STREQ(Gamma0Text(grade.gamma0), grade.text);
        // rfind with position 0 tests a prefix: each grade's key must start its display text.
        EXPECT_EQ(std::string(Gamma0Text(grade.gamma0)).rfind(Gamma0Key(grade.gamma0), 0), 0u) << grade.text;
    }
}

}  // namespace
}  // namespace vemo
