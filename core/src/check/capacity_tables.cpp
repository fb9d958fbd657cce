#include "vemo/capacity_tables.h"

#include <array>
#include <iterator>

namespace vemo::capacity_tables {

namespace {

constexpr std::size_t kDiameterCount = std::size(kBoltDiameters);

// Table 4.4.6, f_c^b by plate steel (Q235, Q355, Q390, Q420, Q460); the
// standard's Q345 row stands for Q355.
constexpr std::array<int, 5> kBearingClassC = {305, 385, 400, 425, 450};
constexpr std::array<int, 5> kBearingClassAB = {405, 510, 530, 560, 595};
constexpr std::array<int, 5> kBearingHighStrength = {470, 590, 615, 655, 695};

// Coarse-thread effective areas as textbooks tabulate them, M16 … M30.
constexpr std::array<int, kDiameterCount> kEffectiveArea10 = {1567, 2448, 3034, 3525, 4594, 5606};

// Table 11.4.2-2, M16 … M30.
constexpr std::array<int, kDiameterCount> kPreload88S = {80, 125, 150, 175, 230, 280};
constexpr std::array<int, kDiameterCount> kPreload109S = {100, 155, 190, 225, 290, 355};

// Table 11.4.2-1 by plate steel; 0: not allowed.
constexpr std::array<int, 5> kSlipGrit = {45, 45, 45, 45, 45};
constexpr std::array<int, 5> kSlipShot = {40, 40, 40, 40, 40};
constexpr std::array<int, 5> kSlipWireBrush = {30, 35, 35, 0, 0};

constexpr std::size_t SteelIndex(PlateSteel steel) { return static_cast<std::size_t>(steel); }

}  // namespace

std::optional<int> DiameterIndex(int diameter) {
    for (std::size_t i = 0; i < kDiameterCount; ++i) {
        if (kBoltDiameters[i] == diameter) return static_cast<int>(i);
    }
    return std::nullopt;
}

BoltStrengths StrengthsOf(Connection connection, BoltGrade grade) {
    if (connection == Connection::Bearing) {
        return grade == BoltGrade::G10_9 ? BoltStrengths{500, 310} : BoltStrengths{400, 250};
    }
    switch (grade) {
        case BoltGrade::G4_6:
        case BoltGrade::G4_8:
            return {170, 140};
        case BoltGrade::G5_6:
            return {210, 190};
        default:
            return {400, 320};
    }
}

int BearingStrengthOf(Connection connection, BoltGrade grade, PlateSteel steel) {
    if (connection == Connection::Bearing) return kBearingHighStrength[SteelIndex(steel)];
    const bool classC = grade == BoltGrade::G4_6 || grade == BoltGrade::G4_8;
    return (classC ? kBearingClassC : kBearingClassAB)[SteelIndex(steel)];
}

int EffectiveArea10(int diameterIndex) { return kEffectiveArea10[static_cast<std::size_t>(diameterIndex)]; }

int PreloadOf(BoltGrade grade, int diameterIndex) {
    return (grade == BoltGrade::G10_9S ? kPreload109S : kPreload88S)[static_cast<std::size_t>(diameterIndex)];
}

int SlipCoefficient100(FayingSurface surface, PlateSteel steel) {
    switch (surface) {
        case FayingSurface::Grit:
            return kSlipGrit[SteelIndex(steel)];
        case FayingSurface::Shot:
            return kSlipShot[SteelIndex(steel)];
        case FayingSurface::WireBrush:
            return kSlipWireBrush[SteelIndex(steel)];
    }
    return 0;
}

const char* SlipCoefficientText(int slip100) {
    switch (slip100) {
        case 45:
            return "0.45";
        case 40:
            return "0.40";
        case 35:
            return "0.35";
        case 30:
            return "0.30";
        default:
            return nullptr;
    }
}

const char* HoleCoefficientText(HoleType hole) {
    switch (hole) {
        case HoleType::Standard:
            return "1.0";
        case HoleType::Oversized:
            return "0.85";
        case HoleType::SlotPerpendicular:
            return "0.7";
        case HoleType::SlotParallel:
            return "0.6";
    }
    return "";
}

int HoleCoefficient100(HoleType hole) {
    switch (hole) {
        case HoleType::Standard:
            return 100;
        case HoleType::Oversized:
            return 85;
        case HoleType::SlotPerpendicular:
            return 70;
        case HoleType::SlotParallel:
            return 60;
    }
    return 0;
}

}  // namespace vemo::capacity_tables
