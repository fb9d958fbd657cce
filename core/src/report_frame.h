#pragma once

#include <optional>
#include <span>
#include <string>

#include "vemo/calculation.h"
#include "vemo/work_matrix.h"

// The frame that both calculation types share: input checks, load parsing,
// the two opening sections, the helpers both types' sections are written
// with, and the wrapping. The body is assembled as UTF-8 and encoded to GBK
// once, when the document is complete.

namespace vemo {

struct LoadInputs {
    std::string textN, textV, textM;
    double N = 0.0, V = 0.0, M = 0.0;  // kN, kN, kN*m
};

struct Centroid {
    double x = 0.0;
    double y = 0.0;
};

// The message that stops a run, or nullopt when the run may go on.
std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount);

LoadInputs ParseLoads(const LoadTexts& texts);

void AppendLoadEcho(std::string& body, const LoadInputs& loads);

// Appends the centroid section and gives the centroid.
Centroid AppendCentroidSection(std::string& body, std::span<const BoltPoint> bolts);

// Appends the terms "(v－ref)<sup>2</sup>" of every bolt joined by "＋" and
// gives their sum, accumulated in table order as d*d + sum.
double AppendSquaredDeviations(std::string& body, std::span<const BoltPoint> bolts,
                               double BoltPoint::*coordinate, double reference);

// A sum-of-squares section: the title, the terms, then "<br> ＝ sum mm<sup>2</sup>".
double AppendSquaredDeviationSection(std::string& body, const char* title, std::span<const BoltPoint> bolts,
                                     double BoltPoint::*coordinate, double reference);

// True when every bolt lies closer than the negligible distance to the
// reference along the coordinate: a sum of their squares is no divisor.
bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate,
                            double reference);

// Replaces the body by the whole document: header, body, footer.
void WrapReport(std::string& body);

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
CalcOutcome RunCalcFrame(const CalcCase& calcCase, TypeSections sections);

// The two calculation types' sections.
std::optional<std::string> CalcShearGroup(std::string& body, const TypeSectionsInput& in);
std::optional<std::string> CalcTensionGroup(std::string& body, const TypeSectionsInput& in);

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
