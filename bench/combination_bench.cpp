// A combination table on a 100-bolt end plate with the capacity check, from
// the case to the summary and the report (every row checked, the governing
// row derived): 30 rows typed, and 30-odd rows generated from 8 load cases.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/case_summary.h"
#include "vemo/grid.h"
#include "vemo/load_cases.h"
#include "vemo/number_format.h"

namespace {

vemo::CalcCase HundredBoltsChecked() {
    vemo::CalcCase calcCase;
    vemo::GenerateGrid(calcCase.bolts, 10, 10, 80.5, 100.25);
    calcCase.type = vemo::CalcType::Tension;
    calcCase.kind = vemo::BoltKind::HighStrength;
    vemo::CapacityCheckInputs check;
    check.connection = vemo::Connection::Friction;
    check.grade = vemo::BoltGrade::G10_9S;
    check.diameter = 24;
    check.slipCoefficient = 0.45;
    calcCase.check = check;
    return calcCase;
}

vemo::CalcCase ThirtyRows() {
    vemo::CalcCase calcCase = HundredBoltsChecked();
    for (int i = 0; i < 30; ++i) {
        const auto situation = i % 3 == 0 ? vemo::Situation::Seismic : vemo::Situation::Persistent;
        calcCase.combinations.push_back({"",
                                         situation,
                                         {vemo::FormatFixed3(50.0 + 7.25 * i), vemo::FormatFixed3(120.5 - 3.5 * i),
                                          vemo::FormatFixed3(-200.0 + 13.125 * i)}});
    }
    return calcCase;
}

vemo::LoadCase Case(const char* name, vemo::LoadAction action, vemo::LoadTexts loads) {
    vemo::LoadCase c = vemo::NewLoadCase(name, action);
    c.loads = std::move(loads);
    return c;
}

vemo::CalcCase EightLoadCases() {
    vemo::CalcCase calcCase = HundredBoltsChecked();
    calcCase.loadCases = {Case("D", vemo::LoadAction::Permanent, {"-120.5", "80.25", "150"}),
                          Case("L", vemo::LoadAction::FloorLive, {"-40", "30.5", "60"}),
                          Case("S", vemo::LoadAction::Snow, {"-10", "5", "12.5"}),
                          Case("W1", vemo::LoadAction::Wind, {"60", "-20", "-180"}),
                          Case("W2", vemo::LoadAction::Wind, {"-15", "10", "40"}),
                          Case("W3", vemo::LoadAction::Wind, {"25", "-5", "-60"}),
                          Case("EX", vemo::LoadAction::HorizontalSeismic, {"30", "40", "120"}),
                          Case("EY", vemo::LoadAction::HorizontalSeismic, {"20", "25", "90"})};
    return calcCase;
}

void RunToSummaryAndReport(benchmark::State& bench, const vemo::CalcCase& calcCase) {
    std::size_t rows = 0;
    std::size_t reportBytes = 0;
    for (auto _ : bench) {
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        const std::string summary = vemo::CaseSummaryJson(calcCase, outcome);
        benchmark::DoNotOptimize(outcome.report.data());
        benchmark::DoNotOptimize(summary.data());
        rows = outcome.rows.size();
        reportBytes = outcome.report.size();
    }
    bench.counters["rows"] = static_cast<double>(rows);
    bench.counters["report_bytes"] = static_cast<double>(reportBytes);
}

void BM_ThirtyRows100Bolts(benchmark::State& s) { RunToSummaryAndReport(s, ThirtyRows()); }
void BM_EightLoadCases100Bolts(benchmark::State& s) { RunToSummaryAndReport(s, EightLoadCases()); }

constexpr int kRepetitions = 5;
BENCHMARK(BM_ThirtyRows100Bolts)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_EightLoadCases100Bolts)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
