// The detailing check's inputs: d0 from the bolt and its hole, what a case
// may not ask for, and η of a long joint.

#include <array>
#include <cmath>
#include <iterator>

#include "vemo/capacity_tables.h"
#include "vemo/detailing_check.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace ct = capacity_tables;

namespace {

constexpr std::size_t kDiameterCount = std::size(kBoltDiameters);

// High-strength bolts' holes in tenths of a mm, M16 … M30: the standard hole
// of Table 11.5.1 (a slot's short dimension too) and the oversized hole.
constexpr std::array<int, kDiameterCount> kStandardHole10 = {175, 220, 240, 260, 300, 330};
constexpr std::array<int, kDiameterCount> kOversizedHole10 = {200, 240, 280, 300, 350, 380};

// Ordinary bolts' clearance in tenths of a mm: the larger of what the
// standard allows, which is the stricter for the spacings.
constexpr int kClassCClearance10 = 15;
constexpr int kClassABClearance10 = 5;

// The factors of 11.4.4 in thousandths.
constexpr int kFillerOrSingleSided1000 = 1100;
constexpr int kShortAngle1000 = 1500;

bool IsClassC(BoltGrade grade) { return grade == BoltGrade::G4_6 || grade == BoltGrade::G4_8; }

template <typename Enum>
bool InRange(Enum value, Enum last) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) <= static_cast<int>(last);
}

bool ChoicesInRange(const DetailingInputs& in) {
    return InRange(in.edges, EdgeKind::Rolled) && InRange(in.member, MemberStress::Tension) &&
           InRange(in.ends, EndRule::ByForce) && InRange(in.longJoint, LongJointRule::Off);
}

bool PositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

std::string PlateText(const PlateOutline& p) {
    return "（左" + FormatFixed3(p.left) + "，右" + FormatFixed3(p.right) + "，下" + FormatFixed3(p.bottom) + "，上" +
           FormatFixed3(p.top) + "）";
}

std::optional<std::string> ValidatePlate(const PlateOutline& p, std::span<const BoltPoint> bolts) {
    const bool finite =
        std::isfinite(p.left) && std::isfinite(p.right) && std::isfinite(p.bottom) && std::isfinite(p.top);
    if (!finite || !(p.left < p.right) || !(p.bottom < p.top)) return kMsgDetailingPlateOrder;
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        const BoltPoint& b = bolts[i];
        if (b.x > p.left && b.x < p.right && b.y > p.bottom && b.y < p.top) continue;
        return kMsgDetailingBoltOutsideHead + FormatInt(static_cast<int>(i) + 1) + "个螺栓（" + FormatFixed3(b.x) +
               "，" + FormatFixed3(b.y) + "）在板件" + PlateText(p) + "的边" + kMsgDetailingBoltOutsideTail;
    }
    return std::nullopt;
}

std::optional<std::string> ValidateIncreases(const BoltCountIncreases& increases, Connection connection,
                                             CalcType type) {
    if (!increases.any()) return std::nullopt;
    if (type == CalcType::Tension) return kMsgDetailingIncreaseEndPlate;
    if (connection == Connection::Friction && (increases.filler || increases.singleSided)) {
        return kMsgDetailingIncreaseFriction;
    }
    return std::nullopt;
}

}  // namespace

HoleDiameter HoleDiameterOf(const CapacityCheckInputs& in) {
    if (in.detailing.holeDiameter) return {*in.detailing.holeDiameter, HoleBasis::Typed};
    if (in.connection == Connection::Ordinary) {
        const bool classC = IsClassC(in.grade);
        const int clearance10 = classC ? kClassCClearance10 : kClassABClearance10;
        return {(in.diameter * 10 + clearance10) / 10.0, classC ? HoleBasis::ClassC : HoleBasis::ClassAB};
    }
    const auto index = static_cast<std::size_t>(*ct::DiameterIndex(in.diameter));
    switch (in.hole) {
        case HoleType::Oversized:
            return {kOversizedHole10[index] / 10.0, HoleBasis::OversizedHole};
        case HoleType::SlotPerpendicular:
        case HoleType::SlotParallel:
            return {kStandardHole10[index] / 10.0, HoleBasis::SlotShortSide};
        case HoleType::Standard:
            break;
    }
    return {kStandardHole10[index] / 10.0, HoleBasis::StandardHole};
}

std::optional<std::string> ValidateDetailing(const CapacityCheckInputs& in, CalcType type,
                                             std::span<const BoltPoint> bolts) {
    const DetailingInputs& d = in.detailing;
    if (!ChoicesInRange(d)) return kMsgDetailingChoice;
    if (d.holeDiameter) {
        const double hole = *d.holeDiameter;
        if (!(hole > in.diameter && hole <= in.diameter + kMaxHoleClearance)) return kMsgDetailingHoleDiameter;
    }
    if (d.plateThickness && !PositiveFinite(*d.plateThickness)) return kMsgDetailingThickness;
    if (d.longJoint == LongJointRule::Typed && !PositiveFinite(d.longJointLength)) return kMsgDetailingLongJoint;
    if (in.connection == Connection::Bearing && in.hole != HoleType::Standard) return kMsgDetailingBearingHole;
    if (d.stiffenedEdge && in.connection == Connection::Ordinary) return kMsgDetailingStiffenedEdge;
    if (auto message = ValidateIncreases(d.increases, in.connection, type)) return message;
    if (d.plate) return ValidatePlate(*d.plate, bolts);
    return std::nullopt;
}

int LongJointEta1000(double l1, double d0) {
    // 1000η = 1100 − 1000 l1/(150 d0); the small allowance keeps a quotient
    // that is whole on paper whole in doubles.
    const double eta1000 = std::floor(1100.0 - l1 * 20.0 / (3.0 * d0) + 1e-9);
    if (!(eta1000 < 1000.0)) return 1000;
    if (!(eta1000 > 700.0)) return 700;
    return static_cast<int>(eta1000);
}

bool ClassCBoltsInShear(const CapacityCheckInputs& in, CalcType type, bool shearLoaded) {
    const bool classC = in.connection == Connection::Ordinary && IsClassC(in.grade);
    return classC && (type == CalcType::Shear || shearLoaded);
}

int IncreaseFactor1000(const BoltCountIncreases& increases) {
    int factor = 1000;
    if (increases.filler) factor = factor * kFillerOrSingleSided1000 / 1000;
    if (increases.singleSided) factor = factor * kFillerOrSingleSided1000 / 1000;
    if (increases.shortAngle) factor = factor * kShortAngle1000 / 1000;
    return factor;
}

}  // namespace vemo
