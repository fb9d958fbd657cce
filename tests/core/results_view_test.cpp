// What the layout shows of a run: taken from the run's outcome, coloured on
// the legend's scale, and the overlay planned where the layout puts the bolts.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/results_view.h"

namespace vemo {
namespace {

BoltTable GroupOf(std::vector<BoltPoint> points) {
    BoltTable bolts;
    EXPECT_EQ(bolts.Replace(points), BoltTable::Edit::Done);
    return bolts;
}

CalcCase TensionCase(BoltKind kind, const char* m) {
    CalcCase calcCase;
    calcCase.bolts = GroupOf({{-50, 50}, {50, 50}, {-50, 150}, {50, 150}});
    calcCase.type = CalcType::Tension;
    calcCase.kind = kind;
    calcCase.loads = {"0", "0", m};
    return calcCase;
}

// A font whose every byte is 6 pixels wide (8 in bold), 12 pixels a line.
TextMetrics FixedMetrics() {
    return {[](std::string_view text, bool bold) { return static_cast<int>(text.size()) * (bold ? 8 : 6); }, 12, 12};
}

// Ordinary bolts under a negative moment turn about the top row (the group
// upside down): 10 kN*m over a lever of 100 mm is 100 kN, 50 kN in each
// bottom bolt. The axis is given where the table has it, y = 150.
TEST(ResultsView, ComesFromTheOutcome) {
    const CalcOutcome outcome = Calculate(TensionCase(BoltKind::Ordinary, "-10"));
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done);
    const ResultsView results = ResultsViewOf(outcome);
    EXPECT_EQ(results.forces, (std::vector<double>{50.0, 50.0, 0.0, 0.0}));
    EXPECT_EQ(results.governing.bolt, 0);
    EXPECT_EQ(results.governing.colour, kNoVerdict);
    EXPECT_EQ(results.governing.passes, std::nullopt);
    EXPECT_TRUE(results.utilisations.empty());
    EXPECT_EQ(results.centroid.x, 0.0);
    EXPECT_EQ(results.centroid.y, 100.0);
    EXPECT_EQ(results.rotationAxis, std::optional<double>(150.0));
    EXPECT_TRUE(results.rowName.empty());
}

TEST(ResultsView, HighStrengthBoltsHaveNoRotationAxis) {
    EXPECT_EQ(ResultsViewOf(Calculate(TensionCase(BoltKind::HighStrength, "10"))).rotationAxis, std::nullopt);
}

// With combinations the drawing shows the governing row: V 30 over two bolts
// is 15 kN each, where the first row gives 5.
TEST(ResultsView, ShowsTheGoverningRow) {
    CalcCase calcCase;
    calcCase.bolts = GroupOf({{0, 0}, {100, 0}});
    calcCase.combinations = {{"", Situation::Persistent, {"", "10", ""}}, {"", Situation::Persistent, {"", "30", ""}}};
    const CalcOutcome outcome = Calculate(calcCase);
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done);
    const ResultsView results = ResultsViewOf(outcome);
    EXPECT_EQ(results.forces, (std::vector<double>{15.0, 15.0}));
    EXPECT_EQ(results.rowName, "组合2");
    EXPECT_EQ(LegendOf(results).title, "组合2：螺栓剪力（kN）");
}

// With the capacity check the mark is the check's governing bolt in its
// verdict's colour: one M20 10.9S bolt in friction takes 62.775 kN; V 50
// passes, V 100 fails.
TEST(ResultsView, TheCheckMarksItsVerdict) {
    for (const auto& [v, passes] : {std::pair{"50", true}, std::pair{"100", false}}) {
        CalcCase calcCase;
        calcCase.bolts = GroupOf({{-40, 70}});
        calcCase.loads = {"0", v, "0"};
        calcCase.check = CapacityCheckInputs{.surface = FayingSurface::Grit};
        const CalcOutcome outcome = Calculate(calcCase);
        ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
        const GoverningMark mark = GoverningMarkOf(outcome);
        EXPECT_EQ(mark.bolt, 0);
        EXPECT_EQ(mark.passes, std::optional<bool>(passes));
        EXPECT_EQ(mark.colour, passes ? (Rgb{0, 128, 0}) : (Rgb{255, 0, 0}));
        const ResultsView view = ResultsViewOf(outcome);
        EXPECT_EQ(view.utilisations.size(), 1u);
        // With the results shown the halo is never the verdict's green, which
        // would read as the scale's low end: black, or red when it fails.
        EXPECT_EQ(HaloColourOf(view), passes ? (Rgb{0, 0, 0}) : (Rgb{255, 0, 0}));
    }
}

