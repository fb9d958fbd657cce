// One whole 100-bolt run per type and kind: body, wrapping and GBK encoding,
// without the file write.

#include <benchmark/benchmark.h>

#include "vemo/calculation.h"
#include "vemo/grid.h"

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

BENCHMARK(BM_Shear100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionHighStrength100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TensionOrdinary100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
