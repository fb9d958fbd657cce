// The detailing check: d0, the spacings, the plate's end and edge
// distances, l1 and η, the factor of 11.4.4 and what a case may not ask for.
// Expected values by hand from Table 11.5.2 and clauses 11.4.4 and 11.4.5.

#include "vemo/detailing_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {
namespace {

CapacityCheckInputs FrictionM20() {
    CapacityCheckInputs in;
    in.connection = Connection::Friction;
    in.grade = BoltGrade::G10_9S;
    in.diameter = 20;
    in.surface = FayingSurface::Grit;
    return in;
}

CapacityCheckInputs Ordinary(BoltGrade grade, int diameter) {
    CapacityCheckInputs in;
    in.connection = Connection::Ordinary;
    in.grade = grade;
    in.diameter = diameter;
    in.bearingThickness = 10;
    return in;
}

DetailingResult Check(const CapacityCheckInputs& in, const std::vector<BoltPoint>& bolts,
                      CalcType type = CalcType::Shear,
                      const std::vector<std::vector<ForceDirection>>& directions = {}) {
    EXPECT_EQ(ValidateDetailing(in, type, bolts), std::nullopt);
    return CheckDetailing(in, type, bolts, directions);
}

const DetailingItem* Find(const DetailingResult& result, DetailingItemKind kind) {
    for (const DetailingItem& item : result.items) {
        if (item.kind == kind) return &item;
    }
    return nullptr;
}

// The small case of the shared document: M20 10.9S friction, standard holes,
// bolts (0,0), (80,0), (0,66), (80,66), t 10, rolled edges, a member in
// compression, the plate from −40 to 120 and from −45 to 111.
CapacityCheckInputs SmallCase() {
    CapacityCheckInputs in = FrictionM20();
    in.detailing.plateThickness = 10;
    in.detailing.edges = EdgeKind::Rolled;
    in.detailing.plate = PlateOutline{-40, 120, -45, 111};
    return in;
}
const std::vector<BoltPoint> kSmallCase = {{0, 0}, {80, 0}, {0, 66}, {80, 66}};

TEST(DetailingCheck, SmallCaseEveryEdgeAnEnd) {
    const DetailingResult r = Check(SmallCase(), kSmallCase);
    EXPECT_EQ(r.hole.d0, 22.0);
    EXPECT_EQ(r.hole.basis, HoleBasis::StandardHole);

    const DetailingItem* spacing = Find(r, DetailingItemKind::MinSpacing);
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(FormatFixed3(spacing->actual), "66.000");
    EXPECT_EQ(FormatFixed3(spacing->limit), "66.000");
    EXPECT_TRUE(spacing->passes);
    EXPECT_EQ(spacing->firstBolt, 1);
    EXPECT_EQ(spacing->secondBolt, 3);

    // min(8 × 22, 12 × 10) = 120.
    const DetailingItem* outer = Find(r, DetailingItemKind::MaxSpacingOuter);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(FormatFixed3(outer->actual), "80.000");
    EXPECT_EQ(FormatFixed3(outer->limit), "120.000");
    EXPECT_TRUE(outer->limitByT);
    EXPECT_TRUE(outer->passes);
    EXPECT_EQ(Find(r, DetailingItemKind::MaxSpacingInner), nullptr) << "no inner line";

    // Every edge an end: 40 < 2 × 22 = 44 at the left edge, bolt 1.
    const DetailingItem* end = Find(r, DetailingItemKind::MinEnd);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(FormatFixed3(end->actual), "40.000");
    EXPECT_EQ(FormatFixed3(end->limit), "44.000");
    EXPECT_FALSE(end->passes);
    EXPECT_EQ(end->edge, PlateEdge::Left);
    EXPECT_EQ(end->edgeBolt, 1);
    EXPECT_EQ(Find(r, DetailingItemKind::MinSide), nullptr) << "no side edge in this mode";

    // 45 ≤ min(4 × 22, 8 × 10) = 80 at the bottom edge.
    const DetailingItem* edge = Find(r, DetailingItemKind::MaxEdge);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(FormatFixed3(edge->actual), "45.000");
    EXPECT_EQ(FormatFixed3(edge->limit), "80.000");
    EXPECT_EQ(edge->edge, PlateEdge::Bottom);
    EXPECT_TRUE(edge->passes);

    EXPECT_EQ(r.failing, 1);
    EXPECT_FALSE(r.passes());
    EXPECT_TRUE(r.boltsOnNoLine.empty());
}

TEST(DetailingCheck, SmallCaseEndPlateByForce) {
    CapacityCheckInputs in = SmallCase();
    in.detailing.ends = EndRule::ByForce;
    const DetailingResult r = Check(in, kSmallCase, CalcType::Tension);
    // Left and right are sides: 40 ≥ 1.5 × 22 = 33; bottom and top ends: 45 ≥ 44.
    const DetailingItem* side = Find(r, DetailingItemKind::MinSide);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(FormatFixed3(side->actual), "40.000");
    EXPECT_EQ(FormatFixed3(side->limit), "33.000");
    EXPECT_EQ(side->edge, PlateEdge::Left);
    EXPECT_TRUE(side->passes);
    const DetailingItem* end = Find(r, DetailingItemKind::MinEnd);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(FormatFixed3(end->actual), "45.000");
    EXPECT_EQ(end->edge, PlateEdge::Bottom);
    EXPECT_TRUE(end->passes);
    EXPECT_TRUE(r.passes());
    EXPECT_FALSE(r.longJoint.applied()) << "the end-plate type does not apply 11.4.5 unless asked";
}

// 22 × M24 in two rows of 11 at 3d0 = 78 mm: l1 = 780 mm > 15 × 26 = 390 mm,
// η = 1.1 − 780/3900 = 0.900.
TEST(DetailingCheck, LongJointOfTwentyTwoM24) {
    CapacityCheckInputs in = FrictionM20();
    in.diameter = 24;
    std::vector<BoltPoint> bolts;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 11; ++i) bolts.push_back({78.0 * i, 78.0 * row});
    }
    const DetailingResult r = Check(in, bolts);
    EXPECT_EQ(r.hole.d0, 26.0);
    EXPECT_EQ(r.longJoint.rule, LongJointRule::AlongX);
    EXPECT_EQ(FormatFixed3(r.longJoint.l1), "780.000");
    EXPECT_EQ(r.longJoint.eta1000, 900);
    EXPECT_EQ(r.reduction().eta1000, 900);
    EXPECT_TRUE(r.passes());
}

