/*
 * Runs the batch on one worker std::thread and hands each finished joint back to the window's
 * thread through a mutex-guarded list. The worker captures its own copies of the design, the table
 * pointer and the Shared block. Start may be called once. The worker's last act queues a call onto
 * the runner's thread, which joins the worker, clears running_ and emits finished.
 */
#include "batch/batch_runner.h"

#include <QMetaObject>
#include <QPointer>

#include "vemo/batch_summary.h"

namespace vemo::ui {

BatchRunner::BatchRunner(CalcCase design, std::shared_ptr<const ForceTable> table, QObject* parent)
    : QObject(parent), design_(std::move(design)), table_(std::move(table)) {
    Q_ASSERT(table_);
}

BatchRunner::~BatchRunner() {
    // The cancel flag is set before the join, so RunBatch stops starting joints and the wait is
    // only for the joints already in hand.
    shared_->cancel = true;
    if (thread_.joinable()) thread_.join();
}

void BatchRunner::Start() {
    Q_ASSERT(!running_ && !thread_.joinable());
    running_ = true;
    thread_ = std::thread([this, shared = shared_, design = design_, table = table_] {
        // &shared->cancel hands RunBatch the flag that Cancel and the destructor set.
        const BatchOptions options{0, BatchReports::None, &shared->cancel};
        const bool whole = RunBatch(
            table->jointCount(), [&](std::size_t i) { return ForceTableJoint(design, *table, i); }, options,
            [&](BatchJointResult&& result) {
                BatchJointShown shown{BatchJointLineOf(result), BatchSummaryCsvRow(result)};
                bool first = false;
                {
                    const std::lock_guard lock(shared->mutex);
                    // first is true only when the window had taken every earlier joint; later
                    // arrivals just join the list until TakeDone empties it.
                    first = shared->done.empty();
                    shared->done.push_back(std::move(shown));
                }
                // One call while joints wait, however many arrive before the
                // window takes them.
                if (first) QMetaObject::invokeMethod(this, &BatchRunner::jointsDone, Qt::QueuedConnection);
                return true;
            });
        // Queued from the same thread after every jointsDone, so it arrives last. The join waits
        // only for the worker's lambda to return.
        QMetaObject::invokeMethod(
            this,
            [this, whole] {
                thread_.join();
                running_ = false;
                emit finished(whole);
            },
            Qt::QueuedConnection);
    });
}

void BatchRunner::Cancel() { shared_->cancel = true; }

std::vector<BatchJointShown> BatchRunner::TakeDone() {
    std::vector<BatchJointShown> taken;
    const std::lock_guard lock(shared_->mutex);
    // The swap empties the shared list under the lock, so the next joint to arrive sends a fresh
    // jointsDone.
    taken.swap(shared_->done);
    return taken;
}

}  // namespace vemo::ui
