/*
 * Tests the bolt capacity check. ComputeCapacities turns CapacityCheckInputs into shear, tension
 * and optional bearing capacities, and ValidateCapacityCheck returns the first fault message or
 * nullopt. UtiliseBolt and CheckBolts turn per-bolt forces into utilisations, a governing bolt and
 * a pass. The choice helpers map a bolt kind to its connections, grades and holes. Expected
 * capacities are worked by hand and compared as FormatFixed3 text, while an exhaustive loop
 * rebuilds every table combination in integer arithmetic through ExactText, so the printed three
 * decimals must equal the true value truncated.
 */
#include "vemo/capacity_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "vemo/capacity_check_names.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

// Friction-type inputs of the given grade and diameter with the grit surface chosen; every other
// field keeps its default, which the cases below then change.
CapacityCheckInputs Friction(BoltGrade grade, int diameter) {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = grade;
    in.diameter = diameter;
    in.surface = FayingSurface::Grit;
    return in;
}

// Ordinary or bearing-type inputs; thickness is the bearing thickness ∑t in mm, used as d·∑t·fc
// for the bearing capacity.
CapacityCheckInputs ShearBearing(Connection connection, BoltGrade grade, int diameter, double thickness) {
    CapacityCheckInputs in;
    in.connection = connection;
    in.grade = grade;
    in.diameter = diameter;
    in.bearingThickness = thickness;
    return in;
}

// The hand value numerator / denominator truncated to three decimals, worked
// out in integers.
std::string ExactText(std::int64_t numerator, std::int64_t denominator) {
    // Example: 303.4 × 170 is passed as 3034 × 170 = 515780 over 10000, giving 51578 thousandths,
    // printed 51.578. Integer division truncates, so the arguments here are non-negative.
    const std::int64_t thousandths = numerator * 1000 / denominator;
    std::string fraction = std::to_string(thousandths % 1000);
    // Left-pads the fraction to three digits, so 51005 thousandths prints 51.005, not 51.5.
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(thousandths / 1000) + "." + fraction;
}

// Values worked by hand from the tables.
struct CapacityCase {
    const char* name;
    CapacityCheckInputs inputs;
    const char* shear;
    const char* bearing;  // nullptr: none
    const char* tension;
};

class Capacities : public testing::TestWithParam<CapacityCase> {};

TEST_P(Capacities, PrintAsTheHandValues) {
    const CapacityCase& c = GetParam();
    // The inputs must first validate for the bolt kind their connection implies: an ordinary
    // connection takes ordinary bolts, and the other two take high-strength bolts.
    ASSERT_FALSE(ValidateCapacityCheck(
        c.inputs, c.inputs.connection == Connection::Ordinary ? BoltKind::Ordinary : BoltKind::HighStrength));
    const BoltCapacities capacities = ComputeCapacities(c.inputs);
    EXPECT_EQ(FormatFixed3(capacities.shear), c.shear);
    EXPECT_EQ(FormatFixed3(capacities.tension), c.tension);
    // Bearing is present exactly when the case gives a text, so the friction cases must produce
    // none.
    ASSERT_EQ(capacities.bearing.has_value(), c.bearing != nullptr);
    if (c.bearing) {
        EXPECT_EQ(FormatFixed3(*capacities.bearing), c.bearing);
    }
}

