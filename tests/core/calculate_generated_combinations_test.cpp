/*
 * Checks that a run whose combination table is generated from typed load cases gives the expected
 * rows, governing row and report text. Each test builds or loads a CalcCase, passes it to
 * Calculate and inspects the CalcOutcome's rows, governing indices and decoded report. The shared
 * T1 case from the test support is run unchanged, with one field spoiled, and with a stale table
 * attached. When load cases are present, the generated rows replace any typed combination table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared_worked_cases.h"
#include "vemo/calculation.h"
#include "vemo/gbk.h"
#include "vemo/load_cases.h"

// A run whose combination table is generated from load cases: the rows, the
// governing one and the report's load-case parts.

namespace vemo {
namespace {

using testing_support::R4;
using testing_support::T1FromLoadCases;

// Builds one load case from its name, action, group and three load texts; the group defaults to
// empty.
LoadCase Case(const char* name, LoadAction action, LoadTexts loads, const char* group = "") {
    LoadCase c;
    c.name = name;
    c.action = action;
    c.group = group;
    c.loads = std::move(loads);
    return c;
}

// Report bytes are GBK, so they are decoded before being compared with the UTF-8 literals below.
std::string Utf8Report(const CalcOutcome& outcome) { return DecodeGbk(outcome.report); }

struct ExpectedRow {
    const char* name;
    double n, v, m;
    double utilisation;  // as the shared document prints it, to three decimals
};

// The shared document's table for T1.
const std::vector<ExpectedRow> kT1Rows = {
    {"1.3D", -26, 39, 52, 0.462},
    {"1.3D+1.5L", -38, 57, 76, 0.675},
    {"1.3D+1.5L+0.9W1", -2, 48, -14, 0.177},
    {"1.3D+1.5L+0.9W2", -43.4, 60.6, 86.8, 0.765},
    {"1.3D+1.5W1", 34, 24, -98, 0.861},
    {"1.3D+1.5W1+1.05L", 25.6, 36.6, -81.2, 0.733},
    {"1.3D+1.5W2", -35, 45, 70, 0.612},
    {"1.3D+1.5W2+1.05L", -43.4, 57.6, 86.8, 0.761},
    {"1.0D+1.5L", -32, 48, 64, 0.568},
    {"1.0D+1.5L+0.9W1", 4, 39, -26, 0.268},
    {"1.0D+1.5L+0.9W2", -37.4, 51.6, 74.8, 0.658},
    {"1.0D+1.5W1", 40, 15, -110, 0.951},
    {"1.0D+1.5W1+1.05L", 31.6, 27.6, -93.2, 0.824},
    {"1.0D+1.5W2", -29, 36, 58, 0.505},
    {"1.0D+1.5W2+1.05L", -37.4, 48.6, 74.8, 0.654},
};

// Row numbers are 1-based, and every generated row here is persistent; row 12, 1.0D+1.5W1, has the
// highest utilisation, 0.951.
TEST(GeneratedCombinations, T1GivesItsFifteenRowsAndRow12Governs) {
    const CalcOutcome outcome = Calculate(T1FromLoadCases());
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    ASSERT_EQ(outcome.rows.size(), kT1Rows.size());
    for (std::size_t i = 0; i < kT1Rows.size(); ++i) {
        const ExpectedRow& want = kT1Rows[i];
        const RowOutcome& row = outcome.rows[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(row.row, static_cast<int>(i) + 1);
        EXPECT_EQ(row.name, want.name);
        EXPECT_EQ(row.situation, Situation::Persistent);
        // Exact sums turned into doubles once: the nearest double of each.
        EXPECT_EQ(row.values.N, want.n);
        EXPECT_EQ(row.values.V, want.v);
        EXPECT_EQ(row.values.M, want.m);
        ASSERT_TRUE(row.check);
        // The tolerance of 0.001 matches the three decimals the expected table was printed with.
        EXPECT_NEAR(row.check->utilisation, want.utilisation, 0.001);
    }
    EXPECT_EQ(outcome.governingRow, 12);
    EXPECT_EQ(outcome.governingRowByForce, 12);
    // 40 and 110 in the force are row 12's N and the magnitude of its M.
    EXPECT_EQ(outcome.governingBolt, 1);
    // 40/12 + 110·1000·175/171500
    EXPECT_NEAR(outcome.maxForce, 40.0 / 12 + 110000.0 * 175 / 171500, 1e-9);
}

TEST(GeneratedCombinations, ReportShowsTheCasesFactorsAndTheGoverningRowWorkedOut) {
    const std::string report = Utf8Report(Calculate(T1FromLoadCases()));
    const std::vector<const char*> inOrder = {
        "荷载工况（标准值，N以拉为正）：",
        "<br>W1（风，互斥组W，ψ<sub>c</sub>＝0.6）：N ＝ 40 kN ; V ＝ -10 kN ; M ＝ -100 kN*m",
        "共15组，组合值精确计算",
        "γ<sub>L</sub>＝1.0（设计工作年限50年",
        "荷载组合汇总",
        "控制组合：第12组 1.0D+1.5W1",
        "<br>N ＝ 1.0×(-20.000)＋1.5×40.000 ＝ 40.000 kN",
        "<br>V ＝ 1.0×30.000＋1.5×(-10.000) ＝ 15.000 kN",
        "<br>M ＝ 1.0×40.000＋1.5×(-100.000) ＝ -110.000 kN*m",
        "螺栓群受力如下",
    };
    // Each search starts at the previous match, so the texts must appear in the listed order; a
    // miss reports the text and where the search began.
    std::size_t last = 0;
    for (const char* text : inOrder) {
        const std::size_t found = report.find(text, last);
        ASSERT_NE(found, std::string::npos) << text << " after " << last;
        last = found;
    }
}

// 1.3×(-20)+1.5×25+1.05×(-8) = -26+37.5-8.4, which is 3.1 when kept exact.
TEST(GeneratedCombinations, SumsAreExact) {
    CalcCase c;
    c.bolts = R4();
    c.type = CalcType::Tension;
    c.loadCases = {Case("D", LoadAction::Permanent, {"-20", "", ""}), Case("W", LoadAction::Wind, {"25", "", ""}),
                   Case("L", LoadAction::FloorLive, {"-8", "", ""})};
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    bool found = false;
    for (const RowOutcome& row : outcome.rows) {
        if (row.name != "1.3D+1.5W+1.05L") continue;
        found = true;
        EXPECT_EQ(row.values.N, 3.1);  // doubles would give 3.0999999999999996
    }
    EXPECT_TRUE(found);
    // The summary table must print the exact value as 3.100 in that row.
    EXPECT_NE(Utf8Report(outcome).find("<td>1.3D+1.5W+1.05L</td><td>非抗震</td><td>3.100</td>"), std::string::npos);
}

// With only a permanent case there is one row, 1.3D: N 1.3×10 = 13 and M 1.3×20 = 26, and the
// report shows that product.
TEST(GeneratedCombinations, PermanentCasesAloneGiveOneRowWithItsParts) {
    CalcCase c;
    c.bolts = R4();
    c.type = CalcType::Tension;
    c.loadCases = {Case("D", LoadAction::Permanent, {"10", "0", "20"})};
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    ASSERT_EQ(outcome.rows.size(), 1u);
    EXPECT_EQ(outcome.rows[0].name, "1.3D");
    EXPECT_EQ(outcome.rows[0].values.N, 13.0);
    EXPECT_EQ(outcome.rows[0].values.M, 26.0);
    const std::string report = Utf8Report(outcome);
    EXPECT_NE(report.find("荷载工况（标准值，N以拉为正）："), std::string::npos);
    EXPECT_NE(report.find("<br>N ＝ 1.3×10.000 ＝ 13.000 kN"), std::string::npos);
}

// Load case 2 of T1 is W1, so the stop message must name that case, the V field and the rejected
// text, and no report is written.
TEST(GeneratedCombinations, ABadTextStopsTheRunNamingCaseAndField) {
    CalcCase c = T1FromLoadCases();
    c.loadCases[2].loads.v = "12a";
    const CalcOutcome outcome = Calculate(c);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_NE(outcome.message.find("W1"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("V"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("12a"), std::string::npos) << outcome.message;
    EXPECT_TRUE(outcome.report.empty());
}

// A typed table with 999s is ignored when load cases exist: the run still gives T1's 15 rows and
// row 12 governs.
TEST(GeneratedCombinations, TheCasesNotTheTableAreRun) {
    CalcCase c = T1FromLoadCases();
    c.combinations = {{"stale", Situation::Persistent, {"999", "999", "999"}}};
    const CalcOutcome outcome = Calculate(c);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    EXPECT_EQ(outcome.rows.size(), 15u);
    EXPECT_EQ(outcome.governingRow, 12);
}

}  // namespace
}  // namespace vemo
