#pragma once

#include <optional>
#include <string>

#include "vemo/calc_case.h"
#include "vemo/calc_run.h"

namespace vemo {

// The GBK report of a run: with one row the derivation (and the check's
// section); with two or more the summary of every row and the governing
// row, then the governing row's derivation (every row's with allRows).
struct CalcReport {
    std::string bytes;                   // the whole GBK document, when not refused
    std::optional<std::string> refusal;  // UTF-8: a value to be written was not a finite number
};

// run is the Done run of calcCase.
CalcReport WriteCalcReport(const CalcCase& calcCase, const CalcRun& run);

}  // namespace vemo
