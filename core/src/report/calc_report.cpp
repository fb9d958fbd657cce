// The report of a calculation run, written from its results: the header,
// the project block, the check's conclusion, the summary of the rows, each
// derivation written and the footer.

#include "vemo/calc_report.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <string>
#include <utility>

#include "report/capacity_section.h"
#include "report/combination_sections.h"
#include "report/detailing_section.h"
#include "report/load_case_sections.h"
#include "report/report_frame.h"
#include "report/typed_text_markup.h"
#include "vemo/load_combination.h"
#include "vemo/messages.h"

namespace vemo {

namespace {

// A report's size is about kFixedReportBytes plus kBytesPerBolt for every
// bolt (the shear type's block is the longest, about 630 bytes) for each
// derivation, and kBytesPerSummaryRow for each line of the summary.
constexpr std::size_t kFixedReportBytes = 2048;
constexpr std::size_t kBytesPerBolt = 700;
constexpr std::size_t kBytesPerSummaryRow = 600;
// The 计算书's layout sketch: a bolt's ring, cross and number, in base64.
constexpr std::size_t kSketchBytesPerBolt = 600;

// Header, body and footer go into one buffer, reserved for what it takes,
// so it is not copied while it grows.
std::size_t ReportBytesFor(const CalcCase& calcCase, const CalcRun& run) {
    const std::size_t rows = run.rows.size();
    const std::size_t derivations = run.manyRows() && calcCase.allRows ? rows : 1;
    std::size_t typed = 0;
    for (const RowOutcome& row : run.rows) {
        typed += row.loads.n.size() + row.loads.v.size() + row.loads.m.size() + row.name.size();
    }
    const ProjectBlock& project = calcCase.project;
    typed += project.project.size() + project.member.size() + project.designer.size() + project.checker.size() +
             project.date.size() + project.reviewer.size() + project.drawing.size();
    const std::size_t bolts = calcCase.bolts.points().size();
    return kFixedReportBytes + derivations * kBytesPerBolt * bolts + (run.manyRows() ? kBytesPerSummaryRow * rows : 0) +
           kMaxEscapedBytesPerByte * typed + (calcCase.check ? kSketchBytesPerBolt * bolts : 0);
}

CalcReport Refused(std::string message) { return {std::string(), std::move(message)}; }

}  // namespace

CalcReport WriteCalcReport(const CalcCase& calcCase, const CalcRun& run) {
    assert(run.status == CalcOutcome::Status::Done && !run.rows.empty());
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();
    const bool manyRows = run.manyRows();
    const RowOutcome& governingRow = run.rows[run.governing];

    ReportText report;
    report.reserve(ReportBytesFor(calcCase, run));
    // With the capacity check the report is the 计算书: titled, with the sketch.
    const ReportForm form = calcCase.check ? ReportForm::Sheet : ReportForm::Plain;
    if (form == ReportForm::Sheet) {
        AppendSheetTitle(report, calcCase.project);
    } else {
        AppendReportHeader(report);
    }
    if (!calcCase.project.empty()) AppendProjectBlock(report, calcCase.project);
    if (governingRow.check) {
        AppendCheckConclusion(report, run.analyses[run.governing].checkForces(), *governingRow.check, *run.detailing,
                              manyRows ? &governingRow : nullptr);
        const bool shearLoaded =
            std::any_of(run.rows.begin(), run.rows.end(), [](const RowOutcome& row) { return row.values.V != 0.0; });
        if (ClassCBoltsInShear(*calcCase.check, calcCase.type, shearLoaded)) AppendClassCWarning(report);
        AppendLayoutSketch(report, bolts, governingRow.check->governingBolt, governingRow.check->passes,
                           calcCase.check->detailing.plate);
    }
    if (!run.generated.empty()) {
        AppendLoadCaseSection(report, calcCase.loadCases, calcCase.generator, Gamma0Key(calcCase.gamma0),
                              run.generated.size());
    }
    // A generated row's derivation opens with its loads worked out from the cases.
    const auto appendSubstitution = [&](std::size_t i) {
        if (run.generated.empty()) return;
        const auto tableIndex = static_cast<std::size_t>(run.rows[i].row - 1);
        AppendCombinationSubstitution(report, run.generated[tableIndex], calcCase.loadCases);
    };
    const auto appendCheck = [&](std::size_t i) {
        assert(run.rows[i].check && "a derivation written in full has finite forces, checked beforehand");
        AppendCapacityCheckSection(report, *calcCase.check, calcCase.type, run.analyses[i].checkForces(),
                                   *run.rows[i].check, *run.detailing);
    };
    if (!manyRows) {
        appendSubstitution(0);
        AppendDerivation(report, run.rows[0].loads, bolts, run.analyses[0], form);
        if (const auto& part = report.notFinite()) return Refused(NotFiniteMessage(*part));
        if (calcCase.check) appendCheck(0);
    } else {
        const CombinationSummary summary{run.rows, calcCase.gamma0, calcCase.check.has_value(),
                                         static_cast<int>(run.governing), static_cast<int>(run.governingByForce)};
        AppendCombinationSummary(report, summary);
        for (std::size_t i = 0; i < run.rows.size(); ++i) {
            if (!calcCase.allRows && i != run.governing) continue;
            AppendDerivationHeading(report, run.rows[i], calcCase.allRows);
            appendSubstitution(i);
            AppendDerivation(report, run.rows[i].loads, bolts, run.analyses[i], form);
            if (calcCase.check) appendCheck(i);
        }
    }
    // What holds for the case as a whole follows the last derivation.
    if (calcCase.check) {
        AppendDetailingSection(report, *calcCase.check, calcCase.type, *run.detailing);
        const bool timesGamma0 = Gamma0Value(calcCase.gamma0) != 1.0 &&
                                 std::any_of(run.rows.begin(), run.rows.end(), [](const RowOutcome& row) {
                                     return row.situation == Situation::Persistent;
                                 });
        AppendMethodNote(report, calcCase.type, calcCase.kind, timesGamma0);
        AppendScopeLine(report);
    }
    if (const auto& part = report.notFinite()) {
        std::string message = NotFiniteMessage(*part);
        const bool oneRowWritten = manyRows && !calcCase.allRows;
        return Refused(oneRowWritten ? CombinationRowPrefix(governingRow.row) + "：" + message : std::move(message));
    }
    AppendReportFooter(report, calcCase.check.has_value());

    // Typed texts are escaped and every fragment has a GBK form, so this
    // only fails if a fragment of ours is wrong.
    if (!report.complete()) return Refused(kMsgReportNotEncodable);
    return {std::move(report).Take(), std::nullopt};
}

}  // namespace vemo
