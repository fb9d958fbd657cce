/*
 * Runs the steps every bolt group calculation shares and gives the shear and tension sections
 * small helpers for building the report. RunCalcFrame checks the inputs and parses the loads. It
 * then appends the load echo and the centroid section, calls the type's section function, wraps
 * the body and encodes it as GBK. A failing step returns at once, and only a run that finishes
 * replaces state.report. ForceGuard keeps the first refusal the section code reports. The Append
 * helpers add fixed HTML fragments with the given numbers.
 */
#include "calc_frame.h"

#include <algorithm>
#include <cmath>

#include "gbk.h"
#include "messages.h"
#include "number_format.h"

namespace vemo {

void ForceGuard::Check(int boltNumber, double force, double divisorSum, bool divisorNegligible,
                       const char* negligibleMessage) {
    // Once a refusal is set, later calls do nothing, so the message stays that of the first bolt
    // checked.
    if (refusal_) return;
    // For the same bolt, a negligible divisor is reported before a non-finite force.
    if (divisorNegligible) {
        refusal_ = negligibleMessage;
    } else if (!std::isfinite(force) || !std::isfinite(divisorSum)) {
        refusal_ = std::string(kMsgNotFiniteHead) + FormatInt(boltNumber) + kMsgNotFiniteTail;
    }
}

LargestForce FindLargestForce(WorkMatrix& forces, int n, int column) {
    LargestForce largest;
    for (int i = 0; i < n; ++i) {
        if (forces[i][column] > largest.value) {
            largest.value = forces[i][column];
            largest.bolt = i + 1;
        }
    }
    return largest;
}

void AppendBoltHeading(std::string& body, int number) {
    body += "<br><hr><li>计算第";
    body += FormatInt(number);
    body += "个螺栓:";
}

double DistanceWithoutSign(double value, double reference) {
    double d = value - reference;
    // Flips the sign: value 30 with reference 80 gives -50, which becomes 50.
    if (d < 0) d = d * (-1.0);
    return d;
}

void AppendDistanceLine(std::string& body, const char* label, double value, const std::string& referenceText,
                        double distance) {
    body += label;
    AppendFixed3(body, value);
    body += "－";
    body += referenceText;
    body += " | ＝ ";
    AppendFixed3(body, distance);
    body += " (mm)";
}

void AppendLargestForceLine(std::string& body, const char* opening, const LargestForce& largest) {
    body += opening;
    body += FormatInt(largest.bolt);
    body += "号螺栓，N<sub>max</sub>=";
    AppendFixed3(body, largest.value);
    body += " kN</font></strong>";
}

double AppendShareSection(std::string& body, const char* title, double load, int n, const char* resultOpening) {
    // This divides by n, so callers pass a positive count. A load of 100 over 4 bolts gives a
    // share of 25.
    const double share = load / static_cast<double>(n);
    body += title;
    AppendFixed3(body, load);
    body += '/';
    body += FormatInt(n);
    body += resultOpening;
    AppendFixed3(body, share);
    body += " kN";
    return share;
}

CalcOutcome RunCalcFrame(BoltGroupState& state, const LoadTexts& texts, TypeSections sections) {
    if (auto message = CheckCalcInputs(texts, state.boltCount)) {
        return {CalcOutcome::Status::Stopped, std::move(*message)};
    }
    const LoadInputs loads = ParseLoads(texts);
    // The length is capped at kMaxBolts, so a boltCount above the array size cannot reach past it.
    const std::span<const BoltPoint> bolts(state.bolts.data(),
                                           static_cast<std::size_t>(std::min(state.boltCount, kMaxBolts)));

    std::string body;
    body.reserve(1024 + 900 * bolts.size());
    AppendLoadEcho(body, loads);
    const Centroid centroid = AppendCentroidSection(body, bolts);
    // The section function gets references to loads and centroid, which live in this frame and are
    // valid only during the call.
    if (auto refusal = sections(body, TypeSectionsInput{loads, centroid, bolts, state.boltKind})) {
        return {CalcOutcome::Status::Refused, std::move(*refusal)};
    }
    WrapReport(body);

    // Typed texts are escaped and every literal has a GBK form, so this
    // only fails if a literal of ours is wrong.
    std::optional<std::string> gbk = EncodeGbk(body);
    if (!gbk) return {CalcOutcome::Status::Refused, kMsgReportNotEncodable};
    // The report is replaced only here, on Done. Every earlier return leaves the previous report
    // in place.
    state.report = std::move(*gbk);
    return {CalcOutcome::Status::Done, {}};
}

CalcOutcome RunCalculation(BoltGroupState& state, const LoadTexts& texts) {
    // Any calcType other than Shear runs the tension calculation.
    return state.calcType == CalcType::Shear ? CalcShearGroup(state, texts) : CalcTensionGroup(state, texts);
}

}  // namespace vemo
