#pragma once

#include "vemo/calc_case.h"
#include "vemo/calc_outcome.h"

namespace vemo {

// Runs the calculation the case's type selects, under every row of loads.
// With one row the report is the derivation (and the check's section); with
// two or more it opens with the summary of every row and the governing row,
// then the governing row's derivation (every row's with allRows). Writes no file and keeps no
// state: the caller decides what to do with the report.
CalcOutcome Calculate(const CalcCase& calcCase);

}  // namespace vemo
