#pragma once

#include <optional>

#include "vemo/bolt_table.h"
#include "drawing/drawing_surface.h"
#include "drawing/results_overlay.h"

namespace vemo {

// The plain colour the layout area is cleared to; green dots, black arms and
// the default black labels all stand out on it.
inline constexpr QRgb kLayoutBackground = qRgb(255, 255, 255);

// One bolt whose ring is drawn in its own colour (the governing bolt of a
// capacity check); bolt is its index in the table.
struct RingMark {
    int bolt = 0;
    QRgb colour = kVerdictFails;

    bool operator==(const RingMark&) const = default;
};

// The bolt layout of the main dialog. The Draw* helpers take drawing
// coordinates: origin at the bottom-left, y upward; (x, y) lands on the
// surface point (x, H - y), H the surface height.
// A group whose bolts all coincide has no scale; it is drawn as one mark at the
// centre of the area labelled with the range of its numbers, "1~n".
// With a mark, that bolt's ring (on the one mark: its ring) takes the mark's
// colour, and a halo two pixels wide at 8 px from its centre, in the same
// colour, makes it plain among the others; without a mark nothing changes.
// With results (one per bolt), the rings take their bolts' colours on the
// results' scale, the governing bolt has its halo (in the mark's colour, or
// the results' own), and the results are written over the layout; without
// them nothing changes.
void DrawBoltLayout(DrawingSurface& surface, const BoltTable& bolts, std::optional<RingMark> mark = std::nullopt,
                    const LayoutResults* results = nullptr);
void DrawBoltMark(DrawingSurface& surface, int x, int y, int number);
void DrawDot(DrawingSurface& surface, int x, int y);
void DrawPixelLine(DrawingSurface& surface, int x1, int y1, int x2, int y2);
void DrawRing(DrawingSurface& surface, int x, int y);

}  // namespace vemo
