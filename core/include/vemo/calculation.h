#pragma once

#include <string>

#include "vemo/bolt_group_state.h"
#include "vemo/bolt_table.h"

namespace vemo {

// The three load fields exactly as typed (UTF-8, not trimmed).
struct LoadTexts {
    std::string n;
    std::string v;
    std::string m;
};

// Everything a calculation reads.
struct CalcCase {
    BoltTable bolts;
    CalcType type = CalcType::Shear;
    BoltKind kind = BoltKind::HighStrength;
    LoadTexts loads;
};

// What a calculation run hands back to the front end that asked for it.
struct CalcOutcome {
    enum class Status {
        Stopped,  // an input check failed; message says which
        Refused,  // a bolt's force would not be a number; message says why
        Done,     // report holds the whole GBK document
    };
    Status status = Status::Stopped;
    std::string message;  // UTF-8, for Stopped and Refused
    std::string report;   // GBK bytes, for Done
};

// Runs the calculation the case's type selects. Writes no file and keeps no
// state: the caller decides what to do with the report.
CalcOutcome Calculate(const CalcCase& calcCase);

}  // namespace vemo
