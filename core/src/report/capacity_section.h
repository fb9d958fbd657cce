#pragma once

#include <span>
#include <string>

#include "report/report_text.h"
#include "vemo/calc_type.h"
#include "vemo/calc_outcome.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_check.h"

namespace vemo {

// Appends the capacity check to a report body, after the summary
// lines: the title naming the standard and its clauses, the parameters and
// table values, every capacity derived with its numbers, the governing
// bolt's conditions written out, every bolt's utilisation and the verdict in
// the result lines' style, green when the bolts pass and red when they fail.
// forces and result.bolts hold the bolts in table order, at least one;
// result is CheckBolts(inputs, forces, factors, detailing.reduction()); type
// says how the forces were taken from the calculation, for the line that
// explains them. l1 and η, and the factor of 11.4.4, come before the
// capacities, which are written as the tables give them, then as reduced.
void AppendCapacityCheckSection(ReportText& body, const CapacityCheckInputs& inputs, CalcType type,
                                std::span<const BoltForces> forces, const CapacityCheckResult& result,
                                const DetailingResult& detailing);

// The result line a checked report opens its body with, in the verdict's
// colour: with two rows or more the governing row (governingRow; null for
// one row), then the governing bolt, its N_v and N_t as the check takes them
// (γ0 times the forces where γ0 is not 1), the utilisation rounded up, the
// count of detailing items that fail (when any) and the whole verdict. forces and result are as for
// the section.
void AppendCheckConclusion(ReportText& body, std::span<const BoltForces> forces, const CapacityCheckResult& result,
                           const DetailingResult& detailing, const RowOutcome* governingRow);

// The opening of a result line in the verdict's colour.
void AppendVerdictOpening(ReportText& body, bool passes);

}  // namespace vemo
