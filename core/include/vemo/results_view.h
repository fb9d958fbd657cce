#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/bolt_table.h"
#include "vemo/calc_outcome.h"
#include "vemo/detailing_check.h"
#include "vemo/layout_geometry.h"

namespace vemo {

// A colour as the front ends draw it: red, green, blue, 0 to 255.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// The colours of the capacity check's verdict, as the report writes them
// ("color=green", "color=red"), and the mark's colour without a check.
inline constexpr Rgb kVerdictPasses{0, 128, 0};
inline constexpr Rgb kVerdictFails{255, 0, 0};
inline constexpr Rgb kNoVerdict{0, 0, 0};
// The results' texts, the centroid's cross and the rotation axis.
inline constexpr Rgb kResultsText{0, 0, 0};
inline constexpr Rgb kCentroidColour{128, 0, 160};
inline constexpr Rgb kAxisColour{96, 96, 96};
// The detailing check's plate outline.
inline constexpr Rgb kPlateColour{128, 128, 128};

// The bolt a run marks on the layout: with the capacity check the check's
// governing bolt in its verdict's colour, else the bolt the report's result
// line names, black. bolt is an index into the table, -1 when no bolt's
// force exceeds 0.
struct GoverningMark {
    int bolt = -1;
    Rgb colour = kNoVerdict;
    std::optional<bool> passes;  // the verdict; nullopt without a check
};
// outcome is Done.
GoverningMark GoverningMarkOf(const CalcOutcome& outcome);

// The detailing check as the layout shows it: the plate's outline, the
// pair at the smallest spacing joined in its item's verdict's colour as the
// halo takes it (black, red when it fails: never the verdict's green, which
// would read as the scale's low end), and each edge distance that fails,
// from its bolt to its edge, red.
struct DetailingView {
    struct EdgeMark {
        PlateEdge edge = PlateEdge::Left;
        int bolt = 0;  // index into the table
        bool operator==(const EdgeMark&) const = default;
    };
    std::optional<PlateOutline> plate;
    int spacingFirst = -1;  // indices into the table; -1 without the item
    int spacingSecond = -1;
    Rgb spacingColour = kResultsText;
    std::vector<EdgeMark> failingEdges;  // in the order of the report's items
    bool passes = true;
};

// What the layout shows of a run, copied from the run's outcome: nothing
// here is computed again, so the drawing says what the report says.
struct ResultsView {
    CalcType type = CalcType::Shear;
    // Each bolt's named force (the shear type's resultant, the tension
    // type's tension), kN, in table order.
    std::vector<double> forces;
    // With the capacity check: each bolt's utilisation, in table order;
    // the colours then follow it. Empty without the check.
    std::vector<double> utilisations;
    // The governing bolt, and its mark when the results are not shown.
    GoverningMark governing;
    Centroid centroid;
    // Ordinary bolts in tension: the rotation axis, y as the table gives it.
    std::optional<double> rotationAxis;
    // With combinations, the governing row's name; empty with one row.
    std::string rowName;
    // With the capacity check, its detailing check.
    std::optional<DetailingView> detailing;
};

// The results of a run that is Done.
ResultsView ResultsViewOf(const CalcOutcome& outcome);

// The layout's geometry on a width x height area with these results shown
// (none: the layout alone): the group, and the plate of a detailing check
// that has one, which the results draw.
LayoutGeometry LayoutGeometryOf(int width, int height, const BoltTable& bolts, const ResultsView* results);

// With the results shown every ring, the governing bolt's too, takes its
// colour on the scale, and the governing bolt's halo and force are red when
// the check fails, black otherwise: never the verdict's green, which would
// read as the scale's low end.
Rgb HaloColourOf(const ResultsView& results);

// A colour of the legend's scale, t from 0 (blue, least) to 1 (red, most);
// t outside is held to the ends.
Rgb ScaleColour(double t);
// A bolt's colour on the legend's scale: by utilisation with the check, as
// the report prints it (0 to 1, a failing bolt at the top), else by force
// from the lowest (or 0) to the highest.
Rgb ScaleColourOf(const ResultsView& results, int bolt);

// The legend: its title (the unit in it), the texts at the ends of its
// colour bar, and under them, red, "构造不满足" while the detailing check
// fails (empty otherwise).
struct Legend {
    std::string title;
    std::string low;
    std::string high;
    std::string detailing;
};
Legend LegendOf(const ResultsView& results);

// A rectangle of surface pixels: left, top (rows run down), width, height.
// Two overlap when they share a pixel.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

// What the front end's font says of a text: its advance in pixels, and the
// height of a line, in the results' small font (bold for the governing
// bolt's force).
struct TextMetrics {
    std::function<int(std::string_view text, bool bold)> width;
    int lineHeight = 0;
    int boldLineHeight = 0;
};

// One thing the results overlay draws, in surface pixels, in drawing order:
// - Text: text at (x, y), its top-left; box is where it stands.
// - Bar: the legend's colour bar from (x, y), one column per colour of
//   columns, height rows high.
// - DashedRow: surface row y, dashes of kDash pixels kGap apart from x 0.
// - Cross: the centroid's cross about (x, y), arms kCrossReach long, two
//   pixels wide.
// - Line: a line one pixel wide from (x, y) to (x2, y2), its pixels as
//   LinePixels gives them.
struct OverlayItem {
    enum class Kind { Text, Bar, DashedRow, Cross, Line };
    static constexpr int kDash = 6;
    static constexpr int kGap = 4;
    static constexpr int kCrossReach = 4;

    Kind kind = Kind::Text;
    int x = 0, y = 0;
    Rgb colour = kResultsText;
    std::string text;
    bool bold = false;
    PixelRect box;
    std::vector<Rgb> columns;
    int height = 0;
    int x2 = 0, y2 = 0;
    // A line between bolts leaves their rings clear: no pixel within
    // clearStart (clearEnd) of its start (end), either way, is drawn.
    int clearStart = 0;
    int clearEnd = 0;
};

// The pixels of a Line on a surface of width x height, in order from its
// start: the nearest pixel to each step along its longer extent (halves
// away from the start), without those off the surface or by its cleared ends.
std::vector<std::pair<int, int>> LinePixels(const OverlayItem& line, int width, int height);

// Every text the overlay of results may write, and whether in bold: what
// a front end measures for TextMetrics when it cannot measure as it goes.
struct OverlayText {
    std::string text;
    bool bold = false;
    bool operator==(const OverlayText&) const = default;
};
std::vector<OverlayText> OverlayTexts(const ResultsView& results);

// The results written over a layout on an area of geometry's size: each
// bolt's force beside it where it has room (the governing bolt's first),
// the centroid, the rotation axis (or a note when it lies off the area) and
// the legend; with the detailing check, first of all, the plate's outline
// (where the layout has a scale) and the marks of DetailingView. taken holds the rectangles already written (the bolt
// numbers); a text goes only where it runs into none of them.
std::vector<OverlayItem> PlanResultsOverlay(const ResultsView& results, const LayoutGeometry& geometry,
                                            const BoltTable& bolts, const TextMetrics& metrics,
                                            std::vector<PixelRect> taken);

}  // namespace vemo
