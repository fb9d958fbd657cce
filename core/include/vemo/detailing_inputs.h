#pragma once

#include <optional>

// What the detailing check of a bolted joint reads beyond the bolts' layout
// and the capacity check's inputs: the hole, the plate around the bolts and
// how the joint carries its force. Every member has a default, so a check
// without any of them still checks the spacings from the layout (GB
// 50017-2017 Table 11.5.2) and reduces a long joint (11.4.5).

namespace vemo {

// The plate's edges across the force: sheared or hand flame-cut (剪切边或手工
// 切割边), or rolled, machine flame-cut or sawn (轧制边、自动气割或锯割边).
enum class EdgeKind { Sheared, Rolled };

// The member the bolts join, which sets the inner lines' largest spacing.
enum class MemberStress { Compression, Tension };

// Which plate edges are ends (端距, 2d0) and which are sides (边距): every edge
// an end (conservative), or by the direction of the force.
enum class EndRule { AllEnds, ByForce };

// How l1 of 11.4.5 is taken: the calculation type's own choice (along x for
// the shear type, not applied for the end-plate type), the group's extent
// along x or along y, the larger of the two, a typed length, or not applied.
enum class LongJointRule { ByType, AlongX, AlongY, Extent, Typed, Off };

// The plate as a rectangle in the bolts' coordinates, mm.
struct PlateOutline {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    bool operator==(const PlateOutline&) const = default;
};

// The cases of 11.4.4 that call for more bolts than calculated.
struct BoltCountIncreases {
    bool filler = false;       // 填板或中间板
    bool singleSided = false;  // 单面连接
    bool shortAngle = false;   // 短角钢
    bool any() const { return filler || singleSided || shortAngle; }
    bool operator==(const BoltCountIncreases&) const = default;
};

struct DetailingInputs {
    std::optional<double> holeDiameter;    // d0 as typed, mm; none: from the bolt and its hole
    std::optional<double> plateThickness;  // t of the thinner outer plate, mm
    std::optional<PlateOutline> plate;     // none: no end or edge distance is checked
    EdgeKind edges = EdgeKind::Sheared;
    MemberStress member = MemberStress::Compression;
    bool stiffenedEdge = false;  // high-strength bolts along an edge stiffened by an angle or channel
    EndRule ends = EndRule::AllEnds;
    LongJointRule longJoint = LongJointRule::ByType;
    double longJointLength = 0.0;  // l1 in mm, for LongJointRule::Typed
    BoltCountIncreases increases;

    bool operator==(const DetailingInputs&) const = default;
};

}  // namespace vemo