// Grade 10.9S M20 on grit gives 0.9 × 0.45 × 155 = 62.775 on one plane and 0.8 × 155 = 124 in
// tension; a typed slip of 0.45 gives the same, and 0.33 gives 0.9 × 0.33 × 155 = 46.035. Grade
// 4.6 M22 gives π·22²/4·140 = 53.218, 22·12·305 = 80.520 (82.533 at ∑t 12.3) and 303.4·170 =
// 51.578. M20 gives 43.982, 73.200 and 244.8·170 = 41.616.
INSTANTIATE_TEST_SUITE_P(
    Cases, Capacities,
    testing::Values(
        CapacityCase{"Friction109S_M20_Grit", Friction(BoltGrade::G10_9S, 20), "62.775", nullptr, "124.000"},
        CapacityCase{"Friction_TypedSlipAsGrit",
                     [] {
                         // Starts from the grit case, clears the surface and types the slip
                         // coefficient instead.
                         CapacityCheckInputs in = Friction(BoltGrade::G10_9S, 20);
                         in.surface.reset();
                         in.slipCoefficient = 0.45;
                         return in;
                     }(),
                     "62.775", nullptr, "124.000"},
        CapacityCase{"Friction88S_M24_TwoPlanes_WireBrushQ355_Oversized",
                     [] {
                         CapacityCheckInputs in = Friction(BoltGrade::G8_8S, 24);
                         in.frictionPlanes = 2;
                         in.steel = PlateSteel::Q355;
                         in.surface = FayingSurface::WireBrush;
                         in.hole = HoleType::Oversized;
                         return in;
                     }(),
                     // 0.9 × 0.85 × 2 × 0.35 × 175 and 0.8 × 175
                     "93.712", nullptr, "140.000"},
        CapacityCase{"FrictionTypedSlip033",
                     [] {
                         CapacityCheckInputs in = Friction(BoltGrade::G10_9S, 20);
                         in.surface.reset();
                         in.slipCoefficient = 0.33;
                         return in;
                     }(),
                     "46.035", nullptr, "124.000"},
        CapacityCase{"OrdinaryTypedThickness12_3", ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 22, 12.3),
                     "53.218", "82.533", "51.578"},
        CapacityCase{"OrdinaryC46_M22", ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 22, 12), "53.218", "80.520",
                     "51.578"},
        CapacityCase{"OrdinaryC46_M20", ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 20, 12), "43.982", "73.200",
                     "41.616"},
        CapacityCase{"OrdinaryAB88_M24_Q390",
                     [] {
                         CapacityCheckInputs in = ShearBearing(Connection::Ordinary, BoltGrade::G8_8, 24, 10);
                         in.steel = PlateSteel::Q390;
                         return in;
                     }(),
                     // π × 24²/4 × 320; 24 × 10 × 530; 352.5 × 400
                     "144.764", "127.200", "141.000"},
        CapacityCase{"Bearing109_M20_ThroughThread_Q355",
                     [] {
                         // With threads in the shear plane, the shear uses the effective area of
                         // 244.8 mm² instead of the gross π·d²/4.
                         CapacityCheckInputs in = ShearBearing(Connection::Bearing, BoltGrade::G10_9, 20, 12);
                         in.steel = PlateSteel::Q355;
                         in.threadsInShearPlane = true;
                         return in;
                     }(),
                     // 244.8 × 310; 20 × 12 × 590; 244.8 × 500
                     "75.888", "141.600", "122.400"},
        CapacityCase{"Bearing88_M16_TwoPlanes",
                     [] {
                         // Two shear planes double only the shear capacity; bearing and tension do
                         // not depend on the plane count.
                         CapacityCheckInputs in = ShearBearing(Connection::Bearing, BoltGrade::G8_8, 16, 20);
                         in.shearPlanes = 2;
                         return in;
                     }(),
                     // 2 × π × 16²/4 × 250; 16 × 20 × 470; 156.7 × 400
                     "100.530", "150.400", "62.680"}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

