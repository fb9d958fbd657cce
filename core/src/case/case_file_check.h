#pragma once

#include <nlohmann/json.hpp>

#include "vemo/calc_case.h"

namespace vemo {

// Reads the "check" member of a case file for a case of this bolt kind.
// Every member present must be well formed, whether or not the connection
// uses it; those the connection uses must be present; the whole must pass
// ValidateCapacityCheck. "surface" and "slipCoefficient" may both be given
// only when they agree. Throws CaseError naming the member otherwise.
CapacityCheckInputs ReadCheck(const nlohmann::json& check, BoltKind kind);

}  // namespace vemo
