#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "vemo/load_cases.h"

// The case file's load cases and generator options:
//   "loadCases": [{"name": "D", "action": "G", "group": "", "psiC": "", "psiE": "",
//                  "N": "-20", "V": "30", "M": "40"}],
//   "generator": {"rules": "GB55001-2021", "designLife": 50, "windInSeismic": "0",
//                 "heavyIndustrialFloor": false}
// A case needs its name and action; its other members are texts as typed and
// default to "" (the action's default group and ψ, a load of 0). Every member
// of "generator" may be left out and defaults to GeneratorOptions{}.

namespace vemo {

// Throw CaseError naming the member ("loadCases[1].action: must be …").
std::vector<LoadCase> ReadLoadCases(const nlohmann::json& loadCases);
GeneratorOptions ReadGenerator(const nlohmann::json& generator);

// What the readers read back to the same values: every member, one case a
// line, indented to stand in the case file's top-level object.
std::string LoadCasesText(const std::vector<LoadCase>& loadCases);
std::string GeneratorText(const GeneratorOptions& options);

}  // namespace vemo
