/*
 * Converts between a CalcCase and the table the combination dialog edits. TableOf builds the table
 * from a case, ApplyTable writes a table back, RunRows gives the rows a run checks, and FieldLoads
 * picks the loads the main fields show.
 */
#include "combinations/combination_table.h"

namespace vemo::ui {

namespace {

// A row with no name and the non-seismic situation holds nothing beyond the plain load fields.
bool IsPlainRow(const LoadCombination& row) { return row.name.empty() && row.situation == Situation::Persistent; }

}  // namespace

CombinationTable TableOf(const CalcCase& calcCase) {
    CombinationTable table{calcCase.combinations, calcCase.gamma0, calcCase.allRows, calcCase.loadCases,
                           calcCase.generator};
    // A case with load cases stores no rows, so its rows are generated again here; with neither
    // cases nor rows, the load fields become the single row.
    if (!table.loadCases.empty()) {
        table.rows = RunRows(calcCase);
    } else if (table.rows.empty()) {
        table.rows.push_back({{}, Situation::Persistent, calcCase.loads});
    }
    return table;
}

std::vector<LoadCombination> GeneratedRows(const GeneratedTable& generated) {
    std::vector<LoadCombination> rows;
    // Only the name, situation and loads of each generated row are kept.
    for (const GeneratedCombination& row : generated.rows) rows.push_back({row.name, row.situation, row.loads});
    return rows;
}

std::vector<LoadCombination> RunRows(const CalcCase& calcCase) {
    if (calcCase.loadCases.empty()) return calcCase.combinations;
    return GeneratedRows(GenerateCombinations(calcCase.loadCases, calcCase.generator));
}

void ApplyTable(const CombinationTable& table, CalcCase& calcCase) {
    calcCase.gamma0 = table.gamma0;
    calcCase.allRows = table.allRows;
    calcCase.loadCases = table.loadCases;
    // The options are kept only when there are load cases; otherwise they return to their
    // defaults.
    calcCase.generator = table.loadCases.empty() ? GeneratorOptions{} : table.generator;
    if (!table.loadCases.empty()) {
        calcCase.loads = {};
        calcCase.combinations.clear();
        return;
    }
    // Zero rows, or one plain row, go back into calcCase.loads; one row named "C1", or any two
    // rows, are kept as the combination table.
    if (table.rows.size() <= 1 && (table.rows.empty() || IsPlainRow(table.rows.front()))) {
        calcCase.loads = table.rows.empty() ? LoadTexts{} : table.rows.front().loads;
        calcCase.combinations.clear();
        return;
    }
    calcCase.loads = {};
    calcCase.combinations = table.rows;
}

const LoadTexts& FieldLoads(const CalcCase& calcCase) {
    return calcCase.combinations.empty() ? calcCase.loads : calcCase.combinations.front().loads;
}

LoadTexts& FieldLoads(CalcCase& calcCase) {
    return calcCase.combinations.empty() ? calcCase.loads : calcCase.combinations.front().loads;
}

}  // namespace vemo::ui
