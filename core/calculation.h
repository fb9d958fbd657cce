#pragma once

#include <string>

#include "bolt_group_state.h"
#include "report_frame.h"

namespace vemo {

// What a calculation run hands back to the front end that asked for it.
struct CalcOutcome {
    enum class Status {
        Stopped,  // an input check failed; message says which
        Refused,  // a bolt's force would not be a number; message says why
        Done,     // state.report holds the whole GBK document
    };
    Status status = Status::Stopped;
    std::string message;  // UTF-8, for Stopped and Refused
};

// Both leave state.report untouched unless the run is Done; neither touches
// the bolt table, the type or the kind.
CalcOutcome CalcShearGroup(BoltGroupState& state, const LoadTexts& texts);
CalcOutcome CalcTensionGroup(BoltGroupState& state, const LoadTexts& texts);

// The calculation that state.calcType selects.
CalcOutcome RunCalculation(BoltGroupState& state, const LoadTexts& texts);

}  // namespace vemo
