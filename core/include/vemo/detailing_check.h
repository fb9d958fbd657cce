#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vemo/bolt_point.h"
#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_inputs.h"

// The detailing check of a bolt group beside its capacity check (GB
// 50017-2017): the hole diameter d0, the spacings and the plate's end and
// edge distances against Table 11.5.2, the long joint's η (11.4.5) and the
// factor of 11.4.4. Computed from the case alone, with no text; the report
// writes it out and the front ends draw it.
//
// How the layout is read where the standard leaves it to the engineer:
// - bolts whose y differ by at most kLineTolerance form a row, bolts whose x
//   do a column; a line has two bolts or more, and its spacing is the
//   distance between neighbours along it. The rows of least and greatest y
//   and the columns of least and greatest x are outer lines, the rest inner;
// - the inner lines' largest spacing is 12d0/18t for a member in
//   compression, 16d0/24t in tension, along and across the force alike (the
//   shear type's forces turn from bolt to bolt);
// - every edge is an end (2d0) unless the ends are taken by the force: then
//   for the end-plate type the bottom and top edges are ends and the left
//   and right sides; for the shear type an edge is an end for a bolt when
//   its normal lies within 45° of the bolt's resultant in any row.

namespace vemo {

// mm; coordinates this close are on one line.
inline constexpr double kLineTolerance = 0.5;
// A typed d0 lies in (d, d + kMaxHoleClearance].
inline constexpr double kMaxHoleClearance = 10.0;

enum class PlateEdge { Left, Right, Bottom, Top };

// Where d0 comes from.
enum class HoleBasis {
    StandardHole,   // Table 11.5.1, standard hole
    SlotShortSide,  // a slot's short dimension, the standard hole's (Table 11.5.2, note 1)
    OversizedHole,  // 大圆孔
    ClassC,         // d + 1.5
    ClassAB,        // d + 0.5
    Typed,          // as the user typed it
};

struct HoleDiameter {
    double d0 = 0.0;  // mm
    HoleBasis basis = HoleBasis::StandardHole;
};

// d0 for inputs ValidateCapacityCheck accepted.
HoleDiameter HoleDiameterOf(const CapacityCheckInputs& inputs);

// The first thing wrong with the detailing inputs for this case, as a
// message for the user (UTF-8), or nullopt. Refused: a typed d0 outside
// (d, d + 10], a t or l1 that is not a positive number, a plate whose edges
// are not in order or that has a bolt on or outside it (naming both), an
// oversized hole or a slot for the bearing type, the stiffened edge for
// ordinary bolts, and an increase of 11.4.4 that does not apply (填板 or
// 单面连接 with friction-type bolts, any on the end-plate type). inputs must
// pass ValidateCapacityCheck.
std::optional<std::string> ValidateDetailing(const CapacityCheckInputs& inputs, CalcType type,
                                             std::span<const BoltPoint> bolts);

enum class DetailingItemKind { MinSpacing, MaxSpacingOuter, MaxSpacingInner, MinEnd, MinSide, MaxEdge };

// One item of Table 11.5.2: the distance found, its limit and how the limit
// is formed: limitD0Times10 tenths of d0, or tTimes times t where that is
// smaller (0 when the item has no t term or t was not given).
struct DetailingItem {
    DetailingItemKind kind = DetailingItemKind::MinSpacing;
    double actual = 0.0;  // mm
    double limit = 0.0;   // mm
    bool passes = false;
    int limitD0Times10 = 0;
    int limitTTimes = 0;
    bool limitByT = false;  // the t term is the smaller
    // The pair of a spacing item (1-based, lower first); the first pair in
    // table order among equals.
    int firstBolt = 0;
    int secondBolt = 0;
    // The edge of an edge item, and the bolt nearest it.
    std::optional<PlateEdge> edge;
    int edgeBolt = 0;

    bool isMinimum() const {
        return kind == DetailingItemKind::MinSpacing || kind == DetailingItemKind::MinEnd ||
               kind == DetailingItemKind::MinSide;
    }
};

// l1 and η of 11.4.5.
struct LongJoint {
    LongJointRule rule = LongJointRule::Off;  // as applied: never ByType
    double l1 = 0.0;                          // mm; 0 when not applied
    int eta1000 = 1000;                       // η in thousandths, rounded down
    // 15d0 and 60d0, mm, between which η falls from 1.0 to 0.7.
    double fullUpTo = 0.0;
    double floorFrom = 0.0;
    bool applied() const { return rule != LongJointRule::Off; }
};

struct DetailingResult {
    HoleDiameter hole;
    // The items that apply, in the order of DetailingItemKind.
    std::vector<DetailingItem> items;
    std::vector<int> boltsOnNoLine;     // 1-based: no largest spacing is checked for them
    std::optional<PlateOutline> plate;  // the plate checked, as given
    LongJoint longJoint;
    int increase1000 = 1000;  // the factor of 11.4.4 in thousandths; several multiply
    int failing = 0;          // items that fail
    bool passes() const { return failing == 0; }
    CapacityReduction reduction() const { return {longJoint.eta1000, increase1000}; }
};

// One bolt's force in one row of loads, as its components.
struct ForceDirection {
    double x = 0.0;
    double y = 0.0;
};

// The detailing check of inputs that ValidateCapacityCheck and
// ValidateDetailing accepted. directions[row][bolt] holds the shear type's
// bolt forces in every row, which set the ends when they are taken by the
// force; not read otherwise.
DetailingResult CheckDetailing(const CapacityCheckInputs& inputs, CalcType type, std::span<const BoltPoint> bolts,
                               const std::vector<std::vector<ForceDirection>>& directions);

// η of 11.4.5 for l1 and d0, in thousandths, rounded down: 1.1 − l1/(150 d0)
// within [0.7, 1.0].
int LongJointEta1000(double l1, double d0);

// Whether a check's bolts are class C ordinary bolts that carry shear: on the
// shear type, or on the end-plate type under a V other than 0 in some row
// (shearLoaded). The standard keeps them to secondary joints then.
bool ClassCBoltsInShear(const CapacityCheckInputs& inputs, CalcType type, bool shearLoaded);

// The factor of 11.4.4 on the number of bolts, in thousandths: 1.1 for a
// filler and for a single-sided joint, 1.5 for a short angle; several multiply.
int IncreaseFactor1000(const BoltCountIncreases& increases);

}  // namespace vemo
