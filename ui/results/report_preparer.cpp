/*
 * Recalculates the case on the event loop after the document changes and keeps the imported report
 * together with the bytes it came from. Take hands it over only when the caller's bytes match,
 * otherwise nullptr.
 */
#include "results/report_preparer.h"

#include <QTextDocument>

#include "document/case_document.h"
#include "results/html_view.h"
#include "vemo/calculation.h"

namespace vemo::ui {

ReportPreparer::ReportPreparer(const CaseDocument& document, QObject* parent) : QObject(parent), document_(document) {
    // A burst of changes prepares once, after the last.
    idle_.setSingleShot(true);
    // At 0 ms the timeout comes once pending events are handled; each restart postpones it.
    idle_.setInterval(0);
    connect(&idle_, &QTimer::timeout, this, &ReportPreparer::Prepare);
    connect(&document_, &CaseDocument::contentChanged, this, &ReportPreparer::PrepareWhenIdle);
    PrepareWhenIdle();
}

ReportPreparer::~ReportPreparer() = default;

void ReportPreparer::PrepareWhenIdle() { idle_.start(); }

std::unique_ptr<QTextDocument> ReportPreparer::Take(std::string_view reportBytes) {
    // Stops a pending recalculation once the report is taken.
    idle_.stop();
    if (!prepared_ || reportBytes != bytes_) return nullptr;
    // Cleared with the handover, so a second Take returns nullptr.
    bytes_.clear();
    return std::move(prepared_);
}

void ReportPreparer::Prepare() {
    CalcOutcome outcome = Calculate(document_.calcCase());
    if (outcome.status != CalcOutcome::Status::Done) {
        prepared_.reset();
        bytes_.clear();
    } else if (!prepared_ || outcome.report != bytes_) {
        bytes_ = std::move(outcome.report);
        prepared_ = ImportReport(bytes_);
    }
    // Emitted after every run, a failed one included, when nothing is prepared.
    emit prepared();
}

}  // namespace vemo::ui
