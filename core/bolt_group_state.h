#pragma once

#include <array>
#include <string>

namespace vemo {

inline constexpr int kMaxBolts = 100;

// One bolt's position in millimetres, kept exactly as parsed or generated.
struct BoltPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const BoltPoint&, const BoltPoint&) = default;  // exact, no tolerance
};

enum class CalcType : int { Shear = 0, Tension = 1 };
enum class BoltKind : int { HighStrength = 0, Ordinary = 1 };

// Everything the dialogs and the calculations share. Entries at index
// boltCount and above keep whatever they last held and are never read.
struct BoltGroupState {
    std::array<BoltPoint, kMaxBolts> bolts{};
    int boltCount = 0;
    CalcType calcType = CalcType::Shear;
    BoltKind boltKind = BoltKind::HighStrength;
    int quickModelApplied = 0;
    std::string report;  // GBK bytes of the last report
};

// Exact (no tolerance) duplicate test over the first boltCount entries.
bool HasBoltAt(const BoltGroupState& state, double x, double y);

}  // namespace vemo