struct EtaCase {
    double l1, d0;
    int eta1000;
};

TEST(DetailingCheck, EtaByHand) {
    for (const EtaCase& c : {
             EtaCase{330, 22, 1000},   // l1 = 15d0
             EtaCase{100, 22, 1000},   // shorter
             EtaCase{726, 22, 880},    // 1.1 − 726/3300
             EtaCase{780, 26, 900},    // the worked value
             EtaCase{340, 22, 996},    // 1.1 − 340/3300 = 0.99697, rounded down
             EtaCase{1320, 22, 700},   // 60d0
             EtaCase{5000, 22, 700},   // beyond: the floor of 0.7
             EtaCase{525, 17.5, 900},  // 1.1 − 525/2625
         }) {
        EXPECT_EQ(LongJointEta1000(c.l1, c.d0), c.eta1000) << c.l1 << " " << c.d0;
    }
}

TEST(DetailingCheck, LongJointRules) {
    const std::vector<BoltPoint> bolts = {{0, 0}, {500, 0}, {0, 600}, {500, 600}};
    struct Row {
        LongJointRule rule;
        double length;
        CalcType type;
        LongJointRule applied;
        double l1;
    };
    for (const Row& row : {
             Row{LongJointRule::ByType, 0, CalcType::Shear, LongJointRule::AlongX, 500},
             Row{LongJointRule::ByType, 0, CalcType::Tension, LongJointRule::Off, 0},
             Row{LongJointRule::AlongY, 0, CalcType::Shear, LongJointRule::AlongY, 600},
             Row{LongJointRule::Extent, 0, CalcType::Shear, LongJointRule::Extent, 600},
             Row{LongJointRule::AlongX, 0, CalcType::Tension, LongJointRule::AlongX, 500},
             Row{LongJointRule::Typed, 780, CalcType::Shear, LongJointRule::Typed, 780},
             Row{LongJointRule::Off, 0, CalcType::Shear, LongJointRule::Off, 0},
         }) {
        CapacityCheckInputs in = FrictionM20();
        in.detailing.longJoint = row.rule;
        in.detailing.longJointLength = row.length;
        const DetailingResult r = Check(in, bolts, row.type);
        EXPECT_EQ(r.longJoint.rule, row.applied);
        EXPECT_EQ(r.longJoint.l1, row.l1);
        EXPECT_EQ(r.longJoint.eta1000, row.l1 == 0 ? 1000 : LongJointEta1000(row.l1, 22));
    }
}

