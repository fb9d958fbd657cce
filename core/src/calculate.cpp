// A calculation: the run, then the report written from its results.

#include "vemo/calculation.h"

#include <utility>

#include "vemo/calc_report.h"
#include "vemo/calc_run.h"

namespace vemo {

namespace {

CalcOutcome Failed(CalcOutcome::Status status, std::string message) {
    CalcOutcome failed;
    failed.status = status;
    failed.message = std::move(message);
    return failed;
}

}  // namespace

CalcOutcome Calculate(const CalcCase& calcCase) {
    CalcRun run = RunCalculation(calcCase);
    if (run.status != CalcOutcome::Status::Done) return Failed(run.status, std::move(run.message));
    CalcReport report = WriteCalcReport(calcCase, run);
    if (report.refusal) return Failed(CalcOutcome::Status::Refused, std::move(*report.refusal));

    const RowOutcome& governingRow = run.rows[run.governing];
    CalcOutcome outcome;
    outcome.status = CalcOutcome::Status::Done;
    outcome.report = std::move(report.bytes);
    outcome.governingRow = governingRow.row;
    outcome.governingRowByForce = run.rows[run.governingByForce].row;
    outcome.governingBolt = governingRow.governingBolt;
    outcome.maxForce = governingRow.maxForce;
    outcome.rotationAxis = governingRow.rotationAxis;
    outcome.check = governingRow.check;
    outcome.analysis = std::move(run.analyses[run.governing]);
    outcome.rows = std::move(run.rows);
    return outcome;
}

}  // namespace vemo
