// The layout sketch's geometry: the group scaled into a square, dimension
// chains below it and to its left, the bolts' rings and numbers on top.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "vemo/layout_sketch.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

constexpr double kGroupSize = 300;     // px the group's larger extent is drawn at
constexpr double kBoltRadius = 5;      // px
constexpr double kMarkRadius = 9;      // px, the governing bolt's ring
constexpr double kDimensionStep = 22;  // px between the group and a dimension line, and between two lines
constexpr double kTick = 4;            // px, half the slash at a dimension's end
constexpr double kMargin = 24;         // px around everything
constexpr std::size_t kMaxChain = 12;  // spacings a chain holds legibly
constexpr std::uint32_t kInk = 0x000000;
constexpr std::uint32_t kDimensionInk = 0x404040;
constexpr std::uint32_t kPlateInk = 0x808080;

// The distinct values of a coordinate as the report prints them, ascending.
std::vector<double> DistinctPositions(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::vector<double> distinct;
    for (double v : values) {
        if (distinct.empty() || FormatFixed3(v) != FormatFixed3(distinct.back())) distinct.push_back(v);
    }
    return distinct;
}

// What the dimensions of one direction measure: the spacings when a chain
// can hold them, and the whole extent when it differs from the one spacing.
struct Dimensioned {
    std::vector<double> chain;  // the positions the chain runs through
    bool extent = false;
};

Dimensioned DimensionsOf(const std::vector<double>& distinct) {
    Dimensioned d;
    if (distinct.size() < 2) return d;
    if (distinct.size() - 1 <= kMaxChain) d.chain = distinct;
    d.extent = distinct.size() > 2;
    return d;
}

class SketchBuilder {
public:
    explicit SketchBuilder(LayoutSketch& sketch) : sketch_(sketch) {}

    void Line(double x1, double y1, double x2, double y2, double width, std::uint32_t colour) {
        sketch_.lines.push_back({x1, y1, x2, y2, width, colour});
    }
    void Circle(double cx, double cy, double r, double width, std::uint32_t colour) {
        sketch_.circles.push_back({cx, cy, r, width, colour});
    }
    void Text(double x, double y, std::string text, SketchAnchor anchor, bool vertical) {
        sketch_.texts.push_back({x, y, std::move(text), anchor, vertical, kInk});
    }

    // A horizontal dimension line at height y from x1 to x2 (px), measuring
    // length mm, with extension lines up to fromY.
    void HorizontalDimension(double x1, double x2, double y, double fromY, double length) {
        Line(x1, fromY, x1, y + kTick, 0.5, kDimensionInk);
        Line(x2, fromY, x2, y + kTick, 0.5, kDimensionInk);
        Line(x1, y, x2, y, 0.5, kDimensionInk);
        for (double x : {x1, x2}) Line(x - kTick, y + kTick, x + kTick, y - kTick, 1, kDimensionInk);
        Text((x1 + x2) / 2, y - 3, FormatFixed3Trimmed(length), SketchAnchor::Middle, false);
    }
    // The same upright at x, from y1 down to y2, extension lines from fromX.
    void VerticalDimension(double y1, double y2, double x, double fromX, double length) {
        Line(fromX, y1, x - kTick, y1, 0.5, kDimensionInk);
        Line(fromX, y2, x - kTick, y2, 0.5, kDimensionInk);
        Line(x, y1, x, y2, 0.5, kDimensionInk);
        for (double y : {y1, y2}) Line(x - kTick, y + kTick, x + kTick, y - kTick, 1, kDimensionInk);
        Text(x - 3, (y1 + y2) / 2, FormatFixed3Trimmed(length), SketchAnchor::Middle, true);
    }

private:
    LayoutSketch& sketch_;
};

}  // namespace

