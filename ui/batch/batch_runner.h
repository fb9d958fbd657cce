#pragma once

#include <QObject>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vemo/batch_view.h"

namespace vemo::ui {

// One joint as the window keeps it: its line in the joints' table and its
// line of the summary CSV. Neither report nor run is kept: a joint's report
// is made again when it is asked for (BatchJointReport).
struct BatchJointShown {
    BatchJointLine line;
    std::string csvRow;  // BatchSummaryCsvRow
};

// Runs a design over a force table on the core's pool, away from the window's
// thread: the window stays responsive, the joints reach it in the table's
// order as they are done, a few at a time, and a cancel stops the run with
// the joints done so far kept. The design and the table are the run's own
// copies: what the window shows afterwards changes nothing of a run.
class BatchRunner : public QObject {
    Q_OBJECT
public:
    BatchRunner(CalcCase design, std::shared_ptr<const ForceTable> table, QObject* parent);
    // Cancels and waits for the joints in hand.
    ~BatchRunner() override;

    void Start();
    // No joint is started from here on; finished follows.
    void Cancel();
    bool running() const { return running_; }

    // The joints done since the last call, in the table's order.
    std::vector<BatchJointShown> TakeDone();

signals:
    // Joints are waiting for TakeDone (sent once until they are taken).
    void jointsDone();
    // The run is over: whole when every joint was run.
    void finished(bool whole);

private:
    struct Shared {
        std::mutex mutex;
        std::vector<BatchJointShown> done;
        std::atomic<bool> cancel{false};
    };

    CalcCase design_;
    std::shared_ptr<const ForceTable> table_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
    bool running_ = false;
};

}  // namespace vemo::ui
