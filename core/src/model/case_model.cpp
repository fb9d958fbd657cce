#include "vemo/case_model.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

bool IsPlainRow(const LoadCombination& row) { return row.name.empty() && row.situation == Situation::Persistent; }

// The load fields' members and names, in the order of LoadField.
constexpr std::string LoadTexts::*kFieldMembers[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};
constexpr const char* kFieldNames[] = {"N", "V", "M"};

std::string LoadTexts::*FieldMember(LoadField field) { return kFieldMembers[static_cast<std::size_t>(field)]; }

// The table's edit of a bolt at the fields' texts: a refusal, or nothing to
// say (done, a text left empty, or a duplicate refused without a word).
std::optional<std::string> EditBoltAt(BoltTable& table, std::string_view xText, std::string_view yText,
                                      FieldCommand command,
                                      const std::function<BoltTable::Edit(BoltTable&, BoltPoint)>& edit) {
    if (auto refusal = NumberFieldRefusal("X", xText, command)) return refusal;
    if (auto refusal = NumberFieldRefusal("Y", yText, command)) return refusal;
    const std::optional<double> x = ParseWholeNumber(xText);
    const std::optional<double> y = ParseWholeNumber(yText);
    if (!x || !y) return std::nullopt;  // a field left empty
    switch (edit(table, {*x, *y})) {
        case BoltTable::Edit::Full:
            return std::string(kMsgBoltTableFull);
        case BoltTable::Edit::NotFinite:
            return std::string(kMsgCoordinateNotFinite);
        default:
            return std::nullopt;
    }
}

}  // namespace

CaseInputs StartingInputs(const CheckSettings& check) {
    CaseInputs inputs;
    inputs.keptCheck = check.inputs;
    if (check.enabled) inputs.calcCase.check = check.inputs;
    return inputs;
}

std::vector<LoadCombination> GeneratedRows(const GeneratedTable& generated) {
    std::vector<LoadCombination> rows;
    rows.reserve(generated.rows.size());
    for (const GeneratedCombination& row : generated.rows) rows.push_back({row.name, row.situation, row.loads});
    return rows;
}

const char* LoadFieldName(LoadField field) { return kFieldNames[static_cast<std::size_t>(field)]; }

void CaseModel::Restore(const CaseInputs& inputs) { Replace(inputs); }

void CaseModel::Open(const CalcCase& opened) { Replace({opened, opened.check.value_or(inputs_.keptCheck)}); }

void CaseModel::New() { Replace({CalcCase{}, inputs_.keptCheck}); }

std::optional<std::string> CaseModel::AddBolt(std::string_view x, std::string_view y) {
    BoltTable next = inputs_.calcCase.bolts;
    auto refusal = EditBoltAt(next, x, y, FieldCommand::AddBolt,
                              [](BoltTable& table, BoltPoint point) { return table.Add(point); });
    SetBolts(next);
    return refusal;
}

std::optional<std::string> CaseModel::ModifyBolt(int index, std::string_view x, std::string_view y) {
    BoltTable next = inputs_.calcCase.bolts;
    auto refusal = EditBoltAt(next, x, y, FieldCommand::ModifyBolt,
                              [index](BoltTable& table, BoltPoint point) { return table.Modify(index, point); });
    SetBolts(next);
    return refusal;
}

void CaseModel::DeleteBolts(std::span<const int> indices) {
    std::vector<int> rows(indices.begin(), indices.end());
    // From the last up, so that each index still names its bolt.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    BoltTable next = inputs_.calcCase.bolts;
    for (int row : rows) next.Delete(row);
    SetBolts(next);
}

void CaseModel::SetBolts(const BoltTable& bolts) {
    CaseInputs next = inputs_;
    next.calcCase.bolts = bolts;
    Replace(std::move(next));
}

std::optional<std::string> CaseModel::QuickModel(const GridTexts& texts) {
    BoltTable next = inputs_.calcCase.bolts;
    if (auto refusal = ApplyQuickModel(texts, next)) return refusal;
    SetBolts(next);
    return std::nullopt;
}