// Blue at the least, through sky blue (0, 170, 255) at a third and amber
// (255, 170, 0) at two thirds to red at the most; halfway from blue to sky
// blue is their mean.
TEST(ResultsView, ScaleColours) {
    EXPECT_EQ(ScaleColour(0.0), (Rgb{0, 0, 255}));
    EXPECT_EQ(ScaleColour(1.0 / 3), (Rgb{0, 170, 255}));
    EXPECT_EQ(ScaleColour(1.0 / 6), (Rgb{0, 85, 255}));
    EXPECT_EQ(ScaleColour(2.0 / 3), (Rgb{255, 170, 0}));
    EXPECT_EQ(ScaleColour(1.0), (Rgb{255, 0, 0}));
    EXPECT_EQ(ScaleColour(1.2), (Rgb{255, 0, 0}));
    EXPECT_EQ(ScaleColour(-1.0), (Rgb{0, 0, 255}));
}

TEST(ResultsView, BoltsColourByForceOrByUtilisation) {
    ResultsView results;
    results.forces = {-10.0, 0.0, 30.0};
    EXPECT_EQ(ScaleColourOf(results, 0), ScaleColour(0.0));
    EXPECT_EQ(ScaleColourOf(results, 1), ScaleColour(0.25));
    EXPECT_EQ(ScaleColourOf(results, 2), ScaleColour(1.0));
    const Legend byForce = LegendOf(results);
    EXPECT_EQ(byForce.title, "螺栓剪力（kN）");
    EXPECT_EQ(byForce.low, "-10.000");
    EXPECT_EQ(byForce.high, "30.000");
    // With the check the utilisation sets the colour, from 0 to 1, as the
    // report prints it (0.4991 is 0.500); the numbers are still forces.
    results.utilisations = {0.0, 1.2, 0.4991};
    EXPECT_EQ(ScaleColourOf(results, 1), ScaleColour(1.0));
    EXPECT_EQ(ScaleColourOf(results, 2), ScaleColour(0.5));
    const Legend byUtilisation = LegendOf(results);
    EXPECT_EQ(byUtilisation.title, "颜色：利用率；数字：螺栓剪力（kN）");
    EXPECT_EQ(byUtilisation.low, "0.000");
    EXPECT_EQ(byUtilisation.high, "1.000");
}

// Two bolts 100 mm apart on a 300 x 400 area: 2 px per mm, at surface
// points (50, 200) and (250, 200), the centroid at (150, 200).
struct PlanCase {
    const char* name;
    std::vector<PixelRect> taken;
    PixelRect governingForce;  // bolt 2's "10.000" in bold, 48 px wide
};

class ResultsPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(ResultsPlan, PlacesEveryPart) {
    const BoltTable bolts = GroupOf({{0, 0}, {100, 0}});
    ResultsView results;
    results.forces = {0.0, 10.0};
    results.governing = {1, kNoVerdict, std::nullopt};
    results.centroid = {50.0, 0.0};
    const std::vector<OverlayItem> items =
        PlanResultsOverlay(results, LayoutGeometry(300, 400, bolts), bolts, FixedMetrics(), GetParam().taken);
    ASSERT_EQ(items.size(), 8u);
    using Kind = OverlayItem::Kind;
    // The legend: its title ("螺栓剪力（kN）", 20 bytes), the bar a line
    // and 2 px lower, its ends a pixel under the bar, the high end flush right.
    EXPECT_EQ(items[0].text, "螺栓剪力（kN）");
    EXPECT_EQ(items[0].box, (PixelRect{4, 4, 120, 12}));
    EXPECT_EQ(items[1].kind, Kind::Bar);
    EXPECT_EQ(items[1].x, 4);
    EXPECT_EQ(items[1].y, 18);
    ASSERT_EQ(items[1].columns.size(), 100u);
    EXPECT_EQ(items[1].columns.front(), ScaleColour(0.0));
    EXPECT_EQ(items[1].columns.back(), ScaleColour(1.0));
    EXPECT_EQ(items[2].box, (PixelRect{4, 27, 30, 12}));
    EXPECT_EQ(items[3].box, (PixelRect{68, 27, 36, 12}));
    // The centroid's note at the bottom, then its cross.
    EXPECT_EQ(items[4].text, "× 形心");
    EXPECT_EQ(items[4].box.y, 400 - 4 - 12);
    EXPECT_EQ(items[4].colour, kCentroidColour);
    EXPECT_EQ(items[5].kind, Kind::Cross);
    EXPECT_EQ(std::pair(items[5].x, items[5].y), std::pair(150, 200));
    // The governing force first, in bold, then the other under its bolt.
    EXPECT_EQ(items[6].text, "10.000");
    EXPECT_TRUE(items[6].bold);
    EXPECT_EQ(items[6].box, GetParam().governingForce);
    EXPECT_EQ(items[7].text, "0.000");
    EXPECT_FALSE(items[7].bold);
    EXPECT_EQ(items[7].box, (PixelRect{35, 211, 30, 12}));
}

