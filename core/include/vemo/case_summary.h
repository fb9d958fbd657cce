#pragma once

#include <string>

#include "vemo/calc_case.h"
#include "vemo/calc_outcome.h"

namespace vemo {

// A finished run in brief, for scripts and parametric studies: one line of
// JSON (UTF-8, no line end) with "type", "kind", "bolts" (the count),
// "governingBolt" and "maxForce" (the bolt the report's result line names and
// its force, kN), for ordinary bolts in tension "rotationAxis" (the y of the
// rotation axis in the case's own coordinates, mm; absent for the other
// paths, where there is no such axis), and when the case has a capacity check, "check" with
// "shearCapacity", "bearingCapacity" (null for the friction type),
// "tensionCapacity" (kN), "governingBolt", "utilization" and "passes".
// A case with a combination table, or with load cases that generate one,
// adds "rows" (each with "row", its place
// in the table, "name", "situation", "N", "V", "M", "maxForce",
// "governingBolt" and "utilization", the factored one, null without the
// check), "governingRow" and "governingRowByForce"; the members above then
// describe the governing row. Numbers are plain doubles, not the report's truncated texts.
// outcome must be the Done outcome of Calculate(calcCase).
std::string CaseSummaryJson(const CalcCase& calcCase, const CalcOutcome& outcome);

}  // namespace vemo
