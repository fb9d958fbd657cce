// A building's joints: one 30-row joint of 20 bolts with the check, run in
// process as the batch runs each joint with no report (read from the force
// table, run, its summary lines written); a table of 10 000 such joints read from its file's
// bytes; and a table of 1000 through the pool with one thread and with one
// for each core, per joint.
//
//   vemo_batch_bench --write DIR [JOINTS]   writes DIR/design.json and
//   DIR/forces.csv (10 000 joints unless told) for timing vemo-calc batch.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "batch_workload.h"
#include "vemo/batch.h"
#include "vemo/batch_summary.h"
#include "vemo/text_file.h"

namespace {

using namespace vemo;

void BM_Joint30Rows20Bolts(benchmark::State& state) {
    const CalcCase design = bench::EndPlateDesign();
    const ForceTable table = ReadForceTable(bench::ForceTableText(1));
    const BatchOptions options{1, BatchReports::None, nullptr};
    for (auto _ : state) {
        std::string lines;
        RunBatch(
            1, [&](std::size_t i) { return ForceTableJoint(design, table, i); }, options,
            [&](BatchJointResult&& result) {
                lines = BatchSummaryJsonJoint(result, false) + BatchSummaryCsvRow(result);
                return true;
            });
        benchmark::DoNotOptimize(lines.data());
    }
}

// The table of 10 000 joints from its file's bytes to the joints found, per joint.
void BM_ReadTable10000Joints(benchmark::State& state) {
    constexpr int kJoints = 10000;
    const std::string bytes = bench::ForceTableText(kJoints);
    for (auto _ : state) {
        const ForceTable table = ReadForceTable(DecodeTextFile(bytes));
        benchmark::DoNotOptimize(table.jointCount());
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
}

// arg: threads (0: one for each core)
void BM_Table1000Joints(benchmark::State& state) {
    constexpr int kJoints = 1000;
    const CalcCase design = bench::EndPlateDesign();
    const ForceTable table = ReadForceTable(bench::ForceTableText(kJoints));
    const BatchOptions options{static_cast<unsigned>(state.range(0)), BatchReports::None, nullptr};
    for (auto _ : state) {
        std::size_t bytes = 0;
        RunBatch(
            table.jointCount(), [&](std::size_t i) { return ForceTableJoint(design, table, i); }, options,
            [&](BatchJointResult&& result) {
                bytes += BatchSummaryJsonJoint(result, result.index == 0).size() + BatchSummaryCsvRow(result).size();
                return true;
            });
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kJoints);
}

BENCHMARK(BM_Joint30Rows20Bolts)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadTable10000Joints)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Table1000Joints)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int WriteWorkload(const std::string& dir, int joints) {
    std::ofstream(dir + "/design.json", std::ios::binary) << bench::kEndPlateDesignJson;
    std::ofstream forces(dir + "/forces.csv", std::ios::binary);
    forces << bench::ForceTableText(joints);
    return forces ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0) {
        return WriteWorkload(argv[2], argc >= 4 ? std::atoi(argv[3]) : 10000);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
