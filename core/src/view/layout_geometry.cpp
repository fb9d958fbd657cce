/*
 * Maps bolt-plane coordinates onto a drawing surface of the given size. The constructor measures
 * the bolts, and the plate outline when one is given, relative to the first bolt. It takes the
 * smaller of the two axis scales so that the whole extent fits within the margins, then centres
 * it. X and Y apply that scale and offset, or, when every point coincides, return the centre or a
 * far-off value.
 */
#include "vemo/layout_geometry.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "vemo/number_format.h"

namespace vemo {

namespace {

// A zero span leaves that axis unbounded, so the other axis sets the scale.
double AxisScale(double room, double span) {
    return span > 0.0 ? room / span : std::numeric_limits<double>::infinity();
}

constexpr Coord kOffSurface = Coord{1} << 40;  // beyond any surface, whatever its size

}  // namespace

LayoutGeometry::LayoutGeometry(int width, int height, const BoltTable& bolts, const std::optional<PlateOutline>& plate)
    : width_(width), height_(height) {
    assert(!bolts.empty());
    first_ = bolts[0];
    double xMax = 0.0, yMax = 0.0;
    // Positions are relative to the first bolt, so it sits at 0 on both axes, which the starting
    // xMax and yMax of 0 already cover.
    const auto hold = [&](double x, double y) {
        const double rx = x - first_.x;
        const double ry = y - first_.y;
        if (rx < xMin_) xMin_ = rx;
        if (rx > xMax) xMax = rx;
        if (ry < yMin_) yMin_ = ry;
        if (ry > yMax) yMax = ry;
    };
    for (int i = 1; i < bolts.size(); ++i) hold(bolts[i].x, bolts[i].y);
    if (plate) {
        hold(plate->left, plate->bottom);
        hold(plate->right, plate->top);
    }
    const double w = width;
    const double h = height;
    const double sx = AxisScale(w - 2 * kMargin, xMax - xMin_);
    const double sy = AxisScale(h - 2 * kMargin, yMax - yMin_);
    // If both spans are zero, both scales are infinite and the layout stays unscaled.
    scale_ = sx < sy ? sx : sy;
    scaled_ = std::isfinite(scale_);
    if (!scaled_) return;
    // Splits the unused room evenly. For example, a width of 200 with a span of 100 at scale 1.5
    // leaves 50, so the offset comes from 25.
    offX_ = IntFromFixed3((w - (xMax - xMin_) * scale_) / 2.0);
    offY_ = IntFromFixed3((h - (yMax - yMin_) * scale_) / 2.0);
}

Coord LayoutGeometry::X(double x) const {
    if (!scaled_) return x == first_.x ? Coord{width_} / 2 : kOffSurface;
    return IntFromFixed3((x - first_.x - xMin_) * scale_) + offX_;
}

Coord LayoutGeometry::Y(double y) const {
    if (!scaled_) return y == first_.y ? Coord{height_} / 2 : kOffSurface;
    return IntFromFixed3((y - first_.y - yMin_) * scale_) + offY_;
}

}  // namespace vemo
