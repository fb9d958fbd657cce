#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vemo/bolt_forces.h"
#include "vemo/calc_type.h"

// The design capacity of one bolt to GB 50017-2017 (clauses 11.4.1 to 11.4.3)
// and the check of every bolt of a group against it. Capacities come from
// the standard's tables, kept in integer units, and are divided down to kN
// once, at the end, so that a printed capacity is the hand value (303.4 mm²
// × 170 N/mm² is 51.578 kN, where 303.4 × 170 / 1000 in doubles truncates to
// 51.577).

namespace vemo {

enum class Connection {
    Friction,  // high-strength, slip-critical (摩擦型)
    Bearing,   // high-strength, bearing type (承压型)
    Ordinary,  // ordinary bolts (普通螺栓)
};

// Property classes. The S grades are those of the friction type; 8.8 is an
// ordinary bolt (class A, B) or a bearing-type high-strength bolt.
enum class BoltGrade { G4_6, G4_8, G5_6, G8_8, G10_9, G8_8S, G10_9S };

enum class PlateSteel { Q235, Q355, Q390, Q420, Q460 };

// Treatment of the faying surfaces, Table 11.4.2-1.
enum class FayingSurface {
    Grit,       // 喷硬质石英砂或铸钢棱角砂
    Shot,       // 抛丸（喷砂）
    WireBrush,  // 钢丝刷清除浮锈或未经处理的干净轧制面
};

// Hole type, setting the coefficient k of the friction type.
enum class HoleType { Standard, Oversized, SlotPerpendicular, SlotParallel };

// The diameters the tables cover, mm.
inline constexpr int kBoltDiameters[] = {16, 20, 22, 24, 27, 30};
// The most shear or friction planes a check accepts.
inline constexpr int kMaxPlanes = 10;
// The largest slip coefficient that may be typed in.
inline constexpr double kMaxSlipCoefficient = 0.5;

struct CapacityCheckInputs {
    Connection connection = Connection::Friction;
    BoltGrade grade = BoltGrade::G10_9S;
    int diameter = 20;  // mm, one of kBoltDiameters
    PlateSteel steel = PlateSteel::Q235;

    // Ordinary and bearing type.
    int shearPlanes = 1;               // n_v
    double bearingThickness = 0.0;     // ∑t, mm
    bool threadsInShearPlane = false;  // bearing type: shear through the thread

    // Friction type.
    int frictionPlanes = 1;                // n_f
    std::optional<FayingSurface> surface;  // the table's μ; none: slipCoefficient as typed
    double slipCoefficient = 0.0;          // μ, 0 < μ ≤ kMaxSlipCoefficient
    HoleType hole = HoleType::Standard;

    bool operator==(const CapacityCheckInputs&) const = default;
};

// The first thing wrong with the inputs, as a message for the user (UTF-8),
// or nullopt when they can be checked. The connection must fit the bolt kind
// of the main dialog; only the fields that apply to the connection are
// looked at. Enumerators out of their range are wrong, never undefined.
std::optional<std::string> ValidateCapacityCheck(const CapacityCheckInputs& inputs, BoltKind kind);

// μ of Table 11.4.2-1 for the treatment and plate steel; nullopt where the
// steel does not allow the treatment (or either is out of its range).
std::optional<double> TabulatedSlipCoefficient(FayingSurface surface, PlateSteel steel);

// The table values a capacity is computed from, in integer units.
struct CapacityTerms {
    int fv = 0, ft = 0, fc = 0;  // N/mm², Table 4.4.6 (ordinary, bearing type)
    int effectiveArea10 = 0;     // A_e in 0.1 mm²
    int preload = 0;             // P in kN (friction)
    int slip100 = 0;             // μ in hundredths from Table 11.4.2-1; 0 when typed
    int hole100 = 0;             // k in hundredths (friction)
};

// Design capacities of one bolt, kN.
struct BoltCapacities {
    double shear = 0.0;                    // N_v^b
    std::optional<double> bearing;         // N_c^b; none for the friction type
    std::optional<double> bearingReduced;  // N_c^b / 1.2 of the bearing type
    double tension = 0.0;                  // N_t^b
};

// Both require inputs that ValidateCapacityCheck accepted.
CapacityTerms LookUpCapacityTerms(const CapacityCheckInputs& inputs);
BoltCapacities ComputeCapacities(const CapacityCheckInputs& inputs);

// The tension a check takes: a bolt in compression carries none.
double CheckedTension(const BoltForces& forces);

// One bolt's conditions, each as a ratio that passes at ≤ 1.
struct BoltUtilisation {
    double interaction = 0.0;  // the shear-with-tension condition
    double bearing = 0.0;      // N_v against N_c^b (or N_c^b / 1.2); 0 for friction
    double governing() const { return bearing > interaction ? bearing : interaction; }
};

BoltUtilisation UtiliseBolt(Connection connection, const BoltCapacities& capacities, const BoltForces& forces);

// How a load combination's check is factored: a non-seismic row's forces by
// the importance factor (γ0·S ≤ R), a seismic row's capacities divided by
// γRE (S ≤ R/γRE). The defaults leave forces and capacities as they are.
struct CheckFactors {
    double gamma0 = 1.0;
    std::optional<double> gammaRE;
};

// γ0 times the forces, and the capacities over γRE.
BoltForces FactoredForces(const BoltForces& forces, const CheckFactors& factors);
BoltCapacities FactoredCapacities(const BoltCapacities& capacities, const CheckFactors& factors);

struct CapacityCheckResult {
    BoltCapacities capacities;           // R, as the tables give them
    CheckFactors factors;                // the conditions take γ0·S against R/γRE
    std::vector<BoltUtilisation> bolts;  // in table order
    int governingBolt = 0;               // 1-based; the first in table order among equals
    double utilisation = 0.0;            // the governing bolt's
    bool passes = false;                 // every condition of every bolt ≤ 1
};

// Checks every bolt, with its forces and the capacities factored; forces
// must be finite and hold at least one bolt.
CapacityCheckResult CheckBolts(const CapacityCheckInputs& inputs, std::span<const BoltForces> forces,
                               const CheckFactors& factors = {});

}  // namespace vemo
