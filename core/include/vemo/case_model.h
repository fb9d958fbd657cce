#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/check_fields.h"
#include "vemo/number_fields.h"

// The case as a front end edits it, with every rule of editing it: the
// desktop's document and the page's wrap one each. Plain C++, no text of
// any one front end.

namespace vemo {

// Everything the user has entered: the case as it is saved and calculated,
// and the check's inputs, kept while the check is off (the case then has
// none). One step of an editing history.
struct CaseInputs {
    CalcCase calcCase;
    CapacityCheckInputs keptCheck;

    CheckSettings check() const { return {calcCase.check.has_value(), calcCase.check.value_or(keptCheck)}; }
    friend bool operator==(const CaseInputs&, const CaseInputs&) = default;
};

// The inputs of a first run: a fresh case with the check as given.
CaseInputs StartingInputs(const CheckSettings& check);

// What the combination dialog edits: the rows of loads with γ0 and the
// all-rows option, or the load cases the rows are generated from.
struct CombinationTable {
    std::vector<LoadCombination> rows;
    Gamma0 gamma0 = Gamma0::G1_0;
    bool allRows = false;
    // With load cases the rows are those they generate, and the case keeps
    // the cases, not the rows.
    std::vector<LoadCase> loadCases;
    GeneratorOptions generator;
    friend bool operator==(const CombinationTable&, const CombinationTable&) = default;
};

// The rows a table of load cases gives (none when the generator refuses them).
std::vector<LoadCombination> GeneratedRows(const GeneratedTable& generated);

// The three load fields, in the order of LoadTexts.
enum class LoadField { N, V, M };
inline constexpr LoadField kLoadFields[] = {LoadField::N, LoadField::V, LoadField::M};
const char* LoadFieldName(LoadField field);  // "N", "V", "M"

class CaseModel {
public:
    CaseModel() = default;
    explicit CaseModel(CaseInputs inputs) : inputs_(std::move(inputs)) {}

    const CaseInputs& inputs() const { return inputs_; }
    const CalcCase& calcCase() const { return inputs_.calcCase; }
    CheckSettings check() const { return inputs_.check(); }

    // The inputs replaced whole: a step undone or redone.
    void Restore(const CaseInputs& inputs);
    // A case read from a file: the check on with its inputs, or off with
    // the inputs kept for next time.
    void Open(const CalcCase& opened);
    // 新建: a fresh case; the check's inputs are kept, off.
    void New();

    // The bolt table. A refusal is the message to show; nullopt when the
    // edit was done or is refused without a word (a text left empty, a
    // bolt already standing there), and then the table says which.
    std::optional<std::string> AddBolt(std::string_view x, std::string_view y);
    std::optional<std::string> ModifyBolt(int index, std::string_view x, std::string_view y);
    // Deletes the bolts (0-based, any order; an index naming no bolt is passed over).
    void DeleteBolts(std::span<const int> indices);
    void SetBolts(const BoltTable& bolts);
    std::optional<std::string> QuickModel(const GridTexts& texts);

    void SetType(CalcType type);
    void SetKind(BoltKind kind);

    // The load fields show and edit the case's one row of loads: the load
    // fields, or the combination table's first row. While load cases
    // generate the rows they show the first generated row and are not
    // edited (SetLoad changes nothing).
    LoadTexts fieldLoads() const;
    bool loadFieldsEditable() const { return inputs_.calcCase.loadCases.empty(); }
    void SetLoad(LoadField field, std::string text);
    // The rows a run checks: generated from the load cases, or the table's.
    std::vector<LoadCombination> runRows() const;

    // The table as the combination dialog edits it: a case without a table
    // shows its load fields as the one row.
    CombinationTable combinationTable() const;
    // Puts the table into the case. One row with neither a name nor a
    // seismic situation is the load fields again, whatever γ0 and the
    // all-rows option are: γ0 and the option stay in the case, its file
    // writes them ("gamma0", "allRows") beside N, V and M, and a run applies
    // γ0 to that row's check as it would to the table's one row (the report
    // is the same byte for byte). So a case whose table was opened and left
    // as it was stays as it was. No rows empty the load fields.
    void SetCombinationTable(const CombinationTable& table);

    void SetCheck(const CheckSettings& check);
    void SetProject(const ProjectBlock& project);

    // 计算: the load fields must each be empty or wholly a number
    // (NumberFieldRefusal; the table's rows are the run's own matter), then
    // the case is run. The outcome is kept with the case it ran.
    const CalcOutcome& Calculate();
    // The last run's outcome while it describes the inputs: while the case
    // is the one it ran, again after a step back to it; nullptr while the
    // case differs, so that no result is shown for inputs that no longer
    // exist. The check's inputs kept while it is off are not the case.
    const CalcOutcome* outcome() const;

private:
    void Replace(CaseInputs next) { inputs_ = std::move(next); }

    CaseInputs inputs_;
    std::optional<CalcOutcome> outcome_;
    CalcCase ran_;  // the case outcome_ is of
};

}  // namespace vemo
