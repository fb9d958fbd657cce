// A calculation run: the input checks, the analysis of the group, the
// capacity check, and the report written from their results.

#include <utility>

#include "report/capacity_section.h"
#include "report/typed_text_markup.h"
#include "report/report_frame.h"
#include "vemo/calculation.h"
#include "vemo/group_analysis.h"
#include "vemo/messages.h"

namespace vemo {

namespace {

// A report's size is about kFixedReportBytes plus kBytesPerBolt for every
// bolt (the shear type's block is the longest, about 630 bytes).
constexpr std::size_t kFixedReportBytes = 2048;
constexpr std::size_t kBytesPerBolt = 700;

}  // namespace

CalcOutcome Calculate(const CalcCase& calcCase) {
    CalcOutcome outcome;
    const auto fail = [&outcome](CalcOutcome::Status status, std::string message) {
        outcome.status = status;
        outcome.message = std::move(message);
        outcome.check.reset();
        return outcome;
    };
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();
    if (auto message = CheckCalcInputs(calcCase.loads, static_cast<int>(bolts.size()))) {
        return fail(CalcOutcome::Status::Stopped, std::move(*message));
    }
    if (calcCase.check) {
        if (auto message = ValidateCapacityCheck(*calcCase.check, calcCase.kind)) {
            return fail(CalcOutcome::Status::Stopped, std::move(*message));
        }
    }
    const LoadInputs loads = ParseLoads(calcCase.loads);
    const GroupAnalysis analysis = AnalyseGroup(bolts, calcCase.type, calcCase.kind, Loads{loads.N, loads.V, loads.M});
    if (analysis.refusal != AnalysisRefusal::None) {
        return fail(CalcOutcome::Status::Refused, RefusalMessage(analysis.refusal));
    }

    // Header, body and footer go into one buffer, reserved for what a
    // bolt's block of either type takes, so it is not copied while it grows.
    ReportText report;
    report.reserve(kFixedReportBytes + kBytesPerBolt * bolts.size() +
                   kMaxEscapedBytesPerByte *
                       (calcCase.loads.n.size() + calcCase.loads.v.size() + calcCase.loads.m.size()));
    AppendReportHeader(report);
    AppendDerivation(report, loads, bolts, analysis);
    if (const auto& part = report.notFinite()) {
        return fail(CalcOutcome::Status::Refused, NotFiniteMessage(*part));
    }
    if (calcCase.check) {
        const std::vector<BoltForces> forces = analysis.checkForces();
        outcome.check = CheckBolts(*calcCase.check, forces);
        AppendCapacityCheckSection(report, *calcCase.check, calcCase.type, forces, *outcome.check);
        if (const auto& part = report.notFinite()) {
            return fail(CalcOutcome::Status::Refused, NotFiniteMessage(*part));
        }
    }
    AppendReportFooter(report);

    // Typed texts are escaped and every fragment has a GBK form, so this
    // only fails if a fragment of ours is wrong.
    if (!report.complete()) {
        return fail(CalcOutcome::Status::Refused, kMsgReportNotEncodable);
    }
    outcome.status = CalcOutcome::Status::Done;
    outcome.report = std::move(report).Take();
    outcome.governingBolt = analysis.namedBolt;
    outcome.maxForce = analysis.namedForce;
    return outcome;
}

}  // namespace vemo