INSTANTIATE_TEST_SUITE_P(Places, ResultsPlan,
                         testing::Values(
                             // Under the bolt, clear of its arm (10 px) by a pixel.
                             PlanCase{"under", {}, {226, 211, 48, 12}},
                             // A number written under it: above the bolt.
                             PlanCase{"above", {{240, 215, 10, 5}}, {226, 177, 48, 12}},
                             // Under and above taken: left of the ring, a row below the centre.
                             PlanCase{"left", {{240, 215, 10, 5}, {240, 180, 10, 5}}, {196, 201, 48, 12}}),
                         [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// Bolts at surface points (150, 50) and (150, 350), 3 px per mm: the axis
// is a dashed row where it lies on the area, else a note says it is off it.
TEST(ResultsView, TheAxisOnTheAreaOrANote) {
    const BoltTable bolts = GroupOf({{0, 0}, {0, 100}});
    ResultsView results;
    results.type = CalcType::Tension;
    results.forces = {0.0, 10.0};
    results.centroid = {0.0, 50.0};
    const struct {
        double axis;
        int row;  // -1: off the area
        const char* note;
    } cases[] = {
        {0.0, 350, "┄ 转动轴 y=0.000 mm"},
        {50.0, 200, "┄ 转动轴 y=50.000 mm"},
        {-100.0, -1, "转动轴 y=-100.000 mm，在图外"},
    };
    for (const auto& c : cases) {
        results.rotationAxis = c.axis;
        const std::vector<OverlayItem> items =
            PlanResultsOverlay(results, LayoutGeometry(300, 400, bolts), bolts, FixedMetrics(), {});
        std::vector<int> rows;
        std::vector<std::string> notes;
        for (const OverlayItem& item : items) {
            if (item.kind == OverlayItem::Kind::DashedRow) rows.push_back(item.y);
            if (item.kind == OverlayItem::Kind::Text && item.colour == kAxisColour) notes.push_back(item.text);
        }
        EXPECT_EQ(rows, c.row < 0 ? std::vector<int>{} : std::vector<int>{c.row}) << c.axis;
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.back(), c.note);
        // The front end measures every text the plan writes beforehand.
        const std::vector<OverlayText> texts = OverlayTexts(results);
        for (const OverlayItem& item : items) {
            if (item.kind != OverlayItem::Kind::Text) continue;
            EXPECT_NE(std::find(texts.begin(), texts.end(), OverlayText{item.text, item.bold}), texts.end())
                << item.text;
        }
    }
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// The detailing notes' small case: M20 10.9S friction (d0 22), bolts
// (0, 0), (80, 0), (0, 66), (80, 66), t 10, rolled edges, the plate from x
// −40 to 120 and y −45 to 111; every edge an end. The spacing of bolts 1
// and 3, 66 ≥ 3d0 = 66, passes (black); the end distance of bolt 1 from the left
// edge, 40 < 2d0 = 44, fails. On a 180 x 166 area the group is drawn 1 px
// per mm from (50, 50): x at 50 + x, the row at 116 − y.
CalcCase PlateCase() {
    CalcCase calcCase;
    calcCase.bolts = GroupOf({{0, 0}, {80, 0}, {0, 66}, {80, 66}});
    calcCase.loads = {"0", "10", "0"};
    CapacityCheckInputs check{.surface = FayingSurface::Grit};
    check.detailing.plateThickness = 10;
    check.detailing.edges = EdgeKind::Rolled;
    check.detailing.plate = PlateOutline{-40, 120, -45, 111};
    calcCase.check = check;
    return calcCase;
}

struct DrawnLine {
    std::pair<int, int> from, to;
    Rgb colour;
    bool operator==(const DrawnLine&) const = default;
};

std::vector<DrawnLine> LinesOf(const std::vector<OverlayItem>& items) {
    std::vector<DrawnLine> lines;
    for (const OverlayItem& item : items) {
        if (item.kind == OverlayItem::Kind::Line) lines.push_back({{item.x, item.y}, {item.x2, item.y2}, item.colour});
    }
    return lines;
}

TEST(ResultsView, TakesTheDetailingFromTheOutcome) {
    const CalcOutcome outcome = Calculate(PlateCase());
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    const ResultsView results = ResultsViewOf(outcome);
    ASSERT_TRUE(results.detailing);
    EXPECT_EQ(results.detailing->plate, (PlateOutline{-40, 120, -45, 111}));
    EXPECT_EQ(results.detailing->spacingFirst, 0);
    EXPECT_EQ(results.detailing->spacingSecond, 2);
    EXPECT_EQ(results.detailing->spacingColour, kResultsText);
    EXPECT_EQ(results.detailing->failingEdges, (std::vector<DetailingView::EdgeMark>{{PlateEdge::Left, 0}}));
    EXPECT_FALSE(results.detailing->passes);
    EXPECT_EQ(LegendOf(results).detailing, "构造不满足");
    // The verdict counts the detailing: the halo is red.
    EXPECT_EQ(HaloColourOf(results), kVerdictFails);
}

TEST(ResultsPlan, DrawsThePlateAndMarksTheSpacingAndTheFailingEdge) {
    const CalcCase calcCase = PlateCase();
    const ResultsView results = ResultsViewOf(Calculate(calcCase));
    const LayoutGeometry geometry(180, 166, calcCase.bolts);
    const std::vector<OverlayItem> items = PlanResultsOverlay(results, geometry, calcCase.bolts, FixedMetrics(), {});
    const Rgb grey = kPlateColour;
    EXPECT_EQ(LinesOf(items), (std::vector<DrawnLine>{
                                  {{10, 5}, {170, 5}, grey},              // top, y 111
                                  {{170, 5}, {170, 161}, grey},           // right, x 120
                                  {{170, 161}, {10, 161}, grey},          // bottom, y −45
                                  {{10, 161}, {10, 5}, grey},             // left, x −40
                                  {{50, 116}, {50, 50}, kResultsText},    // bolts 1 and 3
                                  {{50, 116}, {10, 116}, kVerdictFails},  // bolt 1 to the left edge
                              }));
    // The lines from bolts stop short of their rings: 5 px each end.
    const auto spacing = std::find_if(items.begin(), items.end(), [](const OverlayItem& item) {
        return item.kind == OverlayItem::Kind::Line && item.colour == kResultsText;
    });
    const auto pixels = LinePixels(*spacing, 180, 166);
    ASSERT_EQ(pixels.size(), 55u);  // rows 110 to 56
    EXPECT_EQ(pixels.front(), (std::pair{50, 110}));
    EXPECT_EQ(pixels.back(), (std::pair{50, 56}));
    // The legend says that the detailing fails, red, under its bar's ends.
    const auto note =
        std::find_if(items.begin(), items.end(), [](const OverlayItem& item) { return item.text == "构造不满足"; });
    ASSERT_NE(note, items.end());
    EXPECT_EQ(note->colour, kVerdictFails);
    EXPECT_EQ(note->x, 4);
}

// A plate wider than the group's margins: 240 x 198 mm about a group of
// 80 x 66 mm. Laid out on the group alone (1 px a mm, from (50, 50)), the
// plate's left edge would fall at x 50 − 80 = −30, off the area; laid out
// with the results, group and plate fit the 80 x 66 px inside the margins
// together, at 1/3 px a mm: the plate from (50, 50) to (130, 116) on the
// surface, bolt 1 at (50 + 80/3, 50 + 66/3), cut to a pixel: (76, 72).
TEST(ResultsLayout, HoldsThePlateTheResultsDraw) {
    const BoltTable bolts = GroupOf({{0, 0}, {80, 0}, {0, 66}, {80, 66}});
    ResultsView results;
    results.detailing.emplace().plate = PlateOutline{-80, 160, -66, 132};
    const LayoutGeometry alone = LayoutGeometryOf(180, 166, bolts, nullptr);
    EXPECT_EQ(alone.X(-80), -30);
    const LayoutGeometry shown = LayoutGeometryOf(180, 166, bolts, &results);
    EXPECT_EQ(std::pair(shown.X(-80), shown.Y(-66)), (std::pair<Coord, Coord>(50, 50)));
    EXPECT_EQ(std::pair(shown.X(160), shown.Y(132)), (std::pair<Coord, Coord>(130, 116)));
    EXPECT_EQ(std::pair(shown.X(0), shown.Y(0)), (std::pair<Coord, Coord>(76, 72)));
    // Results without a plate, or without the check, leave the layout as it was.
    results.detailing->plate.reset();
    EXPECT_EQ(LayoutGeometryOf(180, 166, bolts, &results).X(0), alone.X(0));
    results.detailing.reset();
    EXPECT_EQ(LayoutGeometryOf(180, 166, bolts, &results).X(0), alone.X(0));
}

TEST(ResultsPlan, DrawsNoLineWithoutTheDetailing) {
    CalcCase calcCase = PlateCase();
    calcCase.check.reset();
    const ResultsView results = ResultsViewOf(Calculate(calcCase));
    EXPECT_FALSE(results.detailing);
    EXPECT_EQ(LegendOf(results).detailing, "");
    const LayoutGeometry geometry(180, 166, calcCase.bolts);
    EXPECT_TRUE(LinesOf(PlanResultsOverlay(results, geometry, calcCase.bolts, FixedMetrics(), {})).empty());
}

// Lines are walked along their longer extent, each step to the nearest
// pixel, halves away from the start, and only on the surface.
OverlayItem LineItem(int x, int y, int x2, int y2) {
    OverlayItem line;
    line.kind = OverlayItem::Kind::Line;
    line.x = x;
    line.y = y;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

TEST(LinePixels, StepsAlongTheLongerExtent) {
    OverlayItem line = LineItem(0, 0, 4, 2);
    EXPECT_EQ(LinePixels(line, 10, 10), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
    std::swap(line.x, line.x2);
    std::swap(line.y, line.y2);
    EXPECT_EQ(LinePixels(line, 10, 10), (std::vector<std::pair<int, int>>{{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}));
    // Far off the surface at both ends: only the surface's pixels.
    line = LineItem(-(1 << 24), 3, 1 << 24, 3);
    const auto across = LinePixels(line, 10, 10);
    ASSERT_EQ(across.size(), 10u);
    EXPECT_EQ(across.front(), (std::pair{0, 3}));
    EXPECT_EQ(across.back(), (std::pair{9, 3}));
    // Cleared ends.
    line = LineItem(0, 0, 9, 0);
    line.clearStart = 2;
    line.clearEnd = 3;
    EXPECT_EQ(LinePixels(line, 10, 10), (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}, {5, 0}}));
}

}  // namespace
}  // namespace vemo
