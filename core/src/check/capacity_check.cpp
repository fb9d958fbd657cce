#include "vemo/capacity_check.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "vemo/capacity_tables.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace ct = capacity_tables;

namespace {

bool GradeFits(Connection connection, BoltGrade grade) {
    switch (connection) {
        case Connection::Ordinary:
            return grade == BoltGrade::G4_6 || grade == BoltGrade::G4_8 || grade == BoltGrade::G5_6 ||
                   grade == BoltGrade::G8_8;
        case Connection::Friction:
            return grade == BoltGrade::G8_8S || grade == BoltGrade::G10_9S;
        case Connection::Bearing:
            return grade == BoltGrade::G8_8 || grade == BoltGrade::G10_9;
    }
    return false;
}

const char* GradeMessage(Connection connection) {
    switch (connection) {
        case Connection::Ordinary:
            return kMsgCheckGradeOrdinary;
        case Connection::Friction:
            return kMsgCheckGradeFriction;
        case Connection::Bearing:
            break;
    }
    return kMsgCheckGradeBearing;
}

// A typed value with at most three decimals (as the report prints it) in
// thousandths; nullopt for any other, which is then used as it is.
std::optional<std::int64_t> WholeThousandths(double value) {
    const double scaled = value * 1000.0;
    if (!(std::fabs(scaled) < 1e12)) return std::nullopt;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > 1e-6) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

bool PlanesInRange(int planes) { return planes >= 1 && planes <= kMaxPlanes; }

bool SteelInRange(PlateSteel steel) {
    return static_cast<int>(steel) >= static_cast<int>(PlateSteel::Q235) &&
           static_cast<int>(steel) <= static_cast<int>(PlateSteel::Q460);
}

bool SurfaceInRange(FayingSurface surface) {
    return static_cast<int>(surface) >= static_cast<int>(FayingSurface::Grit) &&
           static_cast<int>(surface) <= static_cast<int>(FayingSurface::WireBrush);
}

bool HoleInRange(HoleType hole) {
    return static_cast<int>(hole) >= static_cast<int>(HoleType::Standard) &&
           static_cast<int>(hole) <= static_cast<int>(HoleType::SlotParallel);
}

std::optional<std::string> ValidateShearBearing(const CapacityCheckInputs& in) {
    if (!PlanesInRange(in.shearPlanes)) return kMsgCheckShearPlanes;
    if (!(in.bearingThickness > 0.0) || !std::isfinite(in.bearingThickness)) return kMsgCheckThickness;
    return std::nullopt;
}

std::optional<std::string> ValidateFriction(const CapacityCheckInputs& in) {
    if (!PlanesInRange(in.frictionPlanes)) return kMsgCheckFrictionPlanes;
    if (in.surface) {
        if (!SurfaceInRange(*in.surface)) return kMsgCheckSlipCoefficient;
        if (ct::SlipCoefficient100(*in.surface, in.steel) == 0) return kMsgCheckSurfaceNotAllowed;
    } else if (!(in.slipCoefficient > 0.0 && in.slipCoefficient <= kMaxSlipCoefficient)) {
        return kMsgCheckSlipCoefficient;
    }
    if (!HoleInRange(in.hole)) return kMsgCheckHole;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ValidateCapacityCheck(const CapacityCheckInputs& in, BoltKind kind) {
    const bool ordinaryKind = kind == BoltKind::Ordinary;
    if (ordinaryKind && in.connection != Connection::Ordinary) return kMsgCheckKindOrdinary;
    if (!ordinaryKind && in.connection != Connection::Friction && in.connection != Connection::Bearing) {
        return kMsgCheckKindHighStrength;
    }
    if (!GradeFits(in.connection, in.grade)) return GradeMessage(in.connection);
    if (!ct::DiameterIndex(in.diameter)) return kMsgCheckDiameter;
    if (!SteelInRange(in.steel)) return kMsgCheckSteel;
    return in.connection == Connection::Friction ? ValidateFriction(in) : ValidateShearBearing(in);
}

std::optional<double> TabulatedSlipCoefficient(FayingSurface surface, PlateSteel steel) {
    if (!SurfaceInRange(surface) || !SteelInRange(steel)) return std::nullopt;
    const int slip100 = ct::SlipCoefficient100(surface, steel);
    if (slip100 == 0) return std::nullopt;
    return slip100 / 100.0;
}

CapacityTerms LookUpCapacityTerms(const CapacityCheckInputs& in) {
    const int d = *ct::DiameterIndex(in.diameter);
    CapacityTerms terms;
    terms.effectiveArea10 = ct::EffectiveArea10(d);
    if (in.connection == Connection::Friction) {
        terms.preload = ct::PreloadOf(in.grade, d);
        terms.slip100 = in.surface ? ct::SlipCoefficient100(*in.surface, in.steel) : 0;
        terms.hole100 = ct::HoleCoefficient100(in.hole);
    } else {
        const ct::BoltStrengths strengths = ct::StrengthsOf(in.connection, in.grade);
        terms.ft = strengths.ft;
        terms.fv = strengths.fv;
        terms.fc = ct::BearingStrengthOf(in.connection, in.grade, in.steel);
    }
    return terms;
}

BoltCapacities ComputeCapacities(const CapacityCheckInputs& in) {
    const CapacityTerms t = LookUpCapacityTerms(in);
    BoltCapacities c;
    if (in.connection == Connection::Friction) {
        // 0.9 k n_f μ P: the factor in tenths, k and μ in hundredths (a typed
        // μ in thousandths), P in kN.
        const std::int64_t fixedPart =
            std::int64_t{ct::kFrictionShearFactor10} * t.hole100 * in.frictionPlanes * t.preload;
        if (t.slip100 != 0) {
            c.shear = QuotientForFixed3(fixedPart * t.slip100, 100000);
        } else if (const auto mu1000 = WholeThousandths(in.slipCoefficient)) {
            c.shear = QuotientForFixed3(fixedPart * *mu1000, 1000000);
        } else {
            c.shear = static_cast<double>(fixedPart) * in.slipCoefficient / 1000.0;
        }
        c.tension = QuotientForFixed3(std::int64_t{ct::kFrictionTensionFactor10} * t.preload, 10);
        return c;
    }
    // Strengths in N/mm², A_e in 0.1 mm², d in mm, ∑t in thousandths of a mm.
    if (in.connection == Connection::Bearing && in.threadsInShearPlane) {
        c.shear = QuotientForFixed3(std::int64_t{in.shearPlanes} * t.effectiveArea10 * t.fv, 10000);
    } else {
        const std::int64_t nvd2fv = std::int64_t{in.shearPlanes} * in.diameter * in.diameter * t.fv;
        c.shear = static_cast<double>(nvd2fv) * std::numbers::pi / 4000.0;
    }
    const std::int64_t dfc = std::int64_t{in.diameter} * t.fc;
    if (const auto thickness1000 = WholeThousandths(in.bearingThickness)) {
        c.bearing = QuotientForFixed3(dfc * *thickness1000, 1000000);
        if (in.connection == Connection::Bearing) {
            c.bearingReduced = QuotientForFixed3(dfc * *thickness1000 * 10, 1000000 * ct::kBearingReduction10);
        }
    } else {
        c.bearing = static_cast<double>(dfc) * in.bearingThickness / 1000.0;
        if (in.connection == Connection::Bearing) {
            c.bearingReduced = static_cast<double>(dfc) * in.bearingThickness / (100.0 * ct::kBearingReduction10);
        }
    }
    c.tension = QuotientForFixed3(std::int64_t{t.effectiveArea10} * t.ft, 10000);
    return c;
}

double CheckedTension(const BoltForces& forces) { return forces.tension > 0.0 ? forces.tension : 0.0; }

BoltUtilisation UtiliseBolt(Connection connection, const BoltCapacities& c, const BoltForces& forces) {
    const double nv = forces.shear;
    const double nt = CheckedTension(forces);
    BoltUtilisation u;
    if (connection == Connection::Friction) {
        u.interaction = nv / c.shear + nt / c.tension;
        return u;
    }
    const double shearRatio = nv / c.shear;
    const double tensionRatio = nt / c.tension;
    u.interaction = std::sqrt(shearRatio * shearRatio + tensionRatio * tensionRatio);
    // The bearing type's plates bear less where the bolt is also in tension.
    const bool reduced = connection == Connection::Bearing && nt > 0.0;
    u.bearing = nv / (reduced ? *c.bearingReduced : *c.bearing);
    return u;
}

BoltForces FactoredForces(const BoltForces& forces, const CheckFactors& factors) {
    return {factors.gamma0 * forces.shear, factors.gamma0 * forces.tension};
}

BoltCapacities FactoredCapacities(const BoltCapacities& capacities, const CheckFactors& factors) {
    if (!factors.gammaRE) return capacities;
    const double gammaRE = *factors.gammaRE;
    BoltCapacities reduced = capacities;
    reduced.shear = capacities.shear / gammaRE;
    if (capacities.bearing) reduced.bearing = *capacities.bearing / gammaRE;
    if (capacities.bearingReduced) reduced.bearingReduced = *capacities.bearingReduced / gammaRE;
    reduced.tension = capacities.tension / gammaRE;
    return reduced;
}

CapacityCheckResult CheckBolts(const CapacityCheckInputs& inputs, std::span<const BoltForces> forces,
                               const CheckFactors& factors) {
    CapacityCheckResult result;
    result.capacities = ComputeCapacities(inputs);
    result.factors = factors;
    const BoltCapacities used = FactoredCapacities(result.capacities, factors);
    result.bolts.reserve(forces.size());
    for (std::size_t i = 0; i < forces.size(); ++i) {
        const BoltUtilisation u = UtiliseBolt(inputs.connection, used, FactoredForces(forces[i], factors));
        result.bolts.push_back(u);
        if (i == 0 || u.governing() > result.utilisation) {
            result.utilisation = u.governing();
            result.governingBolt = static_cast<int>(i) + 1;
        }
    }
    result.passes = result.utilisation <= 1.0;
    return result;
}

}  // namespace vemo
