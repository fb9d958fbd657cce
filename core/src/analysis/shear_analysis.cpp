// Bolts in shear under N, V and M in the plane of the group.

#include <cmath>

#include "analysis/analysis_steps.h"

namespace vemo {

void AnalyseShear(GroupAnalysis& g, std::span<const BoltPoint> bolts) {
    // The derivation adds every component with a plus sign, which holds for
    // the loads as drawn. Against a load acting the other way, the magnitudes
    // give each component in its most unfavourable direction: never less
    // than any bolt really carries.
    g.magnitudesTaken = g.loads.N < 0.0 || g.loads.V < 0.0 || g.loads.M < 0.0;
    g.derivationLoads =
        g.magnitudesTaken ? Loads{std::fabs(g.loads.N), std::fabs(g.loads.V), std::fabs(g.loads.M)} : g.loads;
    g.derivationYc = g.centroid.y;
    const double N = g.derivationLoads.N, V = g.derivationLoads.V, M = g.derivationLoads.M;
    const double xc = g.centroid.x, yc = g.centroid.y;
    const int n = static_cast<int>(bolts.size());

    g.shareN = N / static_cast<double>(n);
    g.shareV = V / static_cast<double>(n);
    g.sumX = SumOfSquaredDeviations(bolts, &BoltPoint::x, xc);
    g.sumY = SumOfSquaredDeviations(bolts, &BoltPoint::y, yc);
    g.sumPolar = g.sumX + g.sumY;

    // Every bolt's moment share divides by the polar sum; when all bolts sit
    // on the centroid it is no divisor, and only a group without a moment
    // has a result.
    if (M != 0.0 && AllDistancesNegligible(bolts, &BoltPoint::x, xc) &&
        AllDistancesNegligible(bolts, &BoltPoint::y, yc)) {
        g.refusal = AnalysisRefusal::ShearCoincident;
        return;
    }

    g.bolts.reserve(bolts.size());
    for (const BoltPoint& point : bolts) {
        BoltAnalysis b;
        b.x = point.x;
        b.y = point.y;
        // The x component of the moment share takes the distance in y, and
        // the y component the distance in x.
        b.dx = DistanceWithoutSign(point.x, xc);
        b.dy = DistanceWithoutSign(point.y, yc);
        b.momentX = MomentTerm(M, b.dy, g.sumPolar);
        b.momentY = MomentTerm(M, b.dx, g.sumPolar);
        b.componentX = b.momentX + g.shareN;
        b.componentY = b.momentY + g.shareV;
        // A bolt in shear carries its resultant and no tension.
        b.forces = {std::sqrt(b.componentX * b.componentX + b.componentY * b.componentY), 0.0};
        g.bolts.push_back(b);
    }
}

}  // namespace vemo