LayoutSketch SketchLayout(std::span<const BoltPoint> bolts, SketchMark mark, const std::optional<PlateOutline>& plate) {
    assert(!bolts.empty());
    std::vector<double> xs, ys;
    for (const BoltPoint& b : bolts) {
        xs.push_back(b.x);
        ys.push_back(b.y);
    }
    double left = *std::min_element(xs.begin(), xs.end()), right = *std::max_element(xs.begin(), xs.end());
    double bottom = *std::min_element(ys.begin(), ys.end()), top = *std::max_element(ys.begin(), ys.end());
    if (plate) {
        left = std::min(left, plate->left);
        right = std::max(right, plate->right);
        bottom = std::min(bottom, plate->bottom);
        top = std::max(top, plate->top);
    }
    const double larger = std::max(right - left, top - bottom);
    const double scale = larger > 0 && std::isfinite(kGroupSize / larger) ? kGroupSize / larger : 1.0;

    const Dimensioned columns = DimensionsOf(DistinctPositions(xs));
    const Dimensioned rows = DimensionsOf(DistinctPositions(ys));
    const double dimensionLinesLeft = double(!rows.chain.empty()) + double(rows.extent);
    const double dimensionLinesBelow = double(!columns.chain.empty()) + double(columns.extent);

    // The drawing's origin: the group's left edge and top edge in px.
    const double originX = kMargin + kDimensionStep * dimensionLinesLeft + kMarkRadius;
    const double originY = kMargin + kMarkRadius;
    const auto px = [&](double x) { return originX + (x - left) * scale; };
    const auto py = [&](double y) { return originY + (top - y) * scale; };

    LayoutSketch sketch;
    const double groupRight = px(right), groupBottom = py(bottom);
    sketch.width = groupRight + kMarkRadius + kMargin;
    sketch.height = groupBottom + kMarkRadius + kDimensionStep * dimensionLinesBelow + kMargin;
    SketchBuilder draw(sketch);

    if (plate) {
        const double l = px(plate->left), r = px(plate->right), t = py(plate->top), b = py(plate->bottom);
        draw.Line(l, t, r, t, 1, kPlateInk);
        draw.Line(r, t, r, b, 1, kPlateInk);
        draw.Line(r, b, l, b, 1, kPlateInk);
        draw.Line(l, b, l, t, 1, kPlateInk);
    }

    // Below the group: the chain of spacings, then the extent.
    double lineY = groupBottom + kMarkRadius;
    if (!columns.chain.empty()) {
        lineY += kDimensionStep;
        for (std::size_t i = 0; i + 1 < columns.chain.size(); ++i) {
            const double a = columns.chain[i], b = columns.chain[i + 1];
            draw.HorizontalDimension(px(a), px(b), lineY, groupBottom + kMarkRadius, b - a);
        }
    }
    if (columns.extent) {
        lineY += kDimensionStep;
        const double a = columns.chain.empty() ? *std::min_element(xs.begin(), xs.end()) : columns.chain.front();
        const double b = columns.chain.empty() ? *std::max_element(xs.begin(), xs.end()) : columns.chain.back();
        draw.HorizontalDimension(px(a), px(b), lineY, groupBottom + kMarkRadius, b - a);
    }
    // To its left, the same for the rows, read from below.
    const double groupLeft = px(left) - kMarkRadius;
    double lineX = groupLeft;
    if (!rows.chain.empty()) {
        lineX -= kDimensionStep;
        for (std::size_t i = 0; i + 1 < rows.chain.size(); ++i) {
            const double a = rows.chain[i], b = rows.chain[i + 1];
            draw.VerticalDimension(py(b), py(a), lineX, groupLeft, b - a);
        }
    }
    if (rows.extent) {
        lineX -= kDimensionStep;
        const double a = rows.chain.empty() ? *std::min_element(ys.begin(), ys.end()) : rows.chain.front();
        const double b = rows.chain.empty() ? *std::max_element(ys.begin(), ys.end()) : rows.chain.back();
        draw.VerticalDimension(py(b), py(a), lineX, groupLeft, b - a);
    }

    for (std::size_t i = 0; i < bolts.size(); ++i) {
        const double x = px(bolts[i].x), y = py(bolts[i].y);
        draw.Circle(x, y, kBoltRadius, 1, kInk);
        draw.Line(x - kBoltRadius - 2, y, x + kBoltRadius + 2, y, 0.5, kInk);
        draw.Line(x, y - kBoltRadius - 2, x, y + kBoltRadius + 2, 0.5, kInk);
        draw.Text(x + kBoltRadius + 1, y - kBoltRadius - 1, FormatInt(static_cast<std::int32_t>(i) + 1),
                  SketchAnchor::Start, false);
    }
    if (mark.bolt >= 1 && static_cast<std::size_t>(mark.bolt) <= bolts.size()) {
        const BoltPoint& b = bolts[static_cast<std::size_t>(mark.bolt - 1)];
        draw.Circle(px(b.x), py(b.y), kMarkRadius, 2, mark.colour);
    }
    return sketch;
}

}  // namespace vemo
