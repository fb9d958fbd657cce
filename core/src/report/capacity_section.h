#pragma once

#include <span>
#include <string>

#include "report/report_text.h"
#include "vemo/calc_type.h"
#include "vemo/calc_outcome.h"
#include "vemo/capacity_check.h"

namespace vemo {

// Appends the capacity check to a report body, after the summary
// lines: the title naming the standard and its clauses, the parameters and
// table values, every capacity derived with its numbers, the governing
// bolt's conditions written out, every bolt's utilisation and the verdict in
// the result lines' style, green when the bolts pass and red when they fail.
// forces and result.bolts hold the bolts in table order, at least one;
// result is CheckBolts(inputs, forces); type says how the forces were taken
// from the calculation, for the line that explains them.
void AppendCapacityCheckSection(ReportText& body, const CapacityCheckInputs& inputs, CalcType type,
                                std::span<const BoltForces> forces, const CapacityCheckResult& result);

// The result line a checked report opens its body with, in the verdict's
// colour: with two rows or more the governing row (governingRow; null for
// one row), then the governing bolt, its N_v and N_t as the check takes them
// (γ0 times the forces where γ0 is not 1), the utilisation rounded up and the
// verdict. forces and result are as for the section.
void AppendCheckConclusion(ReportText& body, std::span<const BoltForces> forces, const CapacityCheckResult& result,
                           const RowOutcome* governingRow);

}  // namespace vemo
