#pragma once

#include <stdexcept>
#include <string_view>

#include "vemo/calculation.h"

namespace vemo {

// A case file that is not valid; what() names what is wrong and where.
class CaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a case file's JSON text. Throws CaseError for anything that is not a
// valid case; never gives a half-read case.
CalcCase ParseCase(std::string_view json);

// The texts of "type" and "kind": "shear", "tension"; "high-strength", "ordinary".
const char* CalcTypeKey(CalcType type);
const char* BoltKindKey(BoltKind kind);

}  // namespace vemo
