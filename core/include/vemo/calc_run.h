#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vemo/calc_case.h"
#include "vemo/calc_outcome.h"
#include "vemo/group_analysis.h"
#include "vemo/load_cases.h"

namespace vemo {

// A calculation run up to its report, which it does not write: the input
// checks, the rows of loads read, the group analysed and the capacity
// checked under each row, and the governing row. The report is written from
// it (WriteCalcReport); Calculate does both.
struct CalcRun {
    // Done when the run may be reported; else Stopped or Refused, with the
    // message that says why, and nothing below is set.
    CalcOutcome::Status status = CalcOutcome::Status::Stopped;
    std::string message;  // UTF-8

    // The rows generated from the case's load cases, in table order; empty
    // when the case has none.
    std::vector<GeneratedCombination> generated;
    // Every row run, in table order, and the group's analysis under each.
    std::vector<RowOutcome> rows;
    std::vector<GroupAnalysis> analyses;
    // Indexes into rows: the governing row (by utilisation with the check
    // and two rows or more, else by force) and the governing row by force.
    std::size_t governing = 0;
    std::size_t governingByForce = 0;

    bool manyRows() const { return rows.size() > 1; }
};

CalcRun RunCalculation(const CalcCase& calcCase);

}  // namespace vemo
