#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "report/report_text.h"
#include "vemo/calculation.h"
#include "vemo/work_matrix.h"

// The frame that both calculation types share: input checks, load parsing,
// the two opening sections, the helpers both types' sections are written
// with, and the header and footer around them.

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

void AppendLoadEcho(ReportText& body, const LoadInputs& loads);

// The mean of a coordinate, summed in table order, as the centroid section
// computes it.
double MeanOf(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate);

// Appends the centroid section and gives the centroid.
Centroid AppendCentroidSection(ReportText& body, std::span<const BoltPoint> bolts);

// Appends the terms "(v－ref)<sup>2</sup>" of every bolt joined by "＋" and
// gives their sum, accumulated in table order as d*d + sum.
double AppendSquaredDeviations(ReportText& body, std::span<const BoltPoint> bolts, double BoltPoint::*coordinate,
                               double reference);

// A sum-of-squares section: the title, the terms, then "<br> ＝ sum mm<sup>2</sup>".
double AppendSquaredDeviationSection(ReportText& body, GbkLiteral title, std::span<const BoltPoint> bolts,
                                     double BoltPoint::*coordinate, double reference);

// True when every bolt lies closer than the negligible distance to the
// reference along the coordinate: a sum of their squares is no divisor.
bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference);

// The header up to the body, and the footer from the body's end on.
void AppendReportHeader(ReportText& report);
void AppendReportFooter(ReportText& report);

// What a calculation type adds between the centroid section and the footer.
// It appends its sections and gives a refusal message when the moment or the
// tension cannot be shared out (its divisor is no divisor), nullopt otherwise.
// A value that is not a finite number the report refuses by itself.
struct TypeSectionsInput {
    const LoadInputs& loads;
    const Centroid& centroid;
    std::span<const BoltPoint> bolts;
    BoltKind boltKind;
};
// The bolt with the strictly largest force of a column, rows 0..n-1: the first
// in table order among equals; bolt 0 and 0.0 when none exceeds 0.0, and a
// force that is not a number never wins.
struct LargestForce {
    int bolt = 0;
    double value = 0.0;
};

// What a type's sections give besides the body, once they have run to the
// end: every bolt's shear and tension as the capacity check takes them, in
// table order, and the bolt that the result line names.
struct TypeSectionsResult {
    std::vector<BoltForces> forces;
    LargestForce largest;
};
using TypeSections = std::optional<std::string> (*)(ReportText& body, const TypeSectionsInput&, TypeSectionsResult&);

// Runs the shared frame around the type's sections, and the capacity check
// after them when the case has one.
CalcOutcome RunCalcFrame(const CalcCase& calcCase, TypeSections sections);

// The two calculation types' sections.
std::optional<std::string> CalcShearGroup(ReportText& body, const TypeSectionsInput& in, TypeSectionsResult& out);
std::optional<std::string> CalcTensionGroup(ReportText& body, const TypeSectionsInput& in, TypeSectionsResult& out);

LargestForce FindLargestForce(WorkMatrix& forces, int n, int column);

// "<br><hr><li>计算第k个螺栓:", the opening of a bolt's block.
void AppendBoltHeading(ReportText& body, int number);

// The distance of a coordinate from a reference, without sign.
double DistanceWithoutSign(double value, double reference);

// "label| value－reference | ＝ distance (mm)".
void AppendDistanceLine(ReportText& body, GbkLiteral label, double value, std::string_view referenceText,
                        double distance);

// Appends the result line: the opening, "k号螺栓，N<sub>max</sub>=" and the force.
void AppendLargestForceLine(ReportText& body, GbkLiteral opening, const LargestForce& largest);

// A moment term M × 1000 × distance / sum: 0 when M is 0, without the
// division, so a group without a divisor can still take N and V alone.
double MomentTerm(double M, double distance, double sum);

// A load shared equally: the title, "load/n", the result opening and the
// share in kN. Gives the share.
double AppendShareSection(ReportText& body, GbkLiteral title, double load, int n, GbkLiteral resultOpening);

}  // namespace vemo
