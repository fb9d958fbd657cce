// End-plate bolts in tension under N and M, V shared equally; high-strength
// bolts about the centroid line, ordinary bolts with the two-case rule.

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/analysis_steps.h"

namespace vemo {

namespace {

void AnalyseAsDrawn(GroupAnalysis& g, std::span<const BoltPoint> bolts) {
    const double N = g.derivationLoads.N, M = g.derivationLoads.M;
    const double count = static_cast<double>(bolts.size());
    const double yc = g.derivationYc;

    g.shareV = g.derivationLoads.V / count;
    g.sumCentroidLine = SumOfSquaredDeviations(bolts, &BoltPoint::y, yc);
    // With the bolts on one row the moment has no lever about the centroid
    // line: it cannot be shared out by that rule.
    g.momentWithoutLever = M != 0.0 && AllDistancesNegligible(bolts, &BoltPoint::y, yc);

    const bool ordinary = g.kind == BoltKind::Ordinary;
    if (g.momentWithoutLever && !ordinary) {
        g.refusal = AnalysisRefusal::TensionOneRow;
        return;
    }
    // The rotation axis of ordinary bolts: the lowest bolt line, but never above y = 0.
    bool axisWithoutLever = false;
    if (ordinary) {
        g.lowestBolt = bolts.front().y;
        for (const BoltPoint& bolt : bolts) {
            if (bolt.y < g.yMin) g.yMin = bolt.y;
            if (bolt.y < g.lowestBolt) g.lowestBolt = bolt.y;
        }
        g.eccentricity = yc - g.yMin;
        g.sumAxis = SumOfSquaredDeviations(bolts, &BoltPoint::y, g.yMin);
        axisWithoutLever = AllDistancesNegligible(bolts, &BoltPoint::y, g.yMin);
    }

    // Every bolt carries the same share of V, whichever its sign.
    const double shear = std::fabs(g.shareV);
    g.bolts.reserve(bolts.size());
    for (const BoltPoint& point : bolts) {
        BoltAnalysis b;
        b.x = point.x;
        b.y = point.y;
        b.dy = DistanceWithoutSign(point.y, yc);
        // High-strength bolts always take the rule about the centroid line;
        // ordinary bolts only where the test value is not negative.
        if (ordinary) {
            if (g.momentWithoutLever) {
                // M * y1 / ∑y² grows without bound as the row's lever vanishes.
                b.test = -std::numeric_limits<double>::infinity();
                b.aboutCentroidLine = false;
            } else {
                b.test = (N / count) - MomentTerm(M, b.dy, g.sumCentroidLine);
                b.aboutCentroidLine = b.test >= 0;
            }
        }
        double tension = 0.0;
        if (b.aboutCentroidLine) {
            tension = (N / count) + MomentTerm(M, b.dy, g.sumCentroidLine);
        } else {
            if (axisWithoutLever) {
                g.refusal = AnalysisRefusal::TensionAxisRow;
                return;
            }
            // Rotation about the axis, with N acting at its eccentricity.
            b.distanceFromAxis = point.y - g.yMin;
            tension = (((M * 1000) + (N * g.eccentricity)) * b.distanceFromAxis) / g.sumAxis;
        }
        b.forces = {shear, tension};
        g.bolts.push_back(b);
    }
}

}  // namespace

void AnalyseTension(GroupAnalysis& g, std::span<const BoltPoint> bolts) {
    g.derivationLoads = g.loads;
    // Both rules put the tension side on top. Under a negative moment the
    // bottom is in tension: the group turned upside down, under the moment's
    // magnitude, is the same joint as drawn.
    if (g.loads.M < 0.0) {
        g.mirrored = true;
        g.derivationLoads.M = std::fabs(g.loads.M);
        std::vector<BoltPoint> mirrored;
        mirrored.reserve(bolts.size());
        for (const BoltPoint& bolt : bolts) mirrored.push_back({bolt.x, 0.0 - bolt.y});
        g.derivationYc = MeanOf(mirrored, &BoltPoint::y);
        AnalyseAsDrawn(g, mirrored);
        return;
    }
    g.derivationYc = g.centroid.y;
    AnalyseAsDrawn(g, bolts);
}

}  // namespace vemo
