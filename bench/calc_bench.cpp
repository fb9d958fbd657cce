// One whole 100-bolt run per type and kind, from the case to the GBK bytes,
// without the file write; a 100-bolt end plate checked under 30 load
// combinations typed, and under 30-odd generated from 8 load cases, to the
// summary and the governing row's derivation; and, as the floor such a run
// is measured against,
// a plain copy of as many bytes as the shear report has. At the end the
// ratio of the median shear run to the median copy is printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/case_summary.h"
#include "vemo/grid.h"
#include "vemo/load_cases.h"
#include "vemo/number_format.h"

namespace {

vemo::CalcCase HundredBolts(vemo::CalcType type, vemo::BoltKind kind) {
    vemo::CalcCase calcCase;
    vemo::GenerateGrid(calcCase.bolts, 10, 10, 80.5, 100.25);
    calcCase.type = type;
    calcCase.kind = kind;
    calcCase.loads = {"100", "50", "20"};
    return calcCase;
}

void RunHundredBolts(benchmark::State& bench, vemo::CalcType type, vemo::BoltKind kind) {
    const vemo::CalcCase calcCase = HundredBolts(type, kind);
    std::size_t reportBytes = 0;
    for (auto _ : bench) {
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        benchmark::DoNotOptimize(outcome.report.data());
        reportBytes = outcome.report.size();
    }
    bench.counters["report_bytes"] = static_cast<double>(reportBytes);
}

void BM_Shear100(benchmark::State& s) { RunHundredBolts(s, vemo::CalcType::Shear, vemo::BoltKind::HighStrength); }
void BM_TensionHighStrength100(benchmark::State& s) {
    RunHundredBolts(s, vemo::CalcType::Tension, vemo::BoltKind::HighStrength);
}
void BM_TensionOrdinary100(benchmark::State& s) {
    RunHundredBolts(s, vemo::CalcType::Tension, vemo::BoltKind::Ordinary);
}

// 30 rows of either sign, 非抗震 and 抗震 in turn, on 100 bolts in tension with
// the check: web/bench/page_bench.js builds the same rows for the page.
vemo::CalcCase ThirtyCombinations() {
    vemo::CalcCase calcCase = HundredBolts(vemo::CalcType::Tension, vemo::BoltKind::HighStrength);
    calcCase.loads = {};
    calcCase.check = vemo::CapacityCheckInputs{.surface = vemo::FayingSurface::Grit};
    for (int k = 1; k <= 30; ++k) {
        calcCase.combinations.push_back(
            {.name = "",
             .situation = k % 2 == 0 ? vemo::Situation::Seismic : vemo::Situation::Persistent,
             .loads = {vemo::FormatInt(k * 7 % 41 - 20), vemo::FormatInt(k * 13 % 37),
                       vemo::FormatInt(k * 11 % 53 - 26)}});
    }
    return calcCase;
}

void BM_Combinations30Rows100(benchmark::State& bench) {
    const vemo::CalcCase calcCase = ThirtyCombinations();
    for (auto _ : bench) {
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        const std::string summary = vemo::CaseSummaryJson(calcCase, outcome);
        benchmark::DoNotOptimize(summary.data());
        benchmark::DoNotOptimize(outcome.report.data());
    }
}

vemo::LoadCase NewCase(const char* name, vemo::LoadAction action, vemo::LoadTexts loads) {
    vemo::LoadCase loadCase = vemo::NewLoadCase(name, action);
    loadCase.loads = std::move(loads);
    return loadCase;
}

// Two permanent cases, floor live, three wind directions and two
// earthquake directions: 29 rows (21 basic, 8 seismic).
void BM_LoadCases8To100(benchmark::State& bench) {
    vemo::CalcCase calcCase = ThirtyCombinations();
    calcCase.combinations.clear();
    calcCase.loadCases = {NewCase("D", vemo::LoadAction::Permanent, {"-120.5", "80.25", "150"}),
                          NewCase("SD", vemo::LoadAction::Permanent, {"-10", "5", "12.5"}),
                          NewCase("L", vemo::LoadAction::FloorLive, {"-40", "30.5", "60"}),
                          NewCase("W1", vemo::LoadAction::Wind, {"60", "-20", "-180"}),
                          NewCase("W2", vemo::LoadAction::Wind, {"-15", "10", "40"}),
                          NewCase("W3", vemo::LoadAction::Wind, {"25", "-5", "-60"}),
                          NewCase("EX", vemo::LoadAction::HorizontalSeismic, {"30", "40", "120"}),
                          NewCase("EY", vemo::LoadAction::HorizontalSeismic, {"20", "25", "90"})};
    std::size_t rows = 0;
    for (auto _ : bench) {
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        const std::string summary = vemo::CaseSummaryJson(calcCase, outcome);
        benchmark::DoNotOptimize(summary.data());
        benchmark::DoNotOptimize(outcome.report.data());
        rows = outcome.rows.size();
    }
    bench.counters["rows"] = static_cast<double>(rows);
}

// A copy of the shear report's size into a fresh buffer, as the run makes one.
void BM_MemcpyShearReportSize(benchmark::State& bench) {
    const std::string report =
        vemo::Calculate(HundredBolts(vemo::CalcType::Shear, vemo::BoltKind::HighStrength)).report;
    for (auto _ : bench) {
        std::string copy(report.size(), '\0');
        std::memcpy(copy.data(), report.data(), report.size());
        benchmark::DoNotOptimize(copy.data());
    }
    bench.counters["bytes"] = static_cast<double>(report.size());
}

constexpr int kRepetitions = 5;
BENCHMARK(BM_Shear100)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionHighStrength100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionOrdinary100)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Combinations30Rows100)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadCases8To100)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemcpyShearReportSize)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Shows the runs as usual and keeps each median's CPU time per iteration.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) const {
        const auto it = medians_.find(name);
        return it == medians_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double shear = reporter.median("BM_Shear100");
    const double copy = reporter.median("BM_MemcpyShearReportSize");
    if (shear > 0.0 && copy > 0.0) std::printf("median shear run / median copy of its bytes: %.1f\n", shear / copy);
    benchmark::Shutdown();
    return 0;
}
