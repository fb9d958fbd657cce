#include "vemo/case_summary.h"

#include <nlohmann/json.hpp>

#include "vemo/case_file.h"

namespace vemo {

std::string CaseSummaryJson(const CalcCase& calcCase, const CalcOutcome& outcome) {
    nlohmann::ordered_json summary;
    summary["type"] = CalcTypeKey(calcCase.type);
    summary["kind"] = BoltKindKey(calcCase.kind);
    summary["bolts"] = calcCase.bolts.size();
    summary["governingBolt"] = outcome.governingBolt;
    summary["maxForce"] = outcome.maxForce;
    if (outcome.check) {
        const CapacityCheckResult& check = *outcome.check;
        nlohmann::ordered_json part;
        part["shearCapacity"] = check.capacities.shear;
        part["bearingCapacity"] =
            check.capacities.bearing ? nlohmann::ordered_json(*check.capacities.bearing) : nlohmann::ordered_json();
        part["tensionCapacity"] = check.capacities.tension;
        part["governingBolt"] = check.governingBolt;
        part["utilization"] = check.utilisation;
        part["passes"] = check.passes;
        summary["check"] = std::move(part);
    }
    return summary.dump();
}

}  // namespace vemo
