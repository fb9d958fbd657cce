// The pool that runs a building's joints: workers take the next joint as
// long as it is within a window of the one the caller is waiting for, and
// leave its result in that joint's slot; the caller takes the results out in
// order. The window keeps the results held to a few per thread.

#include <algorithm>
#include <cassert>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "vemo/batch.h"
#include "vemo/calc_report.h"
#include "vemo/calc_run.h"
#include "vemo/group_analysis.h"

namespace vemo {

namespace {

// Results held ahead of the one the caller waits for, for each thread: enough
// that a slow joint does not idle the others.
constexpr std::size_t kWindowPerJob = 4;

bool Cancelled(const BatchOptions& options) {
    return options.cancel && options.cancel->load(std::memory_order_relaxed);
}

// The joint's run, and its report only where it is kept: a run that writes
// no text costs a fraction of one that does.
BatchJointResult RunJoint(std::size_t index, BatchJointInput input, BatchReports reports) {
    BatchJointResult result;
    result.index = index;
    result.joint = std::move(input.joint);
    result.rows = input.rows;
    if (!input.refusal.empty()) {
        result.message = std::move(input.refusal);
        return result;
    }
    CalcRun run = RunCalculation(input.calcCase);
    if (run.status != CalcOutcome::Status::Done) {
        result.message = JointRefusal(result.joint, run.message);
        return result;
    }
    const RowOutcome& governing = run.rows[run.governing];
    const bool fails = governing.check && !governing.check->passes;
    // A single row's forces are checked as its derivation is written; one
    // that is not a number throughout is refused as Calculate refuses it.
    const bool wanted = reports == BatchReports::All || (reports == BatchReports::Failing && fails);
    std::string report;
    if (wanted || !AllFinite(run.analyses[run.governing])) {
        CalcReport written = WriteCalcReport(input.calcCase, run);
        if (written.refusal) {
            result.message = JointRefusal(result.joint, *written.refusal);
            return result;
        }
        if (wanted) report = std::move(written.bytes);
    }
    result.done = true;
    result.outcome = OutcomeOfRun(std::move(run), std::move(report));
    return result;
}

bool RunInline(std::size_t count, const std::function<BatchJointInput(std::size_t)>& input, const BatchOptions& options,
               const std::function<bool(BatchJointResult&&)>& take) {
    for (std::size_t i = 0; i < count; ++i) {
        if (Cancelled(options)) return false;
        if (!take(RunJoint(i, input(i), options.reports))) return false;
    }
    return true;
}

class Pool {
public:
    Pool(std::size_t count, std::size_t window) : count_(count), slots_(window) {}

    // A worker's loop: the next joint within the window, until none is left or the run stops.
    void Work(const std::function<BatchJointInput(std::size_t)>& input, const BatchOptions& options) {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex_);
                space_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < taken_ + slots_.size(); });
                if (stopped_ || next_ >= count_) return;
                index = next_++;
            }
            BatchJointResult result;
            if (!Cancelled(options)) result = RunJoint(index, input(index), options.reports);
            {
                const std::lock_guard lock(mutex_);
                slots_[index % slots_.size()] = std::move(result);
            }
            ready_.notify_all();
        }
    }

    // The next result in order, once a worker left it; nullopt when the run stopped.
    std::optional<BatchJointResult> Take(const BatchOptions& options) {
        std::unique_lock lock(mutex_);
        std::optional<BatchJointResult>& slot = slots_[taken_ % slots_.size()];
        ready_.wait(lock, [&] { return slot.has_value(); });
        if (Cancelled(options)) return std::nullopt;
        std::optional<BatchJointResult> result = std::move(slot);
        slot.reset();
        ++taken_;
        lock.unlock();
        space_.notify_all();
        return result;
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        space_.notify_all();
    }

private:
    const std::size_t count_;
    std::vector<std::optional<BatchJointResult>> slots_;
    std::mutex mutex_;
    std::condition_variable space_;  // a slot came free, or the run stopped
    std::condition_variable ready_;  // a result was left
    std::size_t next_ = 0;           // the next joint to start
    std::size_t taken_ = 0;          // the results taken out so far
    bool stopped_ = false;
};

}  // namespace

unsigned DefaultBatchJobs() { return std::max(1u, std::thread::hardware_concurrency()); }

bool RunBatch(std::size_t count, const std::function<BatchJointInput(std::size_t)>& input, const BatchOptions& options,
              const std::function<bool(BatchJointResult&&)>& take) {
    const unsigned jobs =
        std::min<std::size_t>(options.jobs == 0 ? DefaultBatchJobs() : options.jobs, std::max<std::size_t>(count, 1));
    if (jobs <= 1) return RunInline(count, input, options, take);

    Pool pool(count, jobs * kWindowPerJob);
    std::vector<std::thread> workers;
    workers.reserve(jobs);
    for (unsigned i = 0; i < jobs; ++i) workers.emplace_back([&] { pool.Work(input, options); });
    bool whole = true;
    for (std::size_t i = 0; i < count && whole; ++i) {
        std::optional<BatchJointResult> result = pool.Take(options);
        whole = result && take(std::move(*result));
    }
    pool.Stop();
    for (std::thread& worker : workers) worker.join();
    return whole;
}

}  // namespace vemo