// A capacity divided down from doubles of the table values can print one
// thousandth low (303.4 × 170 / 1000 reads 51.577): every combination of the
// tables must print its hand value.
TEST(Capacities, EveryTableCombinationPrintsItsHandValue) {
    // Ordinary bolts over every grade, diameter and whole thickness from 1 to 60 mm. Tension is
    // effectiveArea10 (area in tenths of mm²) × ft over 10000, and bearing is d·t·fc over 1000.
    for (int d : kBoltDiameters) {
        for (BoltGrade grade : {BoltGrade::G4_6, BoltGrade::G4_8, BoltGrade::G5_6, BoltGrade::G8_8}) {
            for (int thickness = 1; thickness <= 60; ++thickness) {
                const CapacityCheckInputs in = ShearBearing(Connection::Ordinary, grade, d, thickness);
                const CapacityTerms t = LookUpCapacityTerms(in);
                const BoltCapacities c = ComputeCapacities(in);
                ASSERT_EQ(FormatFixed3(c.tension), ExactText(std::int64_t{t.effectiveArea10} * t.ft, 10000))
                    << GradeKey(grade) << " M" << d;
                ASSERT_EQ(FormatFixed3(*c.bearing), ExactText(std::int64_t{d} * t.fc * thickness, 1000))
                    << GradeKey(grade) << " M" << d << " ∑t " << thickness;
            }
        }
        // Bearing type with threads in the shear plane, over every plate steel and plane count at
        // 6 mm per plane. bearingReduced must print as the bearing divided by 1.2, hence the
        // denominator 1200.
        for (BoltGrade grade : {BoltGrade::G8_8, BoltGrade::G10_9}) {
            for (PlateSteel steel :
                 {PlateSteel::Q235, PlateSteel::Q355, PlateSteel::Q390, PlateSteel::Q420, PlateSteel::Q460}) {
                for (int planes = 1; planes <= kMaxPlanes; ++planes) {
                    CapacityCheckInputs in = ShearBearing(Connection::Bearing, grade, d, 6 * planes);
                    in.steel = steel;
                    in.shearPlanes = planes;
                    in.threadsInShearPlane = true;
                    const CapacityTerms t = LookUpCapacityTerms(in);
                    const BoltCapacities c = ComputeCapacities(in);
                    const std::int64_t dfct = std::int64_t{d} * t.fc * 6 * planes;
                    ASSERT_EQ(FormatFixed3(c.shear), ExactText(std::int64_t{planes} * t.effectiveArea10 * t.fv, 10000));
                    ASSERT_EQ(FormatFixed3(c.tension), ExactText(std::int64_t{t.effectiveArea10} * t.ft, 10000));
                    ASSERT_EQ(FormatFixed3(*c.bearing), ExactText(dfct, 1000));
                    ASSERT_EQ(FormatFixed3(*c.bearingReduced), ExactText(dfct, 1200));
                }
            }
        }
        // Friction type: 0.9 × hole × planes × slip × preload, with the hole and slip factors in
        // hundredths, hence 9·hole100·planes·slip100·P over 100000. For example,
        // 9·100·1·45·155/100000 = 62.775 for 10.9S M20 in a standard hole on grit. Tension is
        // 0.8P, written as 8P/10.
        for (BoltGrade grade : {BoltGrade::G8_8S, BoltGrade::G10_9S}) {
            for (HoleType hole :
                 {HoleType::Standard, HoleType::Oversized, HoleType::SlotPerpendicular, HoleType::SlotParallel}) {
                for (FayingSurface surface : {FayingSurface::Grit, FayingSurface::Shot, FayingSurface::WireBrush}) {
                    for (int planes = 1; planes <= kMaxPlanes; ++planes) {
                        CapacityCheckInputs in = Friction(grade, d);
                        in.hole = hole;
                        in.surface = surface;
                        in.frictionPlanes = planes;
                        // Q355 is fixed because wire brush is refused on Q420 and Q460.
                        in.steel = PlateSteel::Q355;
                        const CapacityTerms t = LookUpCapacityTerms(in);
                        const BoltCapacities c = ComputeCapacities(in);
                        ASSERT_EQ(FormatFixed3(c.shear),
                                  ExactText(std::int64_t{9} * t.hole100 * planes * t.slip100 * t.preload, 100000));
                        ASSERT_EQ(FormatFixed3(c.tension), ExactText(std::int64_t{8} * t.preload, 10));
                    }
                }
            }
        }
    }
}

