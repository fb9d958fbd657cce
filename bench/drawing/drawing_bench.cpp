// Drawing a full 100-bolt layout onto a surface the size of the layout area,
// plain and with a run's results over it.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "drawing/bolt_layout_drawing.h"
#include "drawing/drawing_surface.h"
#include "drawing/results_overlay.h"
#include "vemo/calculation.h"
#include "vemo/grid.h"

namespace {

// Labels need fonts, fonts need an application object. It is made once and
// left to the end of the process: destroying it after main has returned would
// race Qt's own shutdown.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vemo_drawing_bench";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

void BM_HundredBoltLayout(benchmark::State& bench) {
    EnsureGuiApplication();
    vemo::BoltTable bolts;
    vemo::GenerateGrid(bolts, 10, 10, 80.5, 100.25);
    vemo::DrawingSurface surface(QSize(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1))));
    for (auto _ : bench) {
        vemo::DrawBoltLayout(surface, bolts);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    bench.counters["bolts"] = bolts.size();
}

// The results of a shear run under N, V and M, every bolt's force written.
void BM_HundredBoltLayoutWithResults(benchmark::State& bench) {
    EnsureGuiApplication();
    vemo::CalcCase calcCase;
    vemo::GenerateGrid(calcCase.bolts, 10, 10, 80.5, 100.25);
    calcCase.loads = {"100", "50", "20"};
    const vemo::LayoutResults results = vemo::ResultsOf(vemo::Calculate(calcCase));
    vemo::DrawingSurface surface(QSize(static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1))));
    for (auto _ : bench) {
        vemo::DrawBoltLayout(surface, calcCase.bolts, std::nullopt, &results);
        benchmark::DoNotOptimize(surface.image().constBits());
    }
    bench.counters["bolts"] = calcCase.bolts.size();
}

BENCHMARK(BM_HundredBoltLayout)
    ->Args({275, 375})
    ->Args({300, 400})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_HundredBoltLayoutWithResults)
    ->Args({275, 375})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
