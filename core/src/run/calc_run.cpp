// A calculation run: the input checks, the analysis of the group under each
// row of loads, the capacity check and the governing row. No text is
// written here but the messages that stop a run.

#include "vemo/calc_run.h"

#include <cmath>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "run/run_inputs.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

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

// A table row's field must be a number and nothing else; empty is 0.
std::optional<Refusal> ParseRowField(int row, const char* field, const std::string& text, double& value) {
    if (text.empty()) {
        value = 0.0;
        return std::nullopt;
    }
    const std::optional<double> parsed = ParseWholeNumber(text);
    if (!parsed) {
        return Refusal{
            CalcOutcome::Status::Stopped,
            CombinationRowPrefix(row) + "的" + field + kMsgCombinationNotNumber + text + kMsgCombinationNotNumberTail};
    }
    if (!std::isfinite(*parsed)) {
        return Refusal{
            CalcOutcome::Status::Stopped,
            CombinationRowPrefix(row) + "的" + field + kMsgCombinationNotFinite + text + kMsgCombinationNotFiniteTail};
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
std::size_t FirstLargest(const std::vector<RowOutcome>& rows, Value value) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (value(rows[i]) > value(rows[best])) best = i;
    }
    return best;
}

CalcRun Stopped(CalcOutcome::Status status, std::string message) {
    CalcRun stopped;
    stopped.status = status;
    stopped.message = std::move(message);
    return stopped;
}

}  // namespace

CalcRun RunCalculation(const CalcCase& calcCase) {
    CalcRun run;
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();

    // Rows generated from load cases stand in the table's place.
    std::vector<LoadCombination> generatedTable;
    if (!calcCase.loadCases.empty()) {
        GeneratedTable generated = GenerateCombinations(calcCase.loadCases, calcCase.generator);
        if (generated.rows.empty()) return Stopped(CalcOutcome::Status::Stopped, std::move(generated.error));
        generatedTable.reserve(generated.rows.size());
        for (const GeneratedCombination& row : generated.rows) {
            generatedTable.push_back({row.name, row.situation, row.loads});
        }
        run.generated = std::move(generated.rows);
    }
    const std::vector<LoadCombination>& table = run.generated.empty() ? calcCase.combinations : generatedTable;

    std::vector<RowInput> inputs;
    if (!table.empty()) {
        if (table.size() > static_cast<std::size_t>(kMaxCombinations)) {
            return Stopped(CalcOutcome::Status::Stopped, kMsgTooManyCombinations);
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
        return Stopped(CalcOutcome::Status::Stopped, std::move(*message));
    }
    if (calcCase.check) {
        if (auto message = ValidateCapacityCheck(*calcCase.check, calcCase.kind)) {
            return Stopped(CalcOutcome::Status::Stopped, std::move(*message));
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
                return Stopped(refusal->status, std::move(refusal->message));
            }
        }
        loads.push_back(std::move(parsed));
    }

    const bool manyRows = inputs.size() > 1;
    run.analyses.reserve(inputs.size());
    run.rows.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const RowInput& input = inputs[i];
        run.analyses.push_back(
            AnalyseGroup(bolts, calcCase.type, calcCase.kind, Loads{loads[i].N, loads[i].V, loads[i].M}));
        const GroupAnalysis& analysis = run.analyses.back();
        if (analysis.refusal != AnalysisRefusal::None) {
            std::string message = RefusalMessage(analysis.refusal);
            return Stopped(CalcOutcome::Status::Refused,
                           manyRows ? CombinationRowPrefix(input.row) + "：" + message : message);
        }
        // A row whose derivation is not written must still be a number
        // throughout; the written ones the report checks as it writes them.
        if (manyRows && !AllFinite(analysis)) {
            return Stopped(CalcOutcome::Status::Refused,
                           CombinationRowPrefix(input.row) + kMsgCombinationResultNotFinite);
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
        run.rows.push_back(std::move(row));
    }

    // Every row is checked before the report is written, which opens with
    // the governing row's result. A row whose forces are not all numbers is
    // not checked: its derivation refuses the run, naming where.
    if (calcCase.check && (manyRows || AllFinite(run.analyses[0]))) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            RowOutcome& row = run.rows[i];
            row.check =
                CheckBolts(*calcCase.check, run.analyses[i].checkForces(), FactorsOf(row.situation, calcCase.gamma0));
        }
    }

    // The governing row: by utilisation with the check, else by the named
    // bolt's force; the first row among equals, as among bolts.
    run.governingByForce = FirstLargest(run.rows, [](const RowOutcome& r) { return r.maxForce; });
    run.governing = calcCase.check && manyRows
                        ? FirstLargest(run.rows, [](const RowOutcome& r) { return r.check->utilisation; })
                        : run.governingByForce;
    run.status = CalcOutcome::Status::Done;
    return run;
}

}  // namespace vemo