TEST(Capacities, GrossShearAreaFollowsPi) {
    for (int d : kBoltDiameters) {
        for (int planes = 1; planes <= kMaxPlanes; ++planes) {
            CapacityCheckInputs in = ShearBearing(Connection::Ordinary, BoltGrade::G5_6, d, 10);
            in.shearPlanes = planes;
            // Gross area planes·π·d²/4 mm² times fv 190 over 1000, in long double. Truncating its
            // thousandths gives the text the double result must print: d 20 on one plane is 19π =
            // 59.690.
            const long double exact = planes * d * d * 190 * std::numbers::pi_v<long double> / 4000.0L;
            EXPECT_EQ(FormatFixed3(ComputeCapacities(in).shear),
                      ExactText(static_cast<std::int64_t>(exact * 1000.0L), 1000));
        }
    }
}

// Ordinary bolts make the ordinary connection, high-strength bolts the
// friction or bearing type; nothing else fits.
TEST(ConnectionFit, EachKindHasItsConnections) {
    // Rows of connection, bolt kind and whether they fit; a connection cast from 7 lies outside
    // the listed values and fits neither kind.
    const struct {
        Connection connection;
        BoltKind kind;
        bool fits;
    } table[] = {{Connection::Ordinary, BoltKind::Ordinary, true},
                 {Connection::Friction, BoltKind::Ordinary, false},
                 {Connection::Bearing, BoltKind::Ordinary, false},
                 {Connection::Ordinary, BoltKind::HighStrength, false},
                 {Connection::Friction, BoltKind::HighStrength, true},
                 {Connection::Bearing, BoltKind::HighStrength, true},
                 {static_cast<Connection>(7), BoltKind::HighStrength, false},
                 {static_cast<Connection>(7), BoltKind::Ordinary, false}};
    for (const auto& row : table) {
        EXPECT_EQ(ConnectionFitsKind(row.connection, row.kind), row.fits)
            << static_cast<int>(row.connection) << " " << static_cast<int>(row.kind);
    }
}

struct ValidationCase {
    const char* name;
    BoltKind kind;
    // Edit applied to the valid starting inputs; it may replace them whole.
    std::function<void(CapacityCheckInputs&)> change;
    const char* message;  // nullptr: accepted
};

CapacityCheckInputs ValidOrdinary() { return ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 22, 12); }

class Validation : public testing::TestWithParam<ValidationCase> {};

TEST_P(Validation, NamesTheFirstFault) {
    const ValidationCase& c = GetParam();
    // Ordinary cases start from valid grade 4.6 M22 at ∑t 12, and high-strength cases from valid
    // 10.9S M20 grit friction, so each message comes from the case's own change alone.
    CapacityCheckInputs in = c.kind == BoltKind::Ordinary ? ValidOrdinary() : Friction(BoltGrade::G10_9S, 20);
    c.change(in);
    const std::optional<std::string> message = ValidateCapacityCheck(in, c.kind);
    if (c.message) {
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, c.message);
    } else {
        // The streamed *message is evaluated only when the expectation fails, that is, when a
        // message is present.
        EXPECT_FALSE(message.has_value()) << *message;
    }
}

constexpr BoltKind kHs = BoltKind::HighStrength;
constexpr BoltKind kOrd = BoltKind::Ordinary;

