#pragma once

#include <optional>
#include <span>
#include <vector>

#include "vemo/bolt_forces.h"
#include "vemo/bolt_point.h"
#include "vemo/calc_type.h"

// The analysis of a bolt group under one row of loads: every bolt's forces
// and every quantity the report's derivation shows, computed in the order and
// with the operations the derivation prints them, and no text. The report,
// the capacity check, the summaries and the drawing all read this one result.

namespace vemo {

// One row of loads as parsed: N and V in kN, M in kN*m.
struct Loads {
    double N = 0.0;
    double V = 0.0;
    double M = 0.0;
};

struct Centroid {
    double x = 0.0;
    double y = 0.0;
};

// Why a group cannot share out its loads: the divisor of a rule is no divisor.
enum class AnalysisRefusal {
    None,
    ShearCoincident,  // shear type, a moment and every bolt on the centroid
    TensionOneRow,    // tension type, high-strength, a moment and the bolts on one row
    TensionAxisRow,   // tension type, ordinary, a bolt in the second case and every bolt on the axis
};

// One bolt, in table order. Fields of the other calculation type stay 0.
struct BoltAnalysis {
    // Where the derivation takes the bolt, mm: as given, or turned upside
    // down (y taken as -y) for the tension type under a negative moment.
    double x = 0.0;
    double y = 0.0;
    // Distances from the centroid without sign, mm (x1 and y1 in the report;
    // the tension type uses dy alone).
    double dx = 0.0;
    double dy = 0.0;

    // Shear type: the moment's shares N^M_1x (from dy) and N^M_1y (from dx),
    // the components with the shares of N and V added, and their resultant.
    double momentX = 0.0;
    double momentY = 0.0;
    double componentX = 0.0;
    double componentY = 0.0;

    // Tension type, ordinary bolts: the test value N/n - M*y1/∑y² (written
    // as -∞ when the moment has no lever), whether the bolt takes the rule
    // about the centroid line (always so for high-strength bolts), and in the
    // second case its distance y1' from the rotation axis.
    double test = 0.0;
    bool aboutCentroidLine = true;
    double distanceFromAxis = 0.0;

    // What the capacity check takes: shear N_v (the resultant, or |V|/n) and
    // the tension as calculated (the tension type's N_t, 0 for the shear type).
    BoltForces forces;

    // The force the result line compares: the resultant or the tension.
    double namedForce(CalcType type) const { return type == CalcType::Shear ? forces.shear : forces.tension; }
};

struct GroupAnalysis {
    CalcType type = CalcType::Shear;
    BoltKind kind = BoltKind::HighStrength;
    Loads loads;  // as parsed

    // The loads the derivation works with. The shear type takes the
    // magnitudes when any load is negative (magnitudesTaken); the tension
    // type takes |M| under a negative moment, with the group turned upside
    // down (mirrored). Otherwise the loads as parsed.
    Loads derivationLoads;
    bool magnitudesTaken = false;
    bool mirrored = false;

    Centroid centroid;          // of the bolts as given: the centroid section
    double derivationYc = 0.0;  // y_c of the bolts as the derivation takes them

    // Shares of the loads, kN: N/n (shear type) and V/n (both).
    double shareN = 0.0;
    double shareV = 0.0;

    // Sums of squared distances, mm²: the shear type's ∑(△x)², ∑(△y)² and
    // their sum; the tension type's about the centroid line.
    double sumX = 0.0;
    double sumY = 0.0;
    double sumPolar = 0.0;
    double sumCentroidLine = 0.0;

    // Tension type, ordinary bolts: the rotation axis y_min (the lowest bolt
    // line, never above 0), the eccentricity of N about it, the sum of squared
    // distances from it, and whether the moment lacks a lever about the
    // centroid line (every test value is then -∞).
    double yMin = 0.0;
    // The lowest bolt line as the derivation takes the bolts, mm. Above 0 when
    // the axis is the line y = 0 below every bolt, which the coordinates alone
    // decide: the report then says how far below the bolts it lies.
    double lowestBolt = 0.0;
    double eccentricity = 0.0;
    double sumAxis = 0.0;
    bool momentWithoutLever = false;

    // Every bolt, in table order; when refused, only the bolts up to the one
    // that could not be analysed (or none).
    std::vector<BoltAnalysis> bolts;
    AnalysisRefusal refusal = AnalysisRefusal::None;

    // The bolt the result line names (1-based; 0 when no force exceeds 0,
    // the first in table order among equals) and its force, kN.
    int namedBolt = 0;
    double namedForce = 0.0;

    // Every bolt's forces for the capacity check, in table order.
    std::vector<BoltForces> checkForces() const;

    // Tension type, ordinary bolts: whether the rotation axis is y = 0 with
    // every bolt above it, as the derivation takes the bolts.
    bool axisBelowEveryBolt() const;
    // Tension type, ordinary bolts: the rotation axis in the coordinates of
    // the bolts as given, mm (y_min, or -y_min when the group was turned
    // upside down for a negative moment); nullopt for the other paths.
    std::optional<double> rotationAxis() const;
};

// Analyses the group under one row of loads. bolts holds at least one bolt.
GroupAnalysis AnalyseGroup(std::span<const BoltPoint> bolts, CalcType type, BoltKind kind, const Loads& loads);

// The mean of a coordinate, summed in table order: the centroid as the
// derivation prints it.
double MeanOf(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate);

// False when a quantity the derivation would print is not a finite number.
bool AllFinite(const GroupAnalysis& analysis);

}  // namespace vemo
