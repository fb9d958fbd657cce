// A calculation run: the input checks, the analysis of the group under each
// row of loads, the capacity check, the governing row, and the report
// written from their results.

#include <cassert>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "report/capacity_section.h"
#include "report/combination_sections.h"
#include "report/load_case_sections.h"
#include "report/report_frame.h"
#include "report/typed_text_markup.h"
#include "vemo/calculation.h"
#include "vemo/group_analysis.h"
#include "vemo/load_cases.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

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

struct Refusal {
    CalcOutcome::Status status;
    std::string message;
};

// The rows a run takes: the one row of the load fields, or the table's rows
// that are not empty, each with its table number.
struct RowInput {
    int row = 0;
    const LoadCombination* combination = nullptr;  // null for the load fields
    LoadTexts texts;
};

std::string RowPrefix(int row) { return kMsgOrdinal + FormatInt(row) + kMsgCombinationUnit; }

// A table row's field must be a number and nothing else; empty is 0.
std::optional<Refusal> ParseRowField(int row, const char* field, const std::string& text, double& value) {
    if (text.empty()) {
        value = 0.0;
        return std::nullopt;
    }
    const std::optional<double> parsed = ParseWholeNumber(text);
    if (!parsed) {
        return Refusal{CalcOutcome::Status::Stopped,
                       RowPrefix(row) + "的" + field + kMsgCombinationNotNumber + text + kMsgCombinationNotNumberTail};
    }
    if (!std::isfinite(*parsed)) {
        return Refusal{CalcOutcome::Status::Stopped,
                       RowPrefix(row) + "的" + field + kMsgCombinationNotFinite + text + kMsgCombinationNotFiniteTail};
    }
    value = *parsed;
    return std::nullopt;
}

CheckFactors FactorsOf(Situation situation, Gamma0 gamma0) {
    if (situation == Situation::Persistent) return {Gamma0Value(gamma0), std::nullopt};
    return {1.0, GammaRE(situation)};
}

// The first row with the strictly largest value; rows must not be empty.
template <typename Value>
int FirstLargest(const std::vector<RowOutcome>& rows, Value value) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (value(rows[i]) > value(rows[best])) best = i;
    }
    return static_cast<int>(best);
}

}  // namespace

