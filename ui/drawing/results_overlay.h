#pragma once

#include <QRect>
#include <QRgb>

#include <vector>

#include "vemo/bolt_table.h"
#include "vemo/layout_geometry.h"
#include "vemo/results_view.h"
#include "drawing/drawing_surface.h"

namespace vemo {

// A colour of the core's results view, as Qt takes it.
constexpr QRgb QtColour(Rgb colour) { return qRgb(colour.r, colour.g, colour.b); }

// What the results' small font (10 pixels, bold for the governing force)
// says of the texts the overlay writes.
TextMetrics ResultsTextMetrics();

// Writes the results over a layout drawn with geometry, as the core plans
// them (PlanResultsOverlay); taken holds the surface rectangles already
// written (the bolt numbers). Gives the plan it drew.
std::vector<OverlayItem> DrawResultsOverlay(DrawingSurface& surface, const LayoutGeometry& geometry,
                                            const BoltTable& bolts, const ResultsView& results,
                                            const std::vector<QRect>& taken);

}  // namespace vemo
