#include "run/run_inputs.h"

#include <cassert>

#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {

const char* RefusalMessage(AnalysisRefusal refusal) {
    switch (refusal) {
        case AnalysisRefusal::ShearCoincident:
            return kMsgShearCoincident;
        case AnalysisRefusal::TensionOneRow:
            return kMsgTensionOneRow;
        case AnalysisRefusal::TensionAxisRow:
            return kMsgTensionAxisRow;
        case AnalysisRefusal::None:
            break;
    }
    assert(false && "an analysis that was not refused has no refusal message");
    return "";
}

std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount) {
    if (texts.n.empty() && texts.v.empty() && texts.m.empty()) return std::string(kMsgEnterLoads);
    if (boltCount < 1) return std::string(kMsgNoBolts);
    return std::nullopt;
}

LoadInputs ParseLoads(const LoadTexts& texts) {
    return LoadInputs{texts.n, texts.v, texts.m, ParseNumber(texts.n), ParseNumber(texts.v), ParseNumber(texts.m)};
}

}  // namespace vemo
