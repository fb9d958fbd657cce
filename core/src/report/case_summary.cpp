/*
 * Builds a compact JSON summary of a calculation case and its outcome with nlohmann's
 * ordered_json, so keys stay in insertion order. CaseSummaryJson writes the case type, bolt kind,
 * bolt count and governing force. It adds a check object when the outcome has one, with the
 * detailing nested inside it by AddDetailing, and a rows array when the case has combinations or
 * load cases. Optional values that are absent are written as JSON null rather than left out.
 */
#include "vemo/case_summary.h"

#include <nlohmann/json.hpp>

#include "vemo/case_file.h"
#include "vemo/detailing_names.h"

namespace vemo {

namespace {

using Json = nlohmann::ordered_json;

void AddDetailing(Json& check, const DetailingResult& detailing) {
    // η and the increase factor are held in thousandths and written as plain numbers, so 850
    // becomes 0.85. l1 is null when the long-joint reduction was not applied.
    check["eta"] = detailing.longJoint.eta1000 / 1000.0;
    check["l1"] = detailing.longJoint.applied() ? Json(detailing.longJoint.l1) : Json();
    check["increase"] = detailing.increase1000 / 1000.0;
    Json items = Json::array();
    for (const DetailingItem& item : detailing.items) {
        Json entry;
        entry["item"] = DetailingItemKey(item.kind);
        entry["actual"] = item.actual;
        entry["limit"] = item.limit;
        entry["passes"] = item.passes;
        // The bolt pair is written only for MinSpacing items, and the edge only when item.edge is
        // set; other items have neither key.
        if (item.kind == DetailingItemKind::MinSpacing) entry["bolts"] = {item.firstBolt, item.secondBolt};
        if (item.edge) entry["edge"] = PlateEdgeKey(*item.edge);
        items.push_back(std::move(entry));
    }
    Json part;
    part["d0"] = detailing.hole.d0;
    part["passes"] = detailing.passes();
    part["items"] = std::move(items);
    check["detailing"] = std::move(part);
}

}  // namespace

std::string CaseSummaryJson(const CalcCase& calcCase, const CalcOutcome& outcome) {
    nlohmann::ordered_json summary;
    summary["type"] = CalcTypeKey(calcCase.type);
    summary["kind"] = BoltKindKey(calcCase.kind);
    summary["bolts"] = calcCase.bolts.size();
    summary["governingBolt"] = outcome.governingBolt;
    summary["maxForce"] = outcome.maxForce;
    if (outcome.rotationAxis) summary["rotationAxis"] = *outcome.rotationAxis;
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
        if (outcome.detailing) AddDetailing(part, *outcome.detailing);
        summary["check"] = std::move(part);
    }
    // The rows array is written only when the case has combinations or load cases, and
    // governingRow and governingRowByForce are written only with it.
    if (!calcCase.combinations.empty() || !calcCase.loadCases.empty()) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const RowOutcome& row : outcome.rows) {
            nlohmann::ordered_json item;
            item["row"] = row.row;
            item["name"] = row.name;
            item["situation"] = SituationKey(row.situation);
            item["N"] = row.values.N;
            item["V"] = row.values.V;
            item["M"] = row.values.M;
            item["maxForce"] = row.maxForce;
            item["governingBolt"] = row.governingBolt;
            // A row without a check gets a null utilisation.
            item["utilization"] = row.check ? nlohmann::ordered_json(row.check->utilisation) : nlohmann::ordered_json();
            rows.push_back(std::move(item));
        }
        summary["rows"] = std::move(rows);
        summary["governingRow"] = outcome.governingRow;
        summary["governingRowByForce"] = outcome.governingRowByForce;
    }
    // dump(-1) gives one-line output with no indentation. ensure_ascii false leaves non-ASCII text
    // unescaped, and the replace handler substitutes invalid UTF-8 instead of throwing.
    return summary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace vemo
