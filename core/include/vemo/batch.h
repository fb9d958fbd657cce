#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vemo/calculation.h"
#include "vemo/force_table.h"

// A building's joints in one run: every joint through the same Calculate, on
// a pool of threads, the results handed back one by one in the joints' order
// while the next are being run. At most a few joints per thread are held at
// any time, whatever the number of joints.

namespace vemo {

// Which joints keep their report: none, those that fail (refused, or the
// check does not pass), or all.
enum class BatchReports { None, Failing, All };

// One joint as it goes in: its name and its case, or why it cannot run.
struct BatchJointInput {
    std::string joint;
    int rows = 0;         // the joint's rows of loads, counted as given
    std::string refusal;  // Chinese; the case is not run when set
    CalcCase calcCase;
};

struct BatchJointResult {
    std::size_t index = 0;  // the joint's place in the run, from 0
    std::string joint;
    int rows = 0;
    bool done = false;    // run to the end; refused when false
    std::string message;  // the refusal, naming the joint
    // For a done joint: the run, its report kept as BatchOptions::reports says.
    CalcOutcome outcome;
    // Refused, or run with a check that does not pass.
    bool fails() const { return !done || (outcome.check && !outcome.check->passes); }
};

struct BatchOptions {
    unsigned jobs = 0;  // threads; 0 is one for each core
    BatchReports reports = BatchReports::Failing;
    // Set from anywhere to stop: no joint is started after it is seen.
    const std::atomic<bool>* cancel = nullptr;
};

// The threads a run with jobs 0 uses: one for each core, at least one.
unsigned DefaultBatchJobs();

// Runs count joints, input(i) giving the i-th (called on the pool's threads,
// at most once for each i), and hands each result to take in order of i, on
// the calling thread. take returning false stops the run, as a cancel does.
// Gives true when every joint was handed to take.
bool RunBatch(std::size_t count, const std::function<BatchJointInput(std::size_t)>& input, const BatchOptions& options,
              const std::function<bool(BatchJointResult&&)>& take);

// Why a case cannot be the design of a building's joints (Chinese), or
// nullopt: it holds loads, it has no bolts, or its check does not fit.
std::optional<std::string> CheckJointDesign(const CalcCase& design);

// The table's index-th joint as a run takes it: the design with the joint's
// rows as its combination table and the joint's name as its member number
// (节点/构件编号), so that its report names it.
BatchJointInput ForceTableJoint(const CalcCase& design, const ForceTable& table, std::size_t index);

// A whole case file's text as a joint of the given name; refused when it is
// not a valid case (CaseError's Chinese message).
BatchJointInput CaseFileJoint(std::string joint, std::string_view json);

// A joint's refusal: "节点“J1”：" and why.
std::string JointRefusal(const std::string& joint, const std::string& why);

}  // namespace vemo
