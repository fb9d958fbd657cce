// The detailing check of a layout: spacings along its lines, the plate's
// end and edge distances, l1 and η, and the factor of 11.4.4.

#include "vemo/detailing_check.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numeric>

#include "check/thousandths.h"

namespace vemo {

namespace {

// Limits of Table 11.5.2 as tenths of d0 and as times t.
constexpr int kMinSpacingD0 = 30;
constexpr int kOuterMaxD0 = 80, kOuterMaxT = 12;
constexpr int kInnerCompressionMaxD0 = 120, kInnerCompressionMaxT = 18;
constexpr int kInnerTensionMaxD0 = 160, kInnerTensionMaxT = 24;
constexpr int kMinEndD0 = 20;
constexpr int kMinSideD0 = 15;
constexpr int kMinSideRolledOrdinaryD0 = 12;
constexpr int kMaxEdgeD0 = 40, kMaxEdgeT = 8;

constexpr std::array<PlateEdge, 4> kEdges = {PlateEdge::Left, PlateEdge::Right, PlateEdge::Bottom, PlateEdge::Top};

struct Limit {
    double value = 0.0;
    int d0Times10 = 0;
    int tTimes = 0;
    bool byT = false;
};

// The smaller of d0Times10 tenths of d0 and tTimes times t (no t term when
// tTimes is 0 or t was not given).
Limit LimitOf(double d0, std::optional<double> t, int d0Times10, int tTimes = 0) {
    Limit limit{TenthsMultiple(d0, d0Times10), d0Times10, t ? tTimes : 0, false};
    if (limit.tTimes != 0) {
        const double tTerm = TenthsMultiple(*t, tTimes * 10);
        if (tTerm < limit.value) {
            limit.value = tTerm;
            limit.byT = true;
        }
    }
    return limit;
}

// Limits are products of typed decimals; a distance equal to one on paper
// may differ from it in the last bits.
double Allowance(double limit) { return 1e-9 * std::max(1.0, std::fabs(limit)); }

DetailingItem ItemOf(DetailingItemKind kind, double actual, const Limit& limit) {
    DetailingItem item;
    item.kind = kind;
    item.actual = actual;
    item.limit = limit.value;
    item.limitD0Times10 = limit.d0Times10;
    item.limitTTimes = limit.tTimes;
    item.limitByT = limit.byT;
    item.passes = item.isMinimum() ? actual >= limit.value - Allowance(limit.value)
                                   : actual <= limit.value + Allowance(limit.value);
    return item;
}

double Distance(const BoltPoint& a, const BoltPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A pair of bolts (0-based, lower first) and their distance.
struct Pair {
    std::size_t first = 0;
    std::size_t second = 0;
    double distance = 0.0;
};

bool EarlierPair(const Pair& a, const Pair& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; }

// Bolts grouped by one coordinate: each group holds the bolts within
// kLineTolerance of its lowest, in table order.
std::vector<std::vector<std::size_t>> GroupsBy(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    std::vector<std::size_t> order(bolts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bolts[a].*coordinate < bolts[b].*coordinate; });
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t index : order) {
        if (groups.empty() || bolts[index].*coordinate - bolts[groups.back().front()].*coordinate > kLineTolerance) {
            groups.emplace_back();
        }
        groups.back().push_back(index);
    }
    for (auto& group : groups) std::sort(group.begin(), group.end());
    return groups;
}

// The largest spacing between neighbours along the lines given, by the
// other coordinate; the first pair in table order among equals.
void LargestSpacing(std::span<const BoltPoint> bolts, const std::vector<std::size_t>& line, double BoltPoint::*along,
                    std::optional<Pair>& largest) {
    std::vector<std::size_t> sorted = line;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return bolts[a].*along < bolts[b].*along; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        Pair pair{std::min(sorted[i - 1], sorted[i]), std::max(sorted[i - 1], sorted[i]), 0.0};
        pair.distance = Distance(bolts[pair.first], bolts[pair.second]);
        if (!largest || pair.distance > largest->distance ||
            (pair.distance == largest->distance && EarlierPair(pair, *largest))) {
            largest = pair;
        }
    }
}

struct Lines {
    std::optional<Pair> outer;
    std::optional<Pair> inner;
    std::vector<int> onNoLine;
};

