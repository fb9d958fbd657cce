// One whole 100-bolt run per type and kind: body, wrapping and GBK encoding,
// without the file write.

#include <benchmark/benchmark.h>

#include "calculation.h"
#include "grid.h"

namespace {

vemo::BoltGroupState HundredBolts(vemo::CalcType type, vemo::BoltKind kind) {
    vemo::BoltGroupState state;
    vemo::GenerateGrid(state, 10, 10, 80.5, 100.25);
    state.calcType = type;
    state.boltKind = kind;
    return state;
}

void RunHundredBolts(benchmark::State& bench, vemo::CalcType type, vemo::BoltKind kind) {
    vemo::BoltGroupState state = HundredBolts(type, kind);
    const vemo::LoadTexts loads{"100", "50", "20"};
    for (auto _ : bench) {
        const vemo::CalcOutcome outcome = vemo::RunCalculation(state, loads);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(state.report.data());
    }
    bench.counters["report_bytes"] = static_cast<double>(state.report.size());
}

void BM_Shear100(benchmark::State& s) { RunHundredBolts(s, vemo::CalcType::Shear, vemo::BoltKind::HighStrength); }
void BM_TensionHighStrength100(benchmark::State& s) {
    RunHundredBolts(s, vemo::CalcType::Tension, vemo::BoltKind::HighStrength);
}
void BM_TensionOrdinary100(benchmark::State& s) {
    RunHundredBolts(s, vemo::CalcType::Tension, vemo::BoltKind::Ordinary);
}

BENCHMARK(BM_Shear100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionHighStrength100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionOrdinary100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
