#pragma once

#include <optional>
#include <string>

#include "vemo/calc_type.h"
#include "vemo/bolt_table.h"
#include "vemo/capacity_check.h"

namespace vemo {

// The three load fields exactly as typed (UTF-8, not trimmed).
struct LoadTexts {
    std::string n;
    std::string v;
    std::string m;
    friend bool operator==(const LoadTexts&, const LoadTexts&) = default;
};

// Everything a calculation reads.
struct CalcCase {
    BoltTable bolts;
    CalcType type = CalcType::Shear;
    BoltKind kind = BoltKind::HighStrength;
    LoadTexts loads;
    // When present, the bolts' capacities are checked too and the report
    // gains the check's section; inputs that do not fit stop the run.
    std::optional<CapacityCheckInputs> check;
    friend bool operator==(const CalcCase&, const CalcCase&) = default;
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

    // For Done: the bolt that the report's result line names (1-based; 0 when
    // no bolt's force exceeds 0) and its force in kN.
    int governingBolt = 0;
    double maxForce = 0.0;
    // For Done with a capacity check: capacities, every bolt's utilisation and
    // the verdict, as the report's check section gives them.
    std::optional<CapacityCheckResult> check;
};

// Runs the calculation the case's type selects. Writes no file and keeps no
// state: the caller decides what to do with the report.
CalcOutcome Calculate(const CalcCase& calcCase);

}  // namespace vemo