// The kind must match the connection: friction inputs with ordinary bolts and ordinary inputs with
// high-strength bolts are refused, and an out-of-range connection gets the high-strength kind
// message. Each grade must belong to its connection, and diameter 18 is refused. Shear planes run
// from 1 to kMaxPlanes. ∑t must be positive and finite, so 0, −12, NaN and HUGE_VAL are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    testing::Values(
        ValidationCase{"OrdinaryAccepted", kOrd, [](auto&) {}, nullptr},
        ValidationCase{"FrictionAccepted", kHs, [](auto&) {}, nullptr},
        ValidationCase{"FrictionKeysIgnoredByOrdinary", kOrd,
                       [](auto& in) {
                           // Friction-only fields, even a zero friction plane count, are not
                           // checked for an ordinary connection.
                           in.frictionPlanes = 0;
                           in.surface = FayingSurface::WireBrush;
                           in.steel = PlateSteel::Q460;
                       },
                       nullptr},
        ValidationCase{"OrdinaryKeysIgnoredByFriction", kHs, [](auto& in) { in.bearingThickness = -1; }, nullptr},
        ValidationCase{"FrictionWithOrdinaryKind", kOrd, [](auto& in) { in = Friction(BoltGrade::G10_9S, 20); },
                       kMsgCheckKindOrdinary},
        ValidationCase{"OrdinaryWithHighStrengthKind", kHs, [](auto& in) { in = ValidOrdinary(); },
                       kMsgCheckKindHighStrength},
        ValidationCase{"ConnectionOutOfRange", kHs, [](auto& in) { in.connection = static_cast<Connection>(7); },
                       kMsgCheckKindHighStrength},
        ValidationCase{"BearingGradeForFriction", kHs, [](auto& in) { in.grade = BoltGrade::G10_9; },
                       kMsgCheckGradeFriction},
        ValidationCase{"FrictionGradeForBearing", kHs,
                       [](auto& in) { in = ShearBearing(Connection::Bearing, BoltGrade::G8_8S, 20, 12); },
                       kMsgCheckGradeBearing},
        ValidationCase{"HighStrengthGradeForOrdinary", kOrd, [](auto& in) { in.grade = BoltGrade::G10_9; },
                       kMsgCheckGradeOrdinary},
        ValidationCase{"GradeOutOfRange", kOrd, [](auto& in) { in.grade = static_cast<BoltGrade>(-1); },
                       kMsgCheckGradeOrdinary},
        ValidationCase{"DiameterM18", kOrd, [](auto& in) { in.diameter = 18; }, kMsgCheckDiameter},
        ValidationCase{"SteelOutOfRange", kOrd, [](auto& in) { in.steel = static_cast<PlateSteel>(5); },
                       kMsgCheckSteel},
        ValidationCase{"NoShearPlane", kOrd, [](auto& in) { in.shearPlanes = 0; }, kMsgCheckShearPlanes},
        ValidationCase{"TooManyShearPlanes", kOrd, [](auto& in) { in.shearPlanes = kMaxPlanes + 1; },
                       kMsgCheckShearPlanes},
        ValidationCase{"ZeroThickness", kOrd, [](auto& in) { in.bearingThickness = 0; }, kMsgCheckThickness},
        ValidationCase{"NegativeThickness", kOrd, [](auto& in) { in.bearingThickness = -12; }, kMsgCheckThickness},
        ValidationCase{"NanThickness", kOrd, [](auto& in) { in.bearingThickness = std::nan(""); }, kMsgCheckThickness},
        ValidationCase{"InfiniteThickness", kOrd, [](auto& in) { in.bearingThickness = HUGE_VAL; }, kMsgCheckThickness},
        ValidationCase{"BearingZeroThickness", kHs,
                       [](auto& in) { in = ShearBearing(Connection::Bearing, BoltGrade::G10_9, 20, 0); },
                       kMsgCheckThickness},
        ValidationCase{"NoFrictionPlane", kHs, [](auto& in) { in.frictionPlanes = 0; }, kMsgCheckFrictionPlanes},
        ValidationCase{"WireBrushOnQ420", kHs,
                       [](auto& in) {
                           // Wire brush is refused on Q420 and Q460 but accepted on Q390.
                           in.steel = PlateSteel::Q420;
                           in.surface = FayingSurface::WireBrush;
                       },
                       kMsgCheckSurfaceNotAllowed},
        ValidationCase{"WireBrushOnQ460", kHs,
                       [](auto& in) {
                           in.steel = PlateSteel::Q460;
                           in.surface = FayingSurface::WireBrush;
                       },
                       kMsgCheckSurfaceNotAllowed},
        ValidationCase{"WireBrushOnQ390", kHs,
                       [](auto& in) {
                           in.steel = PlateSteel::Q390;
                           in.surface = FayingSurface::WireBrush;
                       },
                       nullptr},
        ValidationCase{"TypedSlipHalf", kHs,
                       [](auto& in) {
                           // With no surface chosen, the typed slip coefficient is checked
                           // instead: 0.5 passes, while the value left by reset alone, 0.51 and
                           // NaN are refused.
                           in.surface.reset();
                           in.slipCoefficient = 0.5;
                       },
                       nullptr},
        ValidationCase{"TypedSlipZero", kHs, [](auto& in) { in.surface.reset(); }, kMsgCheckSlipCoefficient},
        ValidationCase{"TypedSlipAboveHalf", kHs,
                       [](auto& in) {
                           in.surface.reset();
                           in.slipCoefficient = 0.51;
                       },
                       kMsgCheckSlipCoefficient},
        ValidationCase{"TypedSlipNan", kHs,
                       [](auto& in) {
                           in.surface.reset();
                           in.slipCoefficient = std::nan("");
                       },
                       kMsgCheckSlipCoefficient},
        ValidationCase{"HoleOutOfRange", kHs, [](auto& in) { in.hole = static_cast<HoleType>(4); }, kMsgCheckHole}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

