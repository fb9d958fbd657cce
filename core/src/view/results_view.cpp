/*
 * Turns a finished calculation into a view of its results and plans the overlay drawn over the
 * bolt layout. ResultsViewOf gathers forces, utilisations, the governing bolt, centroid, rotation
 * axis and detailing, and LegendOf and ScaleColourOf derive texts and colours from that view.
 * PlanResultsOverlay drives an OverlayPlanner that keeps a list of taken rectangles, so each later
 * label is placed only where it overlaps nothing placed before it. The order of its calls
 * therefore sets who gets room first. LinePixels rasterises a planned line, clipped to the
 * surface.
 */
#include "vemo/results_view.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "vemo/number_format.h"

namespace vemo {

namespace {

// The legend's titles and the notes under the drawing.
constexpr const char* kTitleShear = "螺栓剪力（kN）";
constexpr const char* kTitleTension = "螺栓拉力（kN）";
// With the check the colours are the utilisation, the numbers still forces.
constexpr const char* kTitleUtilisationShear = "颜色：利用率；数字：螺栓剪力（kN）";
constexpr const char* kTitleUtilisationTension = "颜色：利用率；数字：螺栓拉力（kN）";
constexpr const char* kRowSeparator = "：";
constexpr const char* kCentroidNote = "× 形心";
// The on-drawing note is used when the axis row falls on the surface; the off note with its tail
// is used when it does not.
constexpr const char* kAxisNote = "┄ 转动轴 y=";
constexpr const char* kAxisOffNote = "转动轴 y=";
constexpr const char* kAxisOffNoteTail = " mm，在图外";
constexpr const char* kAxisLabel = "转动轴";
constexpr const char* kDetailingFails = "构造不满足";

// The scale runs from blue (least) through sky blue and amber to red (most).
struct ScaleStop {
    double at;
    int r, g, b;
};
// The stops are a third apart. ScaleColour blends linearly between the two stops around t.
constexpr std::array<ScaleStop, 4> kScale{
    {{0.0, 0, 0, 255}, {1.0 / 3, 0, 170, 255}, {2.0 / 3, 255, 170, 0}, {1.0, 255, 0, 0}}};

constexpr int kPad = 4;         // from the area's edges
constexpr int kBarWidth = 100;  // the legend's colour bar
constexpr int kBarHeight = 8;
constexpr int kBoltReach = 4;  // a ring's dots reach this far from the centre
constexpr int kArmReach = 10;  // a mark's arms reach this far
constexpr int kCrossReach = OverlayItem::kCrossReach;
// Line pixels within 5 of a bolt centre, measured as the larger of the column and row distances,
// are skipped. That is one past a ring's reach.
constexpr int kRingClear = kBoltReach + 1;  // a line between bolts stops short of their rings

// The force scale's ends: from the lowest force (0 when none is below it)
// to the highest.
std::pair<double, double> ForceRange(const ResultsView& results) {
    // Both ends start at 0. With forces {3, -2, 7} the range is (-2, 7); with only positive forces
    // the low end stays 0, and with no forces the range is (0, 0).
    double lo = 0.0, hi = 0.0;
    for (double force : results.forces) {
        lo = std::min(lo, force);
        hi = std::max(hi, force);
    }
    return {lo, hi};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    // Edges are half-open, so rectangles that only touch do not overlap. For example, one at x 0
    // with width 10 and one at x 10 do not overlap, because 10 < 10 fails.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether rect lies on the area and runs into nothing already written.
bool Free(const PixelRect& rect, const LayoutGeometry& geometry, const std::vector<PixelRect>& taken) {
    // The rectangle must fit wholly; a right or bottom edge equal to the surface size still counts
    // as on the area.
    const bool onArea =
        rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= geometry.width() && rect.y + rect.h <= geometry.height();
    return onArea &&
           std::none_of(taken.begin(), taken.end(), [&](const PixelRect& other) { return Overlap(rect, other); });
}

// Surface column and row of a drawing point, held within reach of int.
std::pair<int, int> SurfacePoint(const LayoutGeometry& geometry, Coord x, Coord y) {
    // Clamping to 2^24 lets far-off values such as the unscaled geometry's fall-back fit in an
    // int. The row is height minus y because drawing y grows upward while surface rows grow
    // downward.
    constexpr Coord kFar = 1 << 24;
    return {static_cast<int>(std::clamp<Coord>(x, -kFar, kFar)),
            static_cast<int>(std::clamp<Coord>(Coord{geometry.height()} - y, -kFar, kFar))};
}

OverlayItem TextItem(int x, int y, std::string text, Rgb colour, PixelRect box, bool bold = false) {
    OverlayItem item;
    item.kind = OverlayItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.text = std::move(text);
    item.colour = colour;
    item.box = box;
    item.bold = bold;
    return item;
}

// Text only adds items. Legend, Note, Take and Force record rectangles in taken_, and Free tests
// later places against them.
class OverlayPlanner {
public:
    OverlayPlanner(const LayoutGeometry& geometry, const TextMetrics& metrics, std::vector<PixelRect> taken)
        : geometry_(geometry), metrics_(metrics), taken_(std::move(taken)) {}

    std::vector<OverlayItem>& items() { return items_; }

    void Text(int x, int y, std::string text, Rgb colour) {
        // The box is measured in the regular weight.
        const PixelRect box{x, y, Width(text), metrics_.lineHeight};
        items_.push_back(TextItem(x, y, std::move(text), colour, box));
    }

    // The title sits at the pad and the bar two pixels under the title line. The low and high
    // labels sit one pixel under the bar, the high one right-aligned to the bar's end. A
    // failing-detailing line follows when present.
    void Legend(const ResultsView& results) {
        const vemo::Legend legend = LegendOf(results);
        Text(kPad, kPad, legend.title, kResultsText);
        const int barTop = kPad + metrics_.lineHeight + 2;
        OverlayItem bar;
        bar.kind = OverlayItem::Kind::Bar;
        bar.x = kPad;
        bar.y = barTop;
        bar.height = kBarHeight;
        // Dividing by 99 rather than 100 makes the first column exactly 0 and the last exactly 1.
        for (int x = 0; x < kBarWidth; ++x) bar.columns.push_back(ScaleColour(x / double(kBarWidth - 1)));
        items_.push_back(std::move(bar));
        const int labelTop = barTop + kBarHeight + 1;
        Text(kPad, labelTop, legend.low, kResultsText);
        Text(kPad + kBarWidth - Width(legend.high), labelTop, legend.high, kResultsText);
        int width = std::max(kBarWidth, Width(legend.title));
        int bottom = labelTop + metrics_.lineHeight;
        if (!legend.detailing.empty()) {
            Text(kPad, bottom, legend.detailing, kVerdictFails);
            width = std::max(width, Width(legend.detailing));
            bottom += metrics_.lineHeight;
        }
        // One rectangle from the origin covers the whole legend, plus 2 pixels to the right and 1
        // below, so that forces keep clear of it.
        taken_.push_back({0, 0, kPad + width + 2, bottom + 1});
    }

    // The notes under the drawing, from the bottom up, and the axis.
    void Notes(const ResultsView& results) {
        // Each Note moves noteTop_ up one line, so the first note sits lowest. The axis note
        // therefore lies under the centroid note.
        noteTop_ = geometry_.height() - kPad - metrics_.lineHeight;
        if (results.rotationAxis) {
            const std::string y = FormatFixed3(*results.rotationAxis);
            const Coord axis = geometry_.Y(*results.rotationAxis);
            // When the layout is unscaled, Y returns a far-off value for any y but the first
            // bolt's, so the row falls outside and the off-drawing note is used.
            const Coord row = Coord{geometry_.height()} - axis;
            if (row >= 0 && row < geometry_.height()) {
                OverlayItem dashes;
                dashes.kind = OverlayItem::Kind::DashedRow;
                dashes.y = static_cast<int>(row);
                dashes.colour = kAxisColour;
                items_.push_back(std::move(dashes));
                const int w = Width(kAxisLabel);
                // The label is right-aligned one pixel above the dashed row and is written only if
                // that spot is free.
                const PixelRect place{geometry_.width() - kPad - w, static_cast<int>(row) - metrics_.lineHeight - 1, w,
                                      metrics_.lineHeight};
                if (Free(place, geometry_, taken_)) {
                    items_.push_back(TextItem(place.x, place.y, kAxisLabel, kAxisColour, place));
                }
                Note(kAxisNote + y + " mm", kAxisColour);
            } else {
                Note(kAxisOffNote + y + kAxisOffNoteTail, kAxisColour);
            }
        }
        Note(kCentroidNote, kCentroidColour);
    }

    void Cross(int x, int y) {
        OverlayItem cross;
        cross.kind = OverlayItem::Kind::Cross;
        cross.x = x;
        cross.y = y;
        cross.colour = kCentroidColour;
        items_.push_back(std::move(cross));
    }

    void Take(const PixelRect& rect) { taken_.push_back(rect); }

    // clearStart and clearEnd are the reaches around each end that LinePixels leaves undrawn; 0
    // draws right up to the end.
    void Line(std::pair<int, int> from, std::pair<int, int> to, Rgb colour, int clearStart, int clearEnd) {
        OverlayItem line;
        line.kind = OverlayItem::Kind::Line;
        std::tie(line.x, line.y) = from;
        std::tie(line.x2, line.y2) = to;
        line.colour = colour;
        line.clearStart = clearStart;
        line.clearEnd = clearEnd;
        items_.push_back(std::move(line));
    }

    // The plate's outline where the layout has a scale, the pair at the
    // smallest spacing, and each failing edge distance.
    void Detailing(const DetailingView& detailing, const BoltTable& bolts) {
        // Bolt indices are zero-based here, because ResultsViewOf subtracts 1 from bolt numbers.
        const auto centre = [&](int bolt) {
            return SurfacePoint(geometry_, geometry_.X(bolts[bolt].x), geometry_.Y(bolts[bolt].y));
        };
        // Unscaled geometry maps the corners to far-off values, so the outline is drawn only when
        // there is a scale.
        if (detailing.plate && geometry_.scaled()) {
            const PlateOutline& p = *detailing.plate;
            const auto [left, top] = SurfacePoint(geometry_, geometry_.X(p.left), geometry_.Y(p.top));
            const auto [right, bottom] = SurfacePoint(geometry_, geometry_.X(p.right), geometry_.Y(p.bottom));
            Line({left, top}, {right, top}, kPlateColour, 0, 0);
            Line({right, top}, {right, bottom}, kPlateColour, 0, 0);
            Line({right, bottom}, {left, bottom}, kPlateColour, 0, 0);
            Line({left, bottom}, {left, top}, kPlateColour, 0, 0);
        }
        // This rejects indices outside the table, such as the -1 that a bolt number of 0 becomes.
        const auto onTable = [&](int bolt) { return bolt >= 0 && bolt < bolts.size(); };
        if (onTable(detailing.spacingFirst) && onTable(detailing.spacingSecond)) {
            Line(centre(detailing.spacingFirst), centre(detailing.spacingSecond), detailing.spacingColour, kRingClear,
                 kRingClear);
        }
        if (!detailing.plate) return;
        for (const DetailingView::EdgeMark& mark : detailing.failingEdges) {
            if (!onTable(mark.bolt)) continue;
            const auto from = centre(mark.bolt);
            const PlateOutline& p = *detailing.plate;
            std::pair<int, int> to = from;
            // Left and right edges keep the bolt's row and move only the column; top and bottom
            // edges keep the column. The 0 passed for the unused coordinate is discarded.
            switch (mark.edge) {
                case PlateEdge::Left:
                    to.first = SurfacePoint(geometry_, geometry_.X(p.left), 0).first;
                    break;
                case PlateEdge::Right:
                    to.first = SurfacePoint(geometry_, geometry_.X(p.right), 0).first;
                    break;
                case PlateEdge::Bottom:
                    to.second = SurfacePoint(geometry_, 0, geometry_.Y(p.bottom)).second;
                    break;
                case PlateEdge::Top:
                    to.second = SurfacePoint(geometry_, 0, geometry_.Y(p.top)).second;
                    break;
            }
            // Only the bolt end is kept clear, so the line reaches the plate edge.
            Line(from, to, kVerdictFails, kRingClear, 0);
        }
    }

    // Tries the places around a bolt in turn: below, above, left, right; a
    // force with no room is left to its colour.
    void Force(std::pair<int, int> centre, std::string text, bool governing, Rgb colour) {
        // The governing force is measured and sized in bold.
        const int w = metrics_.width(text, governing);
        const int h = governing ? metrics_.boldLineHeight : metrics_.lineHeight;
        const auto [x, y] = centre;
        // Rows grow downward, so the first place starts just below the arms and the second ends
        // just above them. The left place starts one row under the centre and the right one ends
        // one row over it.
        const PixelRect places[] = {
            {x - w / 2, y + kArmReach + 1, w, h},
            {x - w / 2, y - kArmReach - 1 - h, w, h},
            {x - kBoltReach - 2 - w, y + 1, w, h},
            {x + kBoltReach + 2, y - h - 1, w, h},
        };
        for (const PixelRect& place : places) {
            if (!Free(place, geometry_, taken_)) continue;
            // Moving text out of the loop is fine, because the function returns straight after.
            items_.push_back(TextItem(place.x, place.y, std::move(text), colour, place, governing));
            taken_.push_back(place);
            return;
        }
    }

private:
    int Width(std::string_view text) const { return metrics_.width(text, false); }

    // The box is recorded so that later force labels avoid the note.
    void Note(std::string text, Rgb colour) {
        const PixelRect box{kPad, noteTop_, Width(text), metrics_.lineHeight};
        items_.push_back(TextItem(kPad, noteTop_, std::move(text), colour, box));
        taken_.push_back(box);
        noteTop_ -= metrics_.lineHeight;
    }

    const LayoutGeometry& geometry_;
    const TextMetrics& metrics_;
    std::vector<PixelRect> taken_;
    std::vector<OverlayItem> items_;
    int noteTop_ = 0;
};

}  // namespace

// This walks max(|dx|, |dy|) steps. At step i the major coordinate moves exactly i, and the minor
// one moves by i·d/steps rounded to the nearest pixel. The 64-bit arithmetic keeps products of the
// clamped ±2^24 coordinates from overflowing.
std::vector<std::pair<int, int>> LinePixels(const OverlayItem& line, int width, int height) {
    assert(line.kind == OverlayItem::Kind::Line);
    const std::int64_t dx = std::int64_t{line.x2} - line.x;
    const std::int64_t dy = std::int64_t{line.y2} - line.y;
    const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
    // The step's share of a component, rounded to the nearest pixel, halves away from the start.
    const auto share = [steps](std::int64_t i, std::int64_t d) -> std::int64_t {
        if (steps == 0) return 0;
        const std::int64_t a = std::abs(i * d);
        // For example, with steps 4 and d 2, step 1 gives (4+4)/8 = 1 (0.5 rounds away from the
        // start) and step 3 gives (12+4)/8 = 2.
        const std::int64_t rounded = (2 * a + steps) / (2 * steps);
        return d < 0 ? -rounded : rounded;
    };
    // Only the steps whose major coordinate lies on the surface are walked.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t start = alongX ? line.x : line.y;
    const std::int64_t towards = alongX ? dx : dy;
    const std::int64_t extent = alongX ? width : height;
    std::int64_t first = 0, last = steps;
    // Each bound keeps one spare step beyond the surface, which the check below discards. For
    // example, a line from x -10 to x 5 on width 3 gives steps 9 to 13, which are columns -1 to 3,
    // and only 0 to 2 are kept.
    if (towards > 0) {
        first = std::max<std::int64_t>(first, -start - 1);
        last = std::min<std::int64_t>(last, extent - start);
    } else if (towards < 0) {
        first = std::max<std::int64_t>(first, start - extent);
        last = std::min<std::int64_t>(last, start + 1);
    }
    std::vector<std::pair<int, int>> pixels;
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= last; ++i) {
        const std::int64_t px = line.x + share(i, dx);
        const std::int64_t py = line.y + share(i, dy);
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        // Distance is measured as the larger of the column and row gaps, so each clear zone is a
        // square around its end.
        const auto within = [&](std::int64_t x, std::int64_t y, int reach) {
            return std::max(std::abs(px - x), std::abs(py - y)) <= reach;
        };
        if (line.clearStart > 0 && within(line.x, line.y, line.clearStart)) continue;
        if (line.clearEnd > 0 && within(line.x2, line.y2, line.clearEnd)) continue;
        pixels.emplace_back(static_cast<int>(px), static_cast<int>(py));
    }
    return pixels;
}

GoverningMark GoverningMarkOf(const CalcOutcome& outcome) {
    assert(outcome.status == CalcOutcome::Status::Done);
    if (outcome.check) {
        const bool passes = outcome.check->passes;
        // Bolt numbers are 1-based and become zero-based indices, so a number of 0 yields -1,
        // which PlanResultsOverlay treats as no named bolt.
        return {outcome.check->governingBolt - 1, passes ? kVerdictPasses : kVerdictFails, passes};
    }
    // Without a check there is no verdict, and passes stays empty.
    return {outcome.governingBolt - 1, kNoVerdict, std::nullopt};
}

ResultsView ResultsViewOf(const CalcOutcome& outcome) {
    assert(outcome.status == CalcOutcome::Status::Done);
    const GroupAnalysis& analysis = outcome.analysis;
    ResultsView results;
    results.type = analysis.type;
    results.forces.reserve(analysis.bolts.size());
    for (const BoltAnalysis& bolt : analysis.bolts) results.forces.push_back(bolt.namedForce(analysis.type));
    if (outcome.check) {
        // Utilisations exist only with a check, one for each checked bolt. Their presence switches
        // the colours and legend to utilisation.
        for (const BoltUtilisation& bolt : outcome.check->bolts) results.utilisations.push_back(bolt.governing());
    }
    results.governing = GoverningMarkOf(outcome);
    results.centroid = analysis.centroid;
    results.rotationAxis = outcome.rotationAxis;
    if (outcome.detailing) {
        const DetailingResult& checked = *outcome.detailing;
        DetailingView view;
        view.plate = checked.plate;
        for (const DetailingItem& item : checked.items) {
            // If several spacing items appear, the last one sets the marked pair.
            if (item.kind == DetailingItemKind::MinSpacing) {
                view.spacingFirst = item.firstBolt - 1;
                view.spacingSecond = item.secondBolt - 1;
                view.spacingColour = item.passes ? kResultsText : kVerdictFails;
            } else if (item.edge && !item.passes) {
                view.failingEdges.push_back({*item.edge, item.edgeBolt - 1});
            }
        }
        view.passes = checked.passes();
        results.detailing = view;
    }
    // A row name is set only when there are several rows. It is taken from the row matching
    // governingRow, and the last match wins.
    if (outcome.rows.size() > 1) {
        for (const RowOutcome& row : outcome.rows) {
            if (row.row == outcome.governingRow) results.rowName = row.name;
        }
    }
    return results;
}

LayoutGeometry LayoutGeometryOf(int width, int height, const BoltTable& bolts, const ResultsView* results) {
    // The plate widens the extent only when detailing is present. The geometry passed to
    // PlanResultsOverlay needs the same plate, or the outline may be scaled off the surface.
    if (!results || !results->detailing) return LayoutGeometry(width, height, bolts);
    return LayoutGeometry(width, height, bolts, results->detailing->plate);
}

Rgb HaloColourOf(const ResultsView& results) {
    // An optional compared with false is true only when it holds false, so an empty verdict gets
    // the ordinary text colour.
    return results.governing.passes == false ? kVerdictFails : kResultsText;
}

Rgb ScaleColour(double t) {
    // Non-finite input becomes 0, and values outside 0 to 1 are clamped, so a utilisation above 1
    // is drawn red.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    std::size_t i = 1;
    while (i + 1 < kScale.size() && t > kScale[i].at) ++i;
    const ScaleStop& lo = kScale[i - 1];
    const ScaleStop& hi = kScale[i];
    const double f = (t - lo.at) / (hi.at - lo.at);
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return {mix(lo.r, hi.r), mix(lo.g, hi.g), mix(lo.b, hi.b)};
}

Rgb ScaleColourOf(const ResultsView& results, int bolt) {
    assert(bolt >= 0 && static_cast<std::size_t>(bolt) < results.forces.size());
    // The utilisation as the report prints it: bolts the report gives equal
    // utilisations are drawn in equal colours.
    if (!results.utilisations.empty()) {
        return ScaleColour(CeilToFixed3(results.utilisations[static_cast<std::size_t>(bolt)]));
    }
    // Forces are normalised over ForceRange. For example, forces {0, 5, 10} put bolt 1 at 0.5.
    const auto [lo, hi] = ForceRange(results);
    // When every force is equal, including all zero, or the range is not a number, every bolt gets
    // the blue end.
    if (!(hi > lo)) return ScaleColour(0.0);
    return ScaleColour((results.forces[static_cast<std::size_t>(bolt)] - lo) / (hi - lo));
}

Legend LegendOf(const ResultsView& results) {
    const bool byUtilisation = !results.utilisations.empty();
    Legend legend;
    legend.title = results.rowName.empty() ? std::string() : results.rowName + kRowSeparator;
    const bool shear = results.type == CalcType::Shear;
    legend.title += byUtilisation ? (shear ? kTitleUtilisationShear : kTitleUtilisationTension)
                                  : (shear ? kTitleShear : kTitleTension);
    // With utilisations the ends are fixed at 0 and 1 whatever the values; otherwise they are the
    // force range.
    const auto [lo, hi] = byUtilisation ? std::pair{0.0, 1.0} : ForceRange(results);
    legend.low = FormatFixed3(lo);
    legend.high = FormatFixed3(hi);
    if (results.detailing && !results.detailing->passes) legend.detailing = kDetailingFails;
    return legend;
}

std::vector<OverlayText> OverlayTexts(const ResultsView& results) {
    const Legend legend = LegendOf(results);
    // This covers every text PlanResultsOverlay can write. Both axis notes are listed because
    // which one is used depends on the geometry. Each force is flagged when it belongs to the
    // governing bolt, which is written in bold.
    std::vector<OverlayText> texts{{legend.title}, {legend.low}, {legend.high}, {kCentroidNote}};
    if (!legend.detailing.empty()) texts.push_back({legend.detailing});
    if (results.rotationAxis) {
        const std::string y = FormatFixed3(*results.rotationAxis);
        texts.push_back({kAxisLabel});
        texts.push_back({kAxisNote + y + " mm"});
        texts.push_back({kAxisOffNote + y + kAxisOffNoteTail});
    }
    for (std::size_t i = 0; i < results.forces.size(); ++i) {
        texts.push_back({FormatFixed3(results.forces[i]), static_cast<int>(i) == results.governing.bolt});
    }
    return texts;
}

std::vector<OverlayItem> PlanResultsOverlay(const ResultsView& results, const LayoutGeometry& geometry,
                                            const BoltTable& bolts, const TextMetrics& metrics,
                                            std::vector<PixelRect> taken) {
    assert(static_cast<int>(results.forces.size()) == bolts.size());
    // The call order matters. Detailing lines take no room, while the legend and notes reserve
    // theirs before any force is placed.
    OverlayPlanner plan(geometry, metrics, std::move(taken));
    if (results.detailing) plan.Detailing(*results.detailing, bolts);
    plan.Legend(results);
    plan.Notes(results);
    const auto centroid = SurfacePoint(geometry, geometry.X(results.centroid.x), geometry.Y(results.centroid.y));
    plan.Cross(centroid.first, centroid.second);

    // Every ring is kept clear, then the forces are written, the governing
    // bolt's first.
    std::vector<std::pair<int, int>> centres;
    centres.reserve(results.forces.size());
    for (int i = 0; i < bolts.size(); ++i) {
        centres.push_back(SurfacePoint(geometry, geometry.X(bolts[i].x), geometry.Y(bolts[i].y)));
        plan.Take({centres.back().first - kBoltReach, centres.back().second - kBoltReach, 2 * kBoltReach + 1,
                   2 * kBoltReach + 1});
    }
    // The cross's reserved box is one pixel wider than it is tall.
    plan.Take({centroid.first - kCrossReach, centroid.second - kCrossReach, 2 * kCrossReach + 2, 2 * kCrossReach + 1});
    const int governing = results.governing.bolt;
    const auto write = [&](int i) {
        const bool isGoverning = i == governing;
        plan.Force(centres[static_cast<std::size_t>(i)], FormatFixed3(results.forces[static_cast<std::size_t>(i)]),
                   isGoverning, isGoverning ? HaloColourOf(results) : kResultsText);
    };
    // governing may be -1 or outside the table, and then no bolt is written first.
    const bool named = governing >= 0 && governing < bolts.size();
    if (named) write(governing);
    // Unscaled geometry means all bolts share one point, so only one label is written: the
    // governing bolt's, or bolt 0's.
    if (!geometry.scaled()) {
        // Every bolt on one point: the one mark carries the named force.
        if (!named) write(0);
        // This moves the planner's item vector out as the result.
        return std::move(plan.items());
    }
    for (int i = 0; i < bolts.size(); ++i) {
        if (i != governing) write(i);
    }
    return std::move(plan.items());
}

}  // namespace vemo
