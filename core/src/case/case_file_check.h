#pragma once

#include <nlohmann/json.hpp>

#include "vemo/calc_case.h"

namespace vemo {

// Reads the "check" member of a case file. Every member present must be well
// formed, whether or not the connection uses it; those the connection uses
// must be present; the whole must pass ValidateCapacityCheck for the bolt
// kind its connection is of, and its "detailing" ValidateDetailing for no
// bolts and the shear type. "surface" and "slipCoefficient" may both be
// given only when they agree. Throws CaseError naming the member otherwise.
// Whether the check fits the case's bolt kind, calculation type and layout
// is not asked: the case is opened as it was saved, and its run stops.
CapacityCheckInputs ReadCheck(const nlohmann::json& check);

}  // namespace vemo