TEST(DetailingCheck, HoleDiameters) {
    struct Row {
        CapacityCheckInputs in;
        double d0;
        HoleBasis basis;
    };
    CapacityCheckInputs oversized = FrictionM20();
    oversized.hole = HoleType::Oversized;
    CapacityCheckInputs slot = FrictionM20();
    slot.diameter = 24;
    slot.hole = HoleType::SlotParallel;
    CapacityCheckInputs m16 = FrictionM20();
    m16.diameter = 16;
    CapacityCheckInputs typed = FrictionM20();
    typed.detailing.holeDiameter = 21.5;
    for (const Row& row : {
             Row{FrictionM20(), 22.0, HoleBasis::StandardHole},
             Row{m16, 17.5, HoleBasis::StandardHole},
             Row{oversized, 24.0, HoleBasis::OversizedHole},
             Row{slot, 26.0, HoleBasis::SlotShortSide},
             Row{Ordinary(BoltGrade::G4_6, 20), 21.5, HoleBasis::ClassC},
             Row{Ordinary(BoltGrade::G4_8, 30), 31.5, HoleBasis::ClassC},
             Row{Ordinary(BoltGrade::G8_8, 22), 22.5, HoleBasis::ClassAB},
             Row{typed, 21.5, HoleBasis::Typed},
         }) {
        const HoleDiameter hole = HoleDiameterOf(row.in);
        EXPECT_EQ(hole.d0, row.d0);
        EXPECT_EQ(hole.basis, row.basis);
    }
}

// Each item found where it should be, against its limit, by hand (d0 = 22
// for M20 friction, 21.5 for M20 class C).
struct ItemCase {
    const char* name;
    CapacityCheckInputs in;
    std::vector<BoltPoint> bolts;
    CalcType type;
    DetailingItemKind kind;
    const char* actual;
    const char* limit;
    bool passes;
    int first;  // the pair's first bolt, or the edge's bolt
    int second;
};

class DetailingItems : public testing::TestWithParam<ItemCase> {};

