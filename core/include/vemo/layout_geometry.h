#pragma once

#include <cstdint>
#include <optional>

#include "vemo/bolt_table.h"
#include "vemo/detailing_inputs.h"

namespace vemo {

// Drawing coordinates travel in 64 bits: a bolt placed near the ends of the
// int range (saturated positions of absurd coordinates) must not overflow on
// its way to the surface, where everything off the image is dropped.
using Coord = std::int64_t;

// Where the layout puts the points of a bolt group on an area of width x
// height pixels: in drawing coordinates (origin at the bottom-left, y
// upward), the group scaled to fit the area less a margin on every side and
// centred in it. Positions are taken from the first bolt, so moving the
// whole group moves nothing. A group with no extent (one bolt, or all on one
// point) has no scale: its bolts stand at the centre of the area, and so
// does any point that coincides with them.
class LayoutGeometry {
public:
    static constexpr int kMargin = 50;  // per side; it only shrinks the scale

    // bolts holds at least one bolt. With a plate (the detailing check's
    // outline, drawn with the results), the area holds the plate too: the
    // group and its plate are scaled and centred together, so that no edge
    // of the plate falls off the drawing.
    LayoutGeometry(int width, int height, const BoltTable& bolts,
                   const std::optional<PlateOutline>& plate = std::nullopt);

    int width() const { return width_; }
    int height() const { return height_; }
    bool scaled() const { return scaled_; }
    // The drawing coordinate of a table coordinate, mm. Without a scale,
    // the centre for the group's own coordinate; anything else lies off
    // every surface.
    Coord X(double x) const;
    Coord Y(double y) const;

private:
    int width_ = 0;
    int height_ = 0;
    BoltPoint first_;
    bool scaled_ = false;
    double xMin_ = 0.0, yMin_ = 0.0;  // relative to the first bolt
    double scale_ = 0.0;
    Coord offX_ = 0, offY_ = 0;
};

}  // namespace vemo
