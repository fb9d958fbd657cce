#pragma once

#include <span>

#include "vemo/group_analysis.h"

// The steps both calculation types' analyses are made of. Each computes
// exactly as the derivation prints it: sums in table order, d*d + sum.

namespace vemo {

// A distance below this, mm, is no lever: a sum of such squares is no divisor.
inline constexpr double kNegligibleDistanceMm = 1e-6;

// The sum of the squared distances of a coordinate from a reference,
// accumulated in table order as d*d + sum.
double SumOfSquaredDeviations(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference);

// True when every bolt lies closer than the negligible distance to the
// reference along the coordinate.
bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference);

// The distance of a coordinate from a reference, without sign.
double DistanceWithoutSign(double value, double reference);

// A moment term M × 1000 × distance / sum: 0 when M is 0, without the
// division, so a group without a divisor can still take N and V alone.
double MomentTerm(double M, double distance, double sum);

// Names the bolt with the strictly largest force: the first in table order
// among equals; bolt 0 and 0.0 when none exceeds 0.0, and a force that is not
// a number never wins.
void NameLargestForce(GroupAnalysis& analysis);

// The two types' analyses; the centroid, the type, the kind and the loads
// are set already.
void AnalyseShear(GroupAnalysis& analysis, std::span<const BoltPoint> bolts);
void AnalyseTension(GroupAnalysis& analysis, std::span<const BoltPoint> bolts);

}  // namespace vemo