Lines SpacingsAlongLines(std::span<const BoltPoint> bolts) {
    Lines lines;
    std::vector<bool> onLine(bolts.size(), false);
    const auto walk = [&](double BoltPoint::*across, double BoltPoint::*along) {
        std::vector<std::vector<std::size_t>> groups = GroupsBy(bolts, across);
        std::erase_if(groups, [](const auto& group) { return group.size() < 2; });
        for (std::size_t g = 0; g < groups.size(); ++g) {
            for (std::size_t index : groups[g]) onLine[index] = true;
            const bool outer = g == 0 || g + 1 == groups.size();
            LargestSpacing(bolts, groups[g], along, outer ? lines.outer : lines.inner);
        }
    };
    walk(&BoltPoint::y, &BoltPoint::x);  // rows
    walk(&BoltPoint::x, &BoltPoint::y);  // columns
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        if (!onLine[i]) lines.onNoLine.push_back(static_cast<int>(i) + 1);
    }
    return lines;
}

std::optional<Pair> SmallestSpacing(std::span<const BoltPoint> bolts) {
    std::optional<Pair> smallest;
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        for (std::size_t j = i + 1; j < bolts.size(); ++j) {
            const double distance = Distance(bolts[i], bolts[j]);
            if (!smallest || distance < smallest->distance) smallest = Pair{i, j, distance};
        }
    }
    return smallest;
}

double EdgeDistance(const BoltPoint& b, const PlateOutline& p, PlateEdge edge) {
    switch (edge) {
        case PlateEdge::Left:
            return b.x - p.left;
        case PlateEdge::Right:
            return p.right - b.x;
        case PlateEdge::Bottom:
            return b.y - p.bottom;
        case PlateEdge::Top:
            break;
    }
    return p.top - b.y;
}

bool VerticalEdge(PlateEdge edge) { return edge == PlateEdge::Left || edge == PlateEdge::Right; }

// The bolts that face an edge: the first from it in every row (for the left
// and right edges) or column, with no bolt between them and the edge.
std::vector<std::size_t> FacingBolts(std::span<const BoltPoint> bolts, PlateEdge edge, const PlateOutline& plate) {
    const bool vertical = VerticalEdge(edge);
    std::vector<std::size_t> facing;
    for (const auto& group : GroupsBy(bolts, vertical ? &BoltPoint::y : &BoltPoint::x)) {
        std::size_t nearest = group.front();
        for (std::size_t index : group) {
            if (EdgeDistance(bolts[index], plate, edge) < EdgeDistance(bolts[nearest], plate, edge)) nearest = index;
        }
        facing.push_back(nearest);
    }
    std::sort(facing.begin(), facing.end());
    return facing;
}

// An edge distance found: the edge, the bolt (0-based) and the distance.
struct EdgeFinding {
    PlateEdge edge = PlateEdge::Left;
    std::size_t bolt = 0;
    double distance = 0.0;
};

void KeepSmaller(std::optional<EdgeFinding>& kept, const EdgeFinding& found) {
    if (!kept || found.distance < kept->distance) kept = found;
}

// Whether an edge is an end for a bolt: its normal within 45° of the bolt's
// force in some row, or the bolt without a force in one.
bool EndByForce(PlateEdge edge, std::size_t bolt, const std::vector<std::vector<ForceDirection>>& directions) {
    for (const auto& row : directions) {
        const ForceDirection& u = row[bolt];
        const double normal = std::fabs(VerticalEdge(edge) ? u.x : u.y);
        const double along = std::fabs(VerticalEdge(edge) ? u.y : u.x);
        if (normal >= along) return true;
    }
    return false;
}

bool IsEnd(PlateEdge edge, std::size_t bolt, const DetailingInputs& in, CalcType type,
           const std::vector<std::vector<ForceDirection>>& directions) {
    if (in.ends == EndRule::AllEnds) return true;
    if (type == CalcType::Tension) return !VerticalEdge(edge);  // V acts along y
    return EndByForce(edge, bolt, directions);
}

DetailingItem EdgeItem(DetailingItemKind kind, const EdgeFinding& found, const Limit& limit) {
    DetailingItem item = ItemOf(kind, found.distance, limit);
    item.edge = found.edge;
    item.edgeBolt = static_cast<int>(found.bolt) + 1;
    return item;
}