// Utilisations of one bolt, from forces the calculation gives.
struct UtilisationCase {
    const char* name;
    CapacityCheckInputs inputs;
    BoltForces forces;
    // Printed ratio for shear and tension taken together.
    const char* interaction;
    // Printed ratio of shear to the bearing capacity; it is 0.000 for friction, which has no
    // bearing.
    const char* bearing;
};

class Utilisation : public testing::TestWithParam<UtilisationCase> {};

TEST_P(Utilisation, OfOneBolt) {
    const UtilisationCase& c = GetParam();
    // The friction numbers fit a linear sum, V/62.775 + N/124, while the ordinary ones fit
    // √((V/Nv)² + (N/Nt)²).
    const BoltUtilisation u = UtiliseBolt(c.inputs.connection, ComputeCapacities(c.inputs), c.forces);
    EXPECT_EQ(FormatFixed3(u.interaction), c.interaction);
    // Bearing type, 10.9 M20 at ∑t 10 with no threads set: 48/97.389 = 0.492 on the gross area,
    // bearing 48/94.0 = 0.510, and 48/(94.0/1.2) = 0.612 once the tension is positive.
    EXPECT_EQ(FormatFixed3(u.bearing), c.bearing);
}

// Friction: 60.149/62.775 = 0.958. Shear 5 with tension −10 counted as 0 gives 5/62.775 = 0.0796,
// printed 0.079, so printing truncates. 31/62.775 + 62/124 = 0.993. Ordinary M22: √((20/53.218)² +
// (15/51.578)²) = 0.475 and bearing 20/80.52 = 0.248. Tension alone, 44.643 gives 0.865 over
// 51.578 and 1.072 over M20's 41.616.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utilisation,
    testing::Values(
        // Shear type, the largest resultant of the example.
        UtilisationCase{"FrictionShearOnly", Friction(BoltGrade::G10_9S, 20), {60.149, 0.0}, "0.958", "0.000"},
        // Tension type with N −120: every tension −10, taken as 0.
        UtilisationCase{
            "FrictionCompressionTakenAsZero", Friction(BoltGrade::G10_9S, 20), {5.0, -10.0}, "0.079", "0.000"},
        UtilisationCase{"FrictionShearAndTension", Friction(BoltGrade::G10_9S, 20), {31.0, 62.0}, "0.993", "0.000"},
        UtilisationCase{"OrdinaryTwelveBolts",
                        ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 22, 12),
                        {20.0, 15.0},
                        "0.475",
                        "0.248"},
        UtilisationCase{"OrdinaryTensionOnlyM22",
                        ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 22, 12),
                        {0.0, 44.642857142857146},
                        "0.865",
                        "0.000"},
        UtilisationCase{"OrdinaryTensionOnlyM20",
                        ShearBearing(Connection::Ordinary, BoltGrade::G4_6, 20, 12),
                        {0.0, 44.642857142857146},
                        "1.072",
                        "0.000"},
        // Thin plates: bearing governs.
        UtilisationCase{"OrdinaryBearingGoverns",
                        ShearBearing(Connection::Ordinary, BoltGrade::G8_8, 20, 3),
                        {30.0, 0.0},
                        "0.298",
                        "1.234"},
        // N_c^b / 1.2 only where the bolt is also in tension.
        UtilisationCase{"BearingTypeShearAlone",
                        ShearBearing(Connection::Bearing, BoltGrade::G10_9, 20, 10),
                        {48.0, -5.0},
                        "0.492",
                        "0.510"},
        UtilisationCase{"BearingTypeWithTension",
                        ShearBearing(Connection::Bearing, BoltGrade::G10_9, 20, 10),
                        {48.0, 1.0},
                        "0.492",
                        "0.612"}),
    [](const testing::TestParamInfo<UtilisationCase>& info) { return std::string(info.param.name); });