void CaseModel::SetType(CalcType type) {
    CaseInputs next = inputs_;
    next.calcCase.type = type;
    Replace(std::move(next));
}

void CaseModel::SetKind(BoltKind kind) {
    CaseInputs next = inputs_;
    next.calcCase.kind = kind;
    Replace(std::move(next));
}

LoadTexts CaseModel::fieldLoads() const {
    const CalcCase& shown = inputs_.calcCase;
    if (!loadFieldsEditable()) {
        const std::vector<LoadCombination> rows = runRows();
        return rows.empty() ? LoadTexts{} : rows.front().loads;
    }
    return shown.combinations.empty() ? shown.loads : shown.combinations.front().loads;
}

void CaseModel::SetLoad(LoadField field, std::string text) {
    if (!loadFieldsEditable()) return;
    CaseInputs next = inputs_;
    CalcCase& edited = next.calcCase;
    LoadTexts& loads = edited.combinations.empty() ? edited.loads : edited.combinations.front().loads;
    loads.*FieldMember(field) = std::move(text);
    Replace(std::move(next));
}

std::vector<LoadCombination> CaseModel::runRows() const {
    const CalcCase& shown = inputs_.calcCase;
    if (shown.loadCases.empty()) return shown.combinations;
    return GeneratedRows(GenerateCombinations(shown.loadCases, shown.generator));
}

CombinationTable CaseModel::combinationTable() const {
    const CalcCase& shown = inputs_.calcCase;
    CombinationTable table{shown.combinations, shown.gamma0, shown.allRows, shown.loadCases, shown.generator};
    if (!table.loadCases.empty()) {
        table.rows = runRows();
    } else if (table.rows.empty()) {
        table.rows.push_back({{}, Situation::Persistent, shown.loads});
    }
    return table;
}

void CaseModel::SetCombinationTable(const CombinationTable& table) {
    CaseInputs next = inputs_;
    CalcCase& edited = next.calcCase;
    edited.gamma0 = table.gamma0;
    edited.allRows = table.allRows;
    edited.loadCases = table.loadCases;
    edited.generator = table.loadCases.empty() ? GeneratorOptions{} : table.generator;
    if (!table.loadCases.empty()) {
        edited.loads = {};
        edited.combinations.clear();
    } else if (table.rows.size() <= 1 && (table.rows.empty() || IsPlainRow(table.rows.front()))) {
        edited.loads = table.rows.empty() ? LoadTexts{} : table.rows.front().loads;
        edited.combinations.clear();
    } else {
        edited.loads = {};
        edited.combinations = table.rows;
    }
    Replace(std::move(next));
}

void CaseModel::SetCheck(const CheckSettings& check) {
    CaseInputs next = inputs_;
    next.keptCheck = check.inputs;
    next.calcCase.check.reset();
    if (check.enabled) next.calcCase.check = check.inputs;
    Replace(std::move(next));
}

void CaseModel::SetProject(const ProjectBlock& project) {
    CaseInputs next = inputs_;
    next.calcCase.project = project;
    Replace(std::move(next));
}

const CalcOutcome* CaseModel::outcome() const { return outcome_ && ran_ == inputs_.calcCase ? &*outcome_ : nullptr; }

const CalcOutcome& CaseModel::Calculate() {
    const CalcCase& current = inputs_.calcCase;
    ran_ = current;
    // The table's rows, typed or generated, are read strictly by the run itself.
    if (current.combinations.empty() && current.loadCases.empty()) {
        for (LoadField field : kLoadFields) {
            if (auto refusal = NumberFieldRefusal(LoadFieldName(field), current.loads.*FieldMember(field),
                                                  FieldCommand::Calculate)) {
                CalcOutcome refused;
                refused.status = CalcOutcome::Status::Stopped;
                refused.message = std::move(*refusal);
                return outcome_.emplace(std::move(refused));
            }
        }
    }
    return outcome_.emplace(vemo::Calculate(current));
}

}  // namespace vemo
