#include "drawing/layout_geometry.h"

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

LayoutGeometry::LayoutGeometry(QSize area, const BoltTable& bolts) : area_(area) {
    assert(!bolts.empty());
    first_ = bolts[0];
    double xMax = 0.0, yMax = 0.0;
    for (int i = 1; i < bolts.size(); ++i) {
        const double rx = bolts[i].x - first_.x;
        const double ry = bolts[i].y - first_.y;
        if (rx < xMin_) xMin_ = rx;
        if (rx > xMax) xMax = rx;
        if (ry < yMin_) yMin_ = ry;
        if (ry > yMax) yMax = ry;
    }
    const double width = area.width();
    const double height = area.height();
    const double sx = AxisScale(width - 2 * kMargin, xMax - xMin_);
    const double sy = AxisScale(height - 2 * kMargin, yMax - yMin_);
    scale_ = sx < sy ? sx : sy;
    scaled_ = std::isfinite(scale_);
    if (!scaled_) return;
    offX_ = IntFromFixed3((width - (xMax - xMin_) * scale_) / 2.0);
    offY_ = IntFromFixed3((height - (yMax - yMin_) * scale_) / 2.0);
}

Coord LayoutGeometry::X(double x) const {
    if (!scaled_) return x == first_.x ? Coord{area_.width()} / 2 : kOffSurface;
    return IntFromFixed3((x - first_.x - xMin_) * scale_) + offX_;
}

Coord LayoutGeometry::Y(double y) const {
    if (!scaled_) return y == first_.y ? Coord{area_.height()} / 2 : kOffSurface;
    return IntFromFixed3((y - first_.y - yMin_) * scale_) + offY_;
}

}  // namespace vemo
