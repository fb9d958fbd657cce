#pragma once

#include <optional>

#include "vemo/capacity_check.h"

// The table values of GB 50017-2017 that the capacity check uses, each in
// integer units so that a capacity is divided down to kN exactly once:
// strengths in N/mm², effective areas in 0.1 mm², preloads in kN, slip and
// hole coefficients in hundredths, the formulas' factors in tenths.

namespace vemo::capacity_tables {

// Factors of the formulas, in tenths: 0.9 of the friction type's shear, 0.8 of
// its tension, 1.2 dividing the bearing type's N_c^b under shear with tension.
inline constexpr int kFrictionShearFactor10 = 9;
inline constexpr int kFrictionTensionFactor10 = 8;
inline constexpr int kBearingReduction10 = 12;

// The same factors and the coefficients below as the standard prints them
// ("0.9", not "0.900"): a reviewer compares the report with its formulas.
inline constexpr char kFrictionShearFactorText[] = "0.9";
inline constexpr char kFrictionTensionFactorText[] = "0.8";
inline constexpr char kBearingReductionText[] = "1.2";

// Index of a diameter in kBoltDiameters, or nullopt for any other.
std::optional<int> DiameterIndex(int diameter);

// f_t^b and f_v^b of Table 4.4.6 for the grade as used by the connection
// (8.8 differs between ordinary bolts and the bearing type).
struct BoltStrengths {
    int ft = 0;
    int fv = 0;
};
BoltStrengths StrengthsOf(Connection connection, BoltGrade grade);

// f_c^b of the connected plates: class C bolts (4.6, 4.8), class A and B
// bolts (5.6, 8.8) or the bearing type, by plate steel.
int BearingStrengthOf(Connection connection, BoltGrade grade, PlateSteel steel);

// A_e of the thread in 0.1 mm², by diameter index.
int EffectiveArea10(int diameterIndex);

// Preload P in kN of an 8.8S or 10.9S bolt, by diameter index.
int PreloadOf(BoltGrade grade, int diameterIndex);

// μ of Table 11.4.2-1 in hundredths; 0 where the steel does not allow the treatment.
int SlipCoefficient100(FayingSurface surface, PlateSteel steel);

// μ as Table 11.4.2-1 prints it ("0.45", "0.40", …), by its value in
// hundredths; nullptr for a value the table does not hold.
const char* SlipCoefficientText(int slip100);

// k in hundredths, and as the standard prints it ("1.0", "0.85", …).
int HoleCoefficient100(HoleType hole);
const char* HoleCoefficientText(HoleType hole);

}  // namespace vemo::capacity_tables