TEST(CheckBolts, GoverningBoltIsTheFirstOfTheLargest) {
    const CapacityCheckInputs in = Friction(BoltGrade::G10_9S, 20);
    // Shear only: bolts 2 and 4 tie at 50/62.775 = 0.796, and the first of them, bolt 2 counting
    // from 1, governs.
    const std::vector<BoltForces> forces = {{10, 0}, {50, 0}, {30, 0}, {50, 0}};
    const CapacityCheckResult r = CheckBolts(in, forces);
    ASSERT_EQ(r.bolts.size(), 4u);
    EXPECT_EQ(r.governingBolt, 2);
    EXPECT_EQ(FormatFixed3(r.utilisation), "0.796");
    EXPECT_TRUE(r.passes);
}

TEST(CheckBolts, AllUnloadedNamesTheFirstBolt) {
    // No shear and no positive tension: every utilisation is 0 and bolt 1 is named.
    const std::vector<BoltForces> forces = {{0, -3}, {0, 0}};
    const CapacityCheckResult r = CheckBolts(Friction(BoltGrade::G10_9S, 20), forces);
    EXPECT_EQ(r.governingBolt, 1);
    EXPECT_EQ(r.utilisation, 0.0);
    EXPECT_TRUE(r.passes);
}

TEST(CheckBolts, ExactlyAtCapacityPassesAndAboveFails) {
    const CapacityCheckInputs in = Friction(BoltGrade::G10_9S, 20);  // N_t^b 124
    // 124/124 is exactly 1 and passes, so the limit is inclusive.
    const std::vector<BoltForces> atCapacity = {{0, 124.0}};
    EXPECT_TRUE(CheckBolts(in, atCapacity).passes);
    // Prints as 1.000 but exceeds the capacity: not passed.
    const std::vector<BoltForces> justAbove = {{0, 124.0001}};
    const CapacityCheckResult r = CheckBolts(in, justAbove);
    EXPECT_FALSE(r.passes);
    EXPECT_EQ(FormatFixed3(r.utilisation), "1.000");
}

TEST(CheckBolts, BearingConditionAloneFails) {
    // M20 8.8 at ∑t 3: bolt 1's interaction 30/100.531 = 0.298 is below 1, but its bearing ratio
    // of 1.234 fails the check and makes it the governing bolt.
    const CapacityCheckInputs in = ShearBearing(Connection::Ordinary, BoltGrade::G8_8, 20, 3);
    const std::vector<BoltForces> forces = {{30.0, 0.0}, {10.0, 0.0}};
    const CapacityCheckResult r = CheckBolts(in, forces);
    EXPECT_LT(r.bolts[0].interaction, 1.0);
    EXPECT_EQ(r.governingBolt, 1);
    EXPECT_FALSE(r.passes);
}

