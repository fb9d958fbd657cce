#pragma once

#include <vector>

#include "vemo/calculation.h"

namespace vemo::ui {

// What the 荷载组合… dialog edits: the rows of loads with their γ0 and the
// all-rows option. A case without a combination table shows its load fields
// as the one row.
struct CombinationTable {
    std::vector<LoadCombination> rows;
    Gamma0 gamma0 = Gamma0::G1_0;
    bool allRows = false;
    // With load cases the rows are generated from them and the case keeps
    // the cases, not the rows.
    std::vector<LoadCase> loadCases;
    GeneratorOptions generator;
    friend bool operator==(const CombinationTable&, const CombinationTable&) = default;
};

CombinationTable TableOf(const CalcCase& calcCase);

// The rows a table of load cases gives (none when the generator refuses them).
std::vector<LoadCombination> GeneratedRows(const GeneratedTable& generated);

// The rows a run of the case checks, as the dialog and the main dialog's
// line show them: generated from its load cases, or its table.
std::vector<LoadCombination> RunRows(const CalcCase& calcCase);

// Puts the table into the case. One row with neither a name nor a seismic
// situation is the load fields again, so that a case whose table was opened
// and left as it was stays as it was (and its file stays of the first
// version); an empty table empties the load fields.
void ApplyTable(const CombinationTable& table, CalcCase& calcCase);

// The loads the main dialog's N, V and M fields show and edit: the first
// row's while the case has a table (with load cases, RunRows' first row is
// shown and the fields do not edit it).
const LoadTexts& FieldLoads(const CalcCase& calcCase);
LoadTexts& FieldLoads(CalcCase& calcCase);

}  // namespace vemo::ui