CalcOutcome Calculate(const CalcCase& calcCase) {
    CalcOutcome outcome;
    const auto fail = [](CalcOutcome::Status status, std::string message) {
        CalcOutcome failed;
        failed.status = status;
        failed.message = std::move(message);
        return failed;
    };
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();

    // Rows generated from load cases stand in the table's place.
    const bool generatedRows = !calcCase.loadCases.empty();
    GeneratedTable generated;
    std::vector<LoadCombination> generatedTable;
    if (generatedRows) {
        generated = GenerateCombinations(calcCase.loadCases, calcCase.generator);
        if (generated.rows.empty()) return fail(CalcOutcome::Status::Stopped, std::move(generated.error));
        generatedTable.reserve(generated.rows.size());
        for (const GeneratedCombination& row : generated.rows) {
            generatedTable.push_back({row.name, row.situation, row.loads});
        }
    }
    const std::vector<LoadCombination>& table = generatedRows ? generatedTable : calcCase.combinations;

    std::vector<RowInput> inputs;
    if (!table.empty()) {
        if (table.size() > static_cast<std::size_t>(kMaxCombinations)) {
            return fail(CalcOutcome::Status::Stopped, kMsgTooManyCombinations);
        }
        for (std::size_t i = 0; i < table.size(); ++i) {
            const LoadCombination& combination = table[i];
            if (IsEmptyRow(combination.loads)) continue;
            inputs.push_back({static_cast<int>(i) + 1, &combination, combination.loads});
        }
    } else if (!IsEmptyRow(calcCase.loads)) {
        inputs.push_back({1, nullptr, calcCase.loads});
    }
    if (auto message =
            CheckCalcInputs(inputs.empty() ? LoadTexts{} : inputs.front().texts, static_cast<int>(bolts.size()))) {
        return fail(CalcOutcome::Status::Stopped, std::move(*message));
    }
    if (calcCase.check) {
        if (auto message = ValidateCapacityCheck(*calcCase.check, calcCase.kind)) {
            return fail(CalcOutcome::Status::Stopped, std::move(*message));
        }
    }

    // Every row is read before any is calculated: a table with a bad text
    // is refused whole.
    std::vector<LoadInputs> loads;
    loads.reserve(inputs.size());
    for (const RowInput& input : inputs) {
        if (!input.combination) {
            loads.push_back(ParseLoads(input.texts));
            continue;
        }
        LoadInputs parsed{input.texts.n, input.texts.v, input.texts.m};
        for (auto [field, text, value] :
             {std::tuple{"N", &input.texts.n, &parsed.N}, std::tuple{"V", &input.texts.v, &parsed.V},
              std::tuple{"M", &input.texts.m, &parsed.M}}) {
            if (auto refusal = ParseRowField(input.row, field, *text, *value)) {
                return fail(refusal->status, std::move(refusal->message));
            }
        }
        loads.push_back(std::move(parsed));
    }

    const bool manyRows = inputs.size() > 1;
    std::vector<GroupAnalysis> analyses;
    analyses.reserve(inputs.size());
    outcome.rows.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const RowInput& input = inputs[i];
        analyses.push_back(
            AnalyseGroup(bolts, calcCase.type, calcCase.kind, Loads{loads[i].N, loads[i].V, loads[i].M}));
        const GroupAnalysis& analysis = analyses.back();
        if (analysis.refusal != AnalysisRefusal::None) {
            std::string message = RefusalMessage(analysis.refusal);
            return fail(CalcOutcome::Status::Refused, manyRows ? RowPrefix(input.row) + "：" + message : message);
        }
        // A row whose derivation is not written must still be a number
        // throughout; the written ones the report checks as it writes them.
        if (manyRows && !AllFinite(analysis)) {
            return fail(CalcOutcome::Status::Refused, RowPrefix(input.row) + kMsgCombinationResultNotFinite);
        }
        RowOutcome row;
        row.row = input.row;
        if (input.combination) {
            row.name = CombinationName(*input.combination, input.row);
            row.situation = input.combination->situation;
        } else {
            row.name = CombinationName(LoadCombination{}, input.row);
        }
        row.loads = input.texts;
        row.values = {loads[i].N, loads[i].V, loads[i].M};
        row.governingBolt = analysis.namedBolt;
        row.maxForce = analysis.namedForce;
        row.rotationAxis = analysis.rotationAxis();
        outcome.rows.push_back(std::move(row));
    }

    const auto checkRow = [&](std::size_t i) {
        RowOutcome& row = outcome.rows[i];
        row.check = CheckBolts(*calcCase.check, analyses[i].checkForces(), FactorsOf(row.situation, calcCase.gamma0));
    };
    // Every row is checked before the report is written, which opens with
    // the governing row's result. A row whose forces are not all numbers is
    // not checked: its derivation refuses the run, naming where.
    if (calcCase.check && (manyRows || AllFinite(analyses[0]))) {
        for (std::size_t i = 0; i < inputs.size(); ++i) checkRow(i);
    }

    // The governing row: by utilisation with the check, else by the named
    // bolt's force; the first row among equals, as among bolts.
    const int byForce = FirstLargest(outcome.rows, [](const RowOutcome& r) { return r.maxForce; });
    const int governing = calcCase.check && manyRows
                              ? FirstLargest(outcome.rows, [](const RowOutcome& r) { return r.check->utilisation; })
                              : byForce;
    outcome.governingRow = outcome.rows[static_cast<std::size_t>(governing)].row;
    outcome.governingRowByForce = outcome.rows[static_cast<std::size_t>(byForce)].row;

    // Header, body and footer go into one buffer, reserved for what it
    // takes, so it is not copied while it grows.
    const std::size_t derivations = manyRows && calcCase.allRows ? inputs.size() : 1;
    std::size_t typed = 0;
    for (const RowInput& input : inputs) {
        typed += input.texts.n.size() + input.texts.v.size() + input.texts.m.size() +
                 (input.combination ? input.combination->name.size() : 0);
    }
    const ProjectBlock& project = calcCase.project;
    typed += project.project.size() + project.member.size() + project.designer.size() + project.checker.size() +
             project.date.size() + project.reviewer.size() + project.drawing.size();
    ReportText report;
    report.reserve(kFixedReportBytes + derivations * kBytesPerBolt * bolts.size() +
                   (manyRows ? kBytesPerSummaryRow * inputs.size() : 0) + kMaxEscapedBytesPerByte * typed +
                   (calcCase.check ? kSketchBytesPerBolt * bolts.size() : 0));
    // With the capacity check the report is the 计算书: titled, with the sketch.
    const ReportForm form = calcCase.check ? ReportForm::Sheet : ReportForm::Plain;
    if (form == ReportForm::Sheet) {
        AppendSheetTitle(report, calcCase.project);
    } else {
        AppendReportHeader(report);
    }
    if (!calcCase.project.empty()) AppendProjectBlock(report, calcCase.project);
    if (const RowOutcome& governingRow = outcome.rows[static_cast<std::size_t>(governing)]; governingRow.check) {
        AppendCheckConclusion(report, analyses[static_cast<std::size_t>(governing)].checkForces(), *governingRow.check,
                              manyRows ? &governingRow : nullptr);
        AppendLayoutSketch(report, bolts, governingRow.check->governingBolt, governingRow.check->passes);
    }
    if (generatedRows) {
        AppendLoadCaseSection(report, calcCase.loadCases, calcCase.generator, Gamma0Key(calcCase.gamma0),
                              generated.rows.size());
    }
    // A generated row's derivation opens with its loads worked out from the cases.
    const auto appendSubstitution = [&](std::size_t i) {
        if (!generatedRows) return;
        const auto tableIndex = static_cast<std::size_t>(outcome.rows[i].row - 1);
        AppendCombinationSubstitution(report, generated.rows[tableIndex], calcCase.loadCases);
    };

    const auto appendCheck = [&](std::size_t i) {
        assert(outcome.rows[i].check && "a derivation written in full has finite forces, checked beforehand");
        AppendCapacityCheckSection(report, *calcCase.check, calcCase.type, analyses[i].checkForces(),
                                   *outcome.rows[i].check);
    };
    if (!manyRows) {
        appendSubstitution(0);
        AppendDerivation(report, loads[0], bolts, analyses[0], form);
        if (const auto& part = report.notFinite()) return fail(CalcOutcome::Status::Refused, NotFiniteMessage(*part));
        if (calcCase.check) appendCheck(0);
    } else {
        const CombinationSummary summary{outcome.rows, calcCase.gamma0, calcCase.check.has_value(), governing, byForce};
        AppendCombinationSummary(report, summary);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (!calcCase.allRows && i != static_cast<std::size_t>(governing)) continue;
            AppendDerivationHeading(report, outcome.rows[i], calcCase.allRows);
            appendSubstitution(i);
            AppendDerivation(report, loads[i], bolts, analyses[i], form);
            if (calcCase.check) appendCheck(i);
        }
    }
    if (const auto& part = report.notFinite()) {
        std::string message = NotFiniteMessage(*part);
        const bool oneRowWritten = manyRows && !calcCase.allRows;
        return fail(CalcOutcome::Status::Refused,
                    oneRowWritten ? RowPrefix(outcome.governingRow) + "：" + message : std::move(message));
    }
    AppendReportFooter(report, calcCase.check.has_value());

    // Typed texts are escaped and every fragment has a GBK form, so this
    // only fails if a fragment of ours is wrong.
    if (!report.complete()) return fail(CalcOutcome::Status::Refused, kMsgReportNotEncodable);

    const RowOutcome& governingRow = outcome.rows[static_cast<std::size_t>(governing)];
    outcome.status = CalcOutcome::Status::Done;
    outcome.report = std::move(report).Take();
    outcome.governingBolt = governingRow.governingBolt;
    outcome.maxForce = governingRow.maxForce;
    outcome.rotationAxis = governingRow.rotationAxis;
    outcome.check = governingRow.check;
    outcome.analysis = std::move(analyses[static_cast<std::size_t>(governing)]);
    return outcome;
}

}  // namespace vemo
