/*
 * Converts between a CalcCase and the table the combination dialog edits. A case without
 * combinations shows as one unnamed persistent row holding its plain loads. On the way back, a
 * lone plain row or an empty table collapses into plain loads again. FieldLoads gives the loads
 * that the main fields edit: the first combination's when any exist.
 */
#include "combination_table.h"

namespace vemo::ui {

namespace {

bool IsPlainRow(const LoadCombination& row) { return row.name.empty() && row.situation == Situation::Persistent; }

}  // namespace

CombinationTable TableOf(const CalcCase& calcCase) {
    CombinationTable table{calcCase.combinations, calcCase.gamma0, calcCase.allRows};
    if (table.rows.empty()) table.rows.push_back({{}, Situation::Persistent, calcCase.loads});
    return table;
}

void ApplyTable(const CombinationTable& table, CalcCase& calcCase) {
    calcCase.gamma0 = table.gamma0;
    calcCase.allRows = table.allRows;
    // For example, a single row with a name stays a combination, while a single unnamed persistent
    // row becomes plain loads.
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
