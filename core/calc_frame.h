#pragma once

#include <optional>
#include <span>
#include <string>

#include "calculation.h"
#include "work_matrix.h"

namespace vemo {

// What a calculation type adds between the centroid section and the wrapping.
// It appends its sections and gives a refusal message when a bolt's force is
// not a number, nullopt otherwise.
struct TypeSectionsInput {
    const LoadInputs& loads;
    const Centroid& centroid;
    std::span<const BoltPoint> bolts;
    BoltKind boltKind;
};
using TypeSections = std::optional<std::string> (*)(std::string& body, const TypeSectionsInput&);

// Runs the shared frame around the type's sections.
CalcOutcome RunCalcFrame(BoltGroupState& state, const LoadTexts& texts, TypeSections sections);

// The bolt with the strictly largest force of a column, rows 0..n-1: the first
// in table order among equals; bolt 0 and 0.0 when none exceeds 0.0, and a
// force that is not a number never wins.
struct LargestForce {
    int bolt = 0;
    double value = 0.0;
};
LargestForce FindLargestForce(WorkMatrix& forces, int n, int column);

// "<br><hr><li>计算第k个螺栓:", the opening of a bolt's block.
void AppendBoltHeading(std::string& body, int number);

// The distance of a coordinate from a reference, without sign.
double DistanceWithoutSign(double value, double reference);

// "label| value－reference | ＝ distance (mm)".
void AppendDistanceLine(std::string& body, const char* label, double value, const std::string& referenceText,
                        double distance);

// Appends the result line: the opening, "k号螺栓，N<sub>max</sub>=" and the force.
void AppendLargestForceLine(std::string& body, const char* opening, const LargestForce& largest);

// A load shared equally: the title, "load/n", the result opening and the
// share in kN. Gives the share.
double AppendShareSection(std::string& body, const char* title, double load, int n, const char* resultOpening);

// Collects the first reason, in table order, why a result may not be shown.
class ForceGuard {
public:
    // A bolt's force and the sum of squared distances it was divided by. A sum
    // whose distances are all negligible, or one that overflowed (its share
    // then comes out as a plausible-looking zero), yields no result.
    void Check(int boltNumber, double force, double divisorSum, bool divisorNegligible,
               const char* negligibleMessage);
    std::optional<std::string> refusal() const { return refusal_; }

private:
    std::optional<std::string> refusal_;
};

}  // namespace vemo