void AddEdgeItems(DetailingResult& result, const CapacityCheckInputs& in, CalcType type,
                  std::span<const BoltPoint> bolts, const std::vector<std::vector<ForceDirection>>& directions) {
    const DetailingInputs& d = in.detailing;
    const PlateOutline& plate = *d.plate;
    const double d0 = result.hole.d0;
    std::optional<EdgeFinding> end, side, largestNearest;
    for (PlateEdge edge : kEdges) {
        std::optional<EdgeFinding> nearest;
        for (std::size_t bolt : FacingBolts(bolts, edge, plate)) {
            const EdgeFinding found{edge, bolt, EdgeDistance(bolts[bolt], plate, edge)};
            KeepSmaller(nearest, found);
            KeepSmaller(IsEnd(edge, bolt, d, type, directions) ? end : side, found);
        }
        if (!largestNearest || nearest->distance > largestNearest->distance) largestNearest = nearest;
    }
    if (end) result.items.push_back(EdgeItem(DetailingItemKind::MinEnd, *end, LimitOf(d0, std::nullopt, kMinEndD0)));
    if (side) {
        const bool rolledOrdinary = d.edges == EdgeKind::Rolled && in.connection == Connection::Ordinary;
        const int sideD0 = rolledOrdinary ? kMinSideRolledOrdinaryD0 : kMinSideD0;
        result.items.push_back(EdgeItem(DetailingItemKind::MinSide, *side, LimitOf(d0, std::nullopt, sideD0)));
    }
    result.items.push_back(
        EdgeItem(DetailingItemKind::MaxEdge, *largestNearest, LimitOf(d0, d.plateThickness, kMaxEdgeD0, kMaxEdgeT)));
}

DetailingItem PairItem(DetailingItemKind kind, const Pair& pair, const Limit& limit) {
    DetailingItem item = ItemOf(kind, pair.distance, limit);
    item.firstBolt = static_cast<int>(pair.first) + 1;
    item.secondBolt = static_cast<int>(pair.second) + 1;
    return item;
}

LongJoint LongJointOf(const DetailingInputs& d, CalcType type, std::span<const BoltPoint> bolts, double d0) {
    LongJoint joint;
    joint.fullUpTo = TenthsMultiple(d0, 150);
    joint.floorFrom = TenthsMultiple(d0, 600);
    joint.rule = d.longJoint;
    if (joint.rule == LongJointRule::ByType) {
        joint.rule = type == CalcType::Shear ? LongJointRule::AlongX : LongJointRule::Off;
    }
    const auto extent = [&](double BoltPoint::*coordinate) {
        const auto [low, high] =
            std::minmax_element(bolts.begin(), bolts.end(),
                                [&](const BoltPoint& a, const BoltPoint& b) { return a.*coordinate < b.*coordinate; });
        return (*high).*coordinate - (*low).*coordinate;
    };
    switch (joint.rule) {
        case LongJointRule::AlongX:
            joint.l1 = extent(&BoltPoint::x);
            break;
        case LongJointRule::AlongY:
            joint.l1 = extent(&BoltPoint::y);
            break;
        case LongJointRule::Extent:
            joint.l1 = std::max(extent(&BoltPoint::x), extent(&BoltPoint::y));
            break;
        case LongJointRule::Typed:
            joint.l1 = d.longJointLength;
            break;
        case LongJointRule::ByType:
        case LongJointRule::Off:
            return joint;
    }
    joint.eta1000 = LongJointEta1000(joint.l1, d0);
    return joint;
}

}  // namespace

DetailingResult CheckDetailing(const CapacityCheckInputs& in, CalcType type, std::span<const BoltPoint> bolts,
                               const std::vector<std::vector<ForceDirection>>& directions) {
    assert(!bolts.empty() && "a checked case has bolts");
    const DetailingInputs& d = in.detailing;
    DetailingResult result;
    result.hole = HoleDiameterOf(in);
    const double d0 = result.hole.d0;
    const std::optional<double> t = d.plateThickness;

    if (const auto smallest = SmallestSpacing(bolts)) {
        result.items.push_back(PairItem(DetailingItemKind::MinSpacing, *smallest, LimitOf(d0, t, kMinSpacingD0)));
    }
    const Lines lines = SpacingsAlongLines(bolts);
    const bool tension = d.member == MemberStress::Tension;
    const Limit inner = tension ? LimitOf(d0, t, kInnerTensionMaxD0, kInnerTensionMaxT)
                                : LimitOf(d0, t, kInnerCompressionMaxD0, kInnerCompressionMaxT);
    if (lines.outer) {
        // Note 2: along an edge stiffened by an angle or channel (high-strength bolts only).
        const Limit outer = d.stiffenedEdge ? inner : LimitOf(d0, t, kOuterMaxD0, kOuterMaxT);
        result.items.push_back(PairItem(DetailingItemKind::MaxSpacingOuter, *lines.outer, outer));
    }
    if (lines.inner) result.items.push_back(PairItem(DetailingItemKind::MaxSpacingInner, *lines.inner, inner));
    result.boltsOnNoLine = lines.onNoLine;
    result.plate = d.plate;
    if (d.plate) AddEdgeItems(result, in, type, bolts, directions);

    result.longJoint = LongJointOf(d, type, bolts, d0);
    result.increase1000 = IncreaseFactor1000(d.increases);
    result.failing = static_cast<int>(
        std::count_if(result.items.begin(), result.items.end(), [](const DetailingItem& i) { return !i.passes; }));
    return result;
}

}  // namespace vemo
