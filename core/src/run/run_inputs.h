#pragma once

#include <optional>
#include <string>

#include "vemo/group_analysis.h"
#include "vemo/load_texts.h"

// What a run reads before it analyses anything: the input checks and the
// load fields' numbers.

namespace vemo {

struct LoadInputs {
    std::string textN, textV, textM;
    double N = 0.0, V = 0.0, M = 0.0;  // kN, kN, kN*m
};

// The message that stops a run, or nullopt when the run may go on.
std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount);

LoadInputs ParseLoads(const LoadTexts& texts);

// The message of an analysis refused; analysis.refusal is not None.
const char* RefusalMessage(AnalysisRefusal refusal);

}  // namespace vemo