TEST_P(DetailingItems, ByHand) {
    const ItemCase& c = GetParam();
    const DetailingResult r = Check(c.in, c.bolts, c.type);
    const DetailingItem* item = Find(r, c.kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(FormatFixed3(item->actual), c.actual);
    EXPECT_EQ(FormatFixed3(item->limit), c.limit);
    EXPECT_EQ(item->passes, c.passes);
    EXPECT_EQ(item->edge ? item->edgeBolt : item->firstBolt, c.first);
    if (!item->edge) {
        EXPECT_EQ(item->secondBolt, c.second);
    }
    EXPECT_EQ(r.failing == 0, r.passes());
}

CapacityCheckInputs WithThickness(CapacityCheckInputs in, double t) {
    in.detailing.plateThickness = t;
    return in;
}
CapacityCheckInputs Stiffened(CapacityCheckInputs in) {
    in.detailing.stiffenedEdge = true;
    return in;
}
CapacityCheckInputs InTension(CapacityCheckInputs in) {
    in.detailing.member = MemberStress::Tension;
    return in;
}
CapacityCheckInputs WithPlate(CapacityCheckInputs in, PlateOutline plate, EdgeKind edges = EdgeKind::Sheared,
                              EndRule ends = EndRule::AllEnds) {
    in.detailing.plate = plate;
    in.detailing.edges = edges;
    in.detailing.ends = ends;
    return in;
}

const std::vector<BoltPoint> kRow200 = {{0, 0}, {200, 0}, {400, 0}};
// Three rows 100 apart, two columns 300 apart: the middle row is inner.
const std::vector<BoltPoint> kThreeRows = {{0, 0}, {300, 0}, {0, 100}, {300, 100}, {0, 200}, {300, 200}};

INSTANTIATE_TEST_SUITE_P(
    Items, DetailingItems,
    testing::Values(
        ItemCase{"SpacingBelow3d0",
                 FrictionM20(),
                 {{0, 0}, {60, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MinSpacing,
                 "60.000",
                 "66.000",
                 false,
                 1,
                 2},
        // Equal pairs: the first in table order.
        ItemCase{"SpacingFirstPairAmongEquals",
                 FrictionM20(),
                 {{0, 100}, {0, 0}, {100, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MinSpacing,
                 "100.000",
                 "66.000",
                 true,
                 1,
                 2},
        // A diagonal counts for the minimum: √(50² + 40²) = 64.031 < 66.
        ItemCase{"DiagonalSpacing",
                 FrictionM20(),
                 {{0, 0}, {50, 40}, {200, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MinSpacing,
                 "64.031",
                 "66.000",
                 false,
                 1,
                 2},
        ItemCase{"OuterWithoutT", FrictionM20(), kRow200, CalcType::Shear, DetailingItemKind::MaxSpacingOuter,
                 "200.000", "176.000", false, 1, 2},
        ItemCase{"OuterByT", WithThickness(FrictionM20(), 10), kRow200, CalcType::Shear,
                 DetailingItemKind::MaxSpacingOuter, "200.000", "120.000", false, 1, 2},
        // Note 2: the stiffened edge's outer line takes 12d0 = 264.
        ItemCase{"OuterStiffened", Stiffened(FrictionM20()), kRow200, CalcType::Shear,
                 DetailingItemKind::MaxSpacingOuter, "200.000", "264.000", true, 1, 2},
        ItemCase{"InnerCompression", FrictionM20(), kThreeRows, CalcType::Shear, DetailingItemKind::MaxSpacingInner,
                 "300.000", "264.000", false, 3, 4},
        ItemCase{"InnerTension", InTension(FrictionM20()), kThreeRows, CalcType::Shear,
                 DetailingItemKind::MaxSpacingInner, "300.000", "352.000", true, 3, 4},
        ItemCase{"InnerCompressionByT", WithThickness(FrictionM20(), 12), kThreeRows, CalcType::Shear,
                 DetailingItemKind::MaxSpacingInner, "300.000", "216.000", false, 3, 4},
        ItemCase{"EndOfClassC",
                 WithPlate(Ordinary(BoltGrade::G4_6, 20), {-43, 143, -50, 50}),
                 {{0, 0}, {100, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MinEnd,
                 "43.000",
                 "43.000",
                 true,
                 1,
                 0},
        // Rolled edges: ordinary bolts' side 1.2 × 21.5 = 25.8; high-strength 1.5 × 22 = 33.
        ItemCase{"SideRolledOrdinary",
                 WithPlate(Ordinary(BoltGrade::G4_6, 20), {-30, 130, -50, 50}, EdgeKind::Rolled, EndRule::ByForce),
                 {{0, 0}, {100, 0}},
                 CalcType::Tension,
                 DetailingItemKind::MinSide,
                 "30.000",
                 "25.800",
                 true,
                 1,
                 0},
        ItemCase{"SideShearedOrdinary",
                 WithPlate(Ordinary(BoltGrade::G4_6, 20), {-30, 130, -50, 50}, EdgeKind::Sheared, EndRule::ByForce),
                 {{0, 0}, {100, 0}},
                 CalcType::Tension,
                 DetailingItemKind::MinSide,
                 "30.000",
                 "32.250",
                 false,
                 1,
                 0},
        ItemCase{"SideRolledHighStrength",
                 WithPlate(FrictionM20(), {-30, 130, -50, 50}, EdgeKind::Rolled, EndRule::ByForce),
                 {{0, 0}, {100, 0}},
                 CalcType::Tension,
                 DetailingItemKind::MinSide,
                 "30.000",
                 "33.000",
                 false,
                 1,
                 0},
        // The right edge is nearer: bolt 2 at 35.
        ItemCase{"EndNamesTheNearestEdge",
                 WithPlate(FrictionM20(), {-50, 135, -50, 50}),
                 {{0, 0}, {100, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MinEnd,
                 "35.000",
                 "44.000",
                 false,
                 2,
                 0},
        ItemCase{"LargestEdgeWithoutT",
                 WithPlate(FrictionM20(), {-50, 150, -100, 60}),
                 {{0, 0}, {100, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MaxEdge,
                 "100.000",
                 "88.000",
                 false,
                 1,
                 0},
        ItemCase{"LargestEdgeByT",
                 WithPlate(WithThickness(FrictionM20(), 8), {-50, 150, -60, 60}),
                 {{0, 0}, {100, 0}},
                 CalcType::Shear,
                 DetailingItemKind::MaxEdge,
                 "60.000",
                 "64.000",
                 true,
                 1,
                 0}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.name); });

// The shear type's ends taken by the force: under N alone every bolt's force
// lies along x, so the left and right edges are ends and the bottom and top
// sides; under V alone the other way round.
TEST(DetailingCheck, ShearTypeEndsFollowTheForce) {
    const CapacityCheckInputs in = WithPlate(FrictionM20(), {-50, 150, -30, 30}, EdgeKind::Sheared, EndRule::ByForce);
    const std::vector<BoltPoint> bolts = {{0, 0}, {100, 0}};
    const DetailingResult alongX = Check(in, bolts, CalcType::Shear, {{{50, 0}, {50, 0}}});
    ASSERT_NE(Find(alongX, DetailingItemKind::MinEnd), nullptr);
    EXPECT_EQ(Find(alongX, DetailingItemKind::MinEnd)->edge, PlateEdge::Left);
    EXPECT_TRUE(Find(alongX, DetailingItemKind::MinEnd)->passes);  // 50 ≥ 44
    ASSERT_NE(Find(alongX, DetailingItemKind::MinSide), nullptr);
    EXPECT_EQ(Find(alongX, DetailingItemKind::MinSide)->edge, PlateEdge::Bottom);
    EXPECT_FALSE(Find(alongX, DetailingItemKind::MinSide)->passes);  // 30 < 33

    const DetailingResult alongY = Check(in, bolts, CalcType::Shear, {{{0, 50}, {0, 50}}});
    EXPECT_EQ(Find(alongY, DetailingItemKind::MinEnd)->edge, PlateEdge::Bottom);
    EXPECT_FALSE(Find(alongY, DetailingItemKind::MinEnd)->passes);  // 30 < 44
    EXPECT_EQ(Find(alongY, DetailingItemKind::MinSide)->edge, PlateEdge::Left);

    // The strictest row governs: one row along x, one along y, all ends.
    const DetailingResult both = Check(in, bolts, CalcType::Shear, {{{50, 0}, {50, 0}}, {{0, 50}, {0, 50}}});
    EXPECT_EQ(Find(both, DetailingItemKind::MinSide), nullptr);
    EXPECT_EQ(Find(both, DetailingItemKind::MinEnd)->edge, PlateEdge::Bottom);
    // At 45° an edge is an end.
    const DetailingResult diagonal = Check(in, bolts, CalcType::Shear, {{{30, 30}, {30, -30}}});
    EXPECT_EQ(Find(diagonal, DetailingItemKind::MinSide), nullptr);
}

TEST(DetailingCheck, BoltsOnNoLineAreNamed) {
    const DetailingResult r = Check(FrictionM20(), {{0, 0}, {100, 0}, {50, 80}});
    EXPECT_EQ(r.boltsOnNoLine, std::vector<int>({3}));
    // Within 0.5 mm a row; beyond it not.
    EXPECT_TRUE(Check(FrictionM20(), {{0, 0}, {100, 0.5}}).boltsOnNoLine.empty());
    EXPECT_EQ(Check(FrictionM20(), {{0, 0}, {100, 0.6}}).boltsOnNoLine, std::vector<int>({1, 2}));
}

TEST(DetailingCheck, IncreaseFactors) {
    struct Row {
        BoltCountIncreases increases;
        int factor1000;
    };
    for (const Row& row : {
             Row{{}, 1000},
             Row{{true, false, false}, 1100},
             Row{{false, true, false}, 1100},
             Row{{false, false, true}, 1500},
             Row{{true, true, false}, 1210},
             Row{{true, true, true}, 1815},
         }) {
        EXPECT_EQ(IncreaseFactor1000(row.increases), row.factor1000);
    }
}

// What a case may not ask for, each refused with its message.
struct Refusal {
    const char* name;
    CapacityCheckInputs in;
    CalcType type;
    std::vector<BoltPoint> bolts;
    std::string message;  // the whole message, or its start
};

class DetailingRefusals : public testing::TestWithParam<Refusal> {};

TEST_P(DetailingRefusals, NameWhatIsWrong) {
    const Refusal& c = GetParam();
    const std::optional<std::string> message = ValidateDetailing(c.in, c.type, c.bolts);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind(c.message, 0), 0u) << *message;
}

CapacityCheckInputs WithIncreases(CapacityCheckInputs in, BoltCountIncreases increases) {
    in.detailing.increases = increases;
    return in;
}
CapacityCheckInputs WithHole(CapacityCheckInputs in, HoleType hole) {
    in.hole = hole;
    return in;
}
CapacityCheckInputs WithD0(CapacityCheckInputs in, double d0) {
    in.detailing.holeDiameter = d0;
    return in;
}
CapacityCheckInputs Bearing() {
    CapacityCheckInputs in;
    in.connection = Connection::Bearing;
    in.grade = BoltGrade::G10_9;
    in.diameter = 20;
    in.bearingThickness = 10;
    return in;
}
CapacityCheckInputs WithLength(double l1) {
    CapacityCheckInputs in = FrictionM20();
    in.detailing.longJoint = LongJointRule::Typed;
    in.detailing.longJointLength = l1;
    return in;
}

const std::vector<BoltPoint> kTwo = {{0, 0}, {100, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, DetailingRefusals,
    testing::Values(
        Refusal{"FillerWithFriction", WithIncreases(FrictionM20(), {true, false, false}), CalcType::Shear, kTwo,
                kMsgDetailingIncreaseFriction},
        Refusal{"SingleSidedWithFriction", WithIncreases(FrictionM20(), {false, true, false}), CalcType::Shear, kTwo,
                kMsgDetailingIncreaseFriction},
        Refusal{"IncreaseOnTheEndPlate", WithIncreases(Bearing(), {false, false, true}), CalcType::Tension, kTwo,
                kMsgDetailingIncreaseEndPlate},
        Refusal{"OversizedBearing", WithHole(Bearing(), HoleType::Oversized), CalcType::Shear, kTwo,
                kMsgDetailingBearingHole},
        Refusal{"SlotBearing", WithHole(Bearing(), HoleType::SlotPerpendicular), CalcType::Shear, kTwo,
                kMsgDetailingBearingHole},
        Refusal{"StiffenedOrdinary", Stiffened(Ordinary(BoltGrade::G8_8, 20)), CalcType::Shear, kTwo,
                kMsgDetailingStiffenedEdge},
        Refusal{"HoleNotAboveD", WithD0(FrictionM20(), 20.0), CalcType::Shear, kTwo, kMsgDetailingHoleDiameter},
        Refusal{"HoleBeyondTen", WithD0(FrictionM20(), 30.001), CalcType::Shear, kTwo, kMsgDetailingHoleDiameter},
        Refusal{"ThicknessZero", WithThickness(FrictionM20(), 0), CalcType::Shear, kTwo, kMsgDetailingThickness},
        Refusal{"LengthZero", WithLength(0), CalcType::Shear, kTwo, kMsgDetailingLongJoint},
        Refusal{"PlateEdgesOutOfOrder", WithPlate(FrictionM20(), {100, -100, -50, 50}), CalcType::Shear, kTwo,
                kMsgDetailingPlateOrder},
        Refusal{
            "BoltOnTheEdge", WithPlate(FrictionM20(), {-40, 100, -50, 50}), CalcType::Shear, kTwo,
            "构造检查：第2个螺栓（100.000，0.000）在板件（左-40.000，右100.000，下-50.000，上50.000）的边上或板件以外"},
        Refusal{"BoltOutside", WithPlate(FrictionM20(), {-40, 140, 10, 50}), CalcType::Shear, kTwo,
                "构造检查：第1个螺栓（0.000，0.000）在板件（左-40.000，右140.000，下10.000，上50.000）"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// What is allowed beside them: the short angle with friction bolts, d0 at
// d + 10, the increases on the bearing type.
TEST(DetailingCheck, WhatTheStandardAllows) {
    EXPECT_EQ(ValidateDetailing(WithIncreases(FrictionM20(), {false, false, true}), CalcType::Shear, kTwo),
              std::nullopt);
    EXPECT_EQ(ValidateDetailing(WithD0(FrictionM20(), 30.0), CalcType::Shear, kTwo), std::nullopt);
    EXPECT_EQ(ValidateDetailing(WithIncreases(Bearing(), {true, true, true}), CalcType::Shear, kTwo), std::nullopt);
    EXPECT_EQ(ValidateDetailing(Stiffened(Bearing()), CalcType::Shear, kTwo), std::nullopt);
}

}  // namespace
}  // namespace vemo
