#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "vemo/bolt_table.h"
#include "vemo/detailing_inputs.h"

namespace vemo {

// Reads the "detailing" member of a case file's "check". Every member is
// optional and must be well formed; throws CaseError naming the member
// otherwise. Whether the inputs fit the case is ValidateDetailing's question.
DetailingInputs ReadDetailing(const nlohmann::json& detailing);

// The members as ReadDetailing reads them back: those that are given, the
// choices always.
std::string DetailingText(const DetailingInputs& detailing);

}  // namespace vemo
