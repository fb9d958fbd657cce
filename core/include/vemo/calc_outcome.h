#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vemo/capacity_check.h"
#include "vemo/group_analysis.h"
#include "vemo/load_combination.h"
#include "vemo/load_texts.h"

namespace vemo {

// One row of loads as run: the combination table's row, or the load fields.
struct RowOutcome {
    int row = 0;       // 1-based place in the combination table (1 for the load fields)
    std::string name;  // as the report names it: as typed, or "组合k"
    Situation situation = Situation::Persistent;
    LoadTexts loads;  // as typed
    Loads values;     // as read
    // The bolt the row's result line names (1-based; 0 when no force exceeds
    // 0) and its force in kN.
    int governingBolt = 0;
    double maxForce = 0.0;
    // Tension type, ordinary bolts: the rotation axis, mm, in the bolts' own
    // coordinates (GroupAnalysis::rotationAxis); nullopt for the other paths.
    std::optional<double> rotationAxis;
    // With a capacity check: the row's, factored (its utilisation is γ0·u or γRE·u).
    std::optional<CapacityCheckResult> check;
};

// What a calculation run hands back to the front end that asked for it.
struct CalcOutcome {
    enum class Status {
        Stopped,  // an input check (or the capacity check's inputs) failed; message says which
        Refused,  // a bolt's force would not be a number; message says why
        Done,     // report holds the whole GBK document
    };
    Status status = Status::Stopped;
    std::string message;  // UTF-8, for Stopped and Refused
    std::string report;   // GBK bytes, for Done

    // For Done: every row run, in table order, and the governing row's place
    // in the table (1-based): by utilisation with the check, else by force,
    // and by force alone; the first row among equals.
    std::vector<RowOutcome> rows;
    int governingRow = 0;
    int governingRowByForce = 0;

    // For Done, of the governing row: the bolt that the report's result line
    // names (1-based; 0 when no bolt's force exceeds 0) and its force in kN.
    int governingBolt = 0;
    double maxForce = 0.0;
    std::optional<double> rotationAxis;  // as RowOutcome's
    // For Done with a capacity check: capacities, every bolt's utilisation and
    // the verdict, as the report's check section gives them; the verdict of
    // the governing row passes only when every row passes.
    std::optional<CapacityCheckResult> check;
    // For Done: the governing row's analysis, every bolt's forces in table
    // order, the centroid and the ordinary path's rotation axis, for the
    // front ends that show them beside the bolts.
    GroupAnalysis analysis;
};

}  // namespace vemo