struct GradeChoice {
    Connection connection;
    BoltGrade wanted;
    BoltGrade shown;
};

class GradeChoices : public testing::TestWithParam<GradeChoice> {};

TEST_P(GradeChoices, KeepTheGradeOrItsStrengthClassElseTheLowest) {
    EXPECT_EQ(GradeUnder(GetParam().connection, GetParam().wanted), GetParam().shown);
}

// Bearing turns 10.9S into 10.9, friction turns 8.8 into 8.8S and 4.6 into 8.8S, ordinary turns
// 10.9S and 8.8S into 4.6 but keeps 8.8, and bearing turns 4.8 into 8.8.
INSTANTIATE_TEST_SUITE_P(Switches, GradeChoices,
                         testing::Values(GradeChoice{Connection::Bearing, BoltGrade::G10_9S, BoltGrade::G10_9},
                                         GradeChoice{Connection::Friction, BoltGrade::G8_8, BoltGrade::G8_8S},
                                         GradeChoice{Connection::Friction, BoltGrade::G4_6, BoltGrade::G8_8S},
                                         GradeChoice{Connection::Ordinary, BoltGrade::G10_9S, BoltGrade::G4_6},
                                         GradeChoice{Connection::Ordinary, BoltGrade::G8_8, BoltGrade::G8_8},
                                         GradeChoice{Connection::Ordinary, BoltGrade::G8_8S, BoltGrade::G4_6},
                                         GradeChoice{Connection::Bearing, BoltGrade::G4_8, BoltGrade::G8_8}));

TEST(CheckChoices, EveryListedChoiceIsOneTheCheckAccepts) {
    // For each kind, every listed connection must map to itself, and every grade it lists must
    // validate. ∑t 10 and grit are set so that each connection type finds its required fields.
    for (BoltKind kind : {BoltKind::HighStrength, BoltKind::Ordinary}) {
        for (Connection connection : ConnectionsFor(kind)) {
            EXPECT_EQ(ConnectionFor(kind, connection), connection);
            for (BoltGrade grade : ConnectionGrades(connection)) {
                CapacityCheckInputs in;
                in.connection = connection;
                in.grade = grade;
                in.bearingThickness = 10;
                in.surface = FayingSurface::Grit;
                EXPECT_EQ(ValidateCapacityCheck(in, kind), std::nullopt) << GradeKey(grade);
            }
        }
    }
    // A connection the kind lacks falls back: ordinary bolts to the ordinary connection,
    // high-strength bolts to friction.
    EXPECT_EQ(ConnectionFor(BoltKind::Ordinary, Connection::Friction), Connection::Ordinary);
    EXPECT_EQ(ConnectionFor(BoltKind::HighStrength, Connection::Ordinary), Connection::Friction);
    // Counts of the listed plate steels, faying surfaces and hole types.
    EXPECT_EQ(PlateSteels().size(), 5u);
    EXPECT_EQ(FayingSurfaces().size(), 3u);
    EXPECT_EQ(HoleTypes().size(), 4u);
}

// Only the friction type chooses its hole: a slot left in the list from an
// earlier friction choice must not give an ordinary or bearing bolt a larger
// d0 (detailing) or a bearing bolt an oversized hole (11.5.1).
TEST(CheckChoices, OnlyTheFrictionTypeKeepsTheChosenHole) {
    // Runs over every listed hole type, so each one must come back unchanged for friction and as
    // Standard for bearing and ordinary.
    for (HoleType chosen : HoleTypes()) {
        EXPECT_EQ(HoleFor(Connection::Friction, chosen), chosen) << HoleKey(chosen);
        EXPECT_EQ(HoleFor(Connection::Bearing, chosen), HoleType::Standard) << HoleKey(chosen);
        EXPECT_EQ(HoleFor(Connection::Ordinary, chosen), HoleType::Standard) << HoleKey(chosen);
    }
}

}  // namespace
}  // namespace vemo
