#include "vemo/group_analysis.h"

#include <cassert>
#include <cmath>

#include "analysis/analysis_steps.h"

namespace vemo {

namespace {

bool Finite(double value) { return std::isfinite(value); }

bool LoadsFinite(const Loads& loads) { return Finite(loads.N) && Finite(loads.V) && Finite(loads.M); }

bool BoltFinite(const BoltAnalysis& b, const GroupAnalysis& g) {
    if (!(Finite(b.x) && Finite(b.y) && Finite(b.dx) && Finite(b.dy))) return false;
    if (!(Finite(b.momentX) && Finite(b.momentY) && Finite(b.componentX) && Finite(b.componentY))) return false;
    // Without a lever the test value is written as -∞, not as a number.
    if (!g.momentWithoutLever && !Finite(b.test)) return false;
    return Finite(b.distanceFromAxis) && Finite(b.forces.shear) && Finite(b.forces.tension);
}

}  // namespace

std::vector<BoltForces> GroupAnalysis::checkForces() const {
    std::vector<BoltForces> forces;
    forces.reserve(bolts.size());
    for (const BoltAnalysis& bolt : bolts) forces.push_back(bolt.forces);
    return forces;
}

bool GroupAnalysis::axisBelowEveryBolt() const {
    return type == CalcType::Tension && kind == BoltKind::Ordinary && lowestBolt > 0.0;
}

std::optional<double> GroupAnalysis::rotationAxis() const {
    if (type != CalcType::Tension || kind != BoltKind::Ordinary) return std::nullopt;
    // 0.0 - y, not -y: an axis on the line y = 0 is 0, never -0.
    return mirrored ? 0.0 - yMin : yMin;
}

double MeanOf(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    double sum = 0.0;
    for (const BoltPoint& bolt : bolts) sum += bolt.*coordinate;
    return sum / static_cast<double>(bolts.size());
}

double SumOfSquaredDeviations(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference) {
    double sum = 0.0;
    for (const BoltPoint& bolt : bolts) {
        const double d = bolt.*coordinate - reference;
        sum = d * d + sum;
    }
    return sum;
}

bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference) {
    for (const BoltPoint& bolt : bolts) {
        if (!(std::fabs(bolt.*coordinate - reference) < kNegligibleDistanceMm)) return false;
    }
    return true;
}

double DistanceWithoutSign(double value, double reference) {
    double d = value - reference;
    if (d < 0) d = d * (-1.0);
    return d;
}

double MomentTerm(double M, double distance, double sum) {
    if (M == 0.0) return 0.0;
    return ((M * 1000) * distance) / sum;
}

void NameLargestForce(GroupAnalysis& analysis) {
    analysis.namedBolt = 0;
    analysis.namedForce = 0.0;
    for (std::size_t i = 0; i < analysis.bolts.size(); ++i) {
        const double force = analysis.bolts[i].namedForce(analysis.type);
        if (force > analysis.namedForce) {
            analysis.namedForce = force;
            analysis.namedBolt = static_cast<int>(i) + 1;
        }
    }
}

GroupAnalysis AnalyseGroup(std::span<const BoltPoint> bolts, CalcType type, BoltKind kind, const Loads& loads) {
    assert(!bolts.empty());
    GroupAnalysis analysis;
    analysis.type = type;
    analysis.kind = kind;
    analysis.loads = loads;
    analysis.centroid = {MeanOf(bolts, &BoltPoint::x), MeanOf(bolts, &BoltPoint::y)};
    if (type == CalcType::Shear) {
        AnalyseShear(analysis, bolts);
    } else {
        AnalyseTension(analysis, bolts);
    }
    if (analysis.refusal == AnalysisRefusal::None) NameLargestForce(analysis);
    return analysis;
}

bool AllFinite(const GroupAnalysis& g) {
    if (!LoadsFinite(g.loads) || !LoadsFinite(g.derivationLoads)) return false;
    if (!(Finite(g.centroid.x) && Finite(g.centroid.y) && Finite(g.derivationYc))) return false;
    if (!(Finite(g.shareN) && Finite(g.shareV))) return false;
    if (!(Finite(g.sumX) && Finite(g.sumY) && Finite(g.sumPolar) && Finite(g.sumCentroidLine))) return false;
    if (!(Finite(g.yMin) && Finite(g.eccentricity) && Finite(g.sumAxis))) return false;
    for (const BoltAnalysis& bolt : g.bolts) {
        if (!BoltFinite(bolt, g)) return false;
    }
    return Finite(g.namedForce);
}

}  // namespace vemo
