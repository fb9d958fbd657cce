#pragma once

#include <QRect>
#include <QRgb>

#include <optional>
#include <string>
#include <vector>

#include "vemo/bolt_table.h"
#include "vemo/calculation.h"
#include "drawing/drawing_surface.h"
#include "drawing/layout_geometry.h"

namespace vemo {

// The colours of the capacity check's verdict, as the report writes them
// ("color=green", "color=red").
inline constexpr QRgb kVerdictPasses = qRgb(0, 128, 0);
inline constexpr QRgb kVerdictFails = qRgb(255, 0, 0);

// What the layout shows of a run, copied from the run's outcome: nothing
// here is computed again, so the drawing says what the report says.
struct LayoutResults {
    CalcType type = CalcType::Shear;
    // Each bolt's named force (the shear type's resultant, the tension
    // type's tension), kN, in table order.
    std::vector<double> forces;
    // With the capacity check: each bolt's utilisation, in table order;
    // the colours then follow it. Empty without the check.
    std::vector<double> utilisations;
    // The governing bolt (an index into the table; -1 when no bolt's force
    // exceeds 0) and the colour of its halo and force: red when the check
    // fails, black otherwise (never the verdict's green).
    int governingBolt = -1;
    QRgb governingColour = qRgb(0, 0, 0);
    Centroid centroid;
    // Ordinary bolts in tension: the rotation axis, y as the table gives it.
    std::optional<double> rotationAxis;
    // With combinations, the governing row's name; empty with one row.
    std::string rowName;
};

// The results of a run that is Done.
LayoutResults ResultsOf(const CalcOutcome& outcome);

// A bolt's colour on the legend's scale: by utilisation with the check, as
// the report prints it (0 to 1, a failing bolt at the top), else by force
// from the lowest (or 0) to the highest.
QRgb ScaleColourOf(const LayoutResults& results, int bolt);

// Writes the results over a layout drawn with geometry: each bolt's force
// beside it where it has room (the governing bolt's first), the centroid,
// the rotation axis (or a note when it lies off the area) and the legend.
// taken holds the surface rectangles already written (the bolt numbers).
void DrawResultsOverlay(DrawingSurface& surface, const LayoutGeometry& geometry, const BoltTable& bolts,
                        const LayoutResults& results, std::vector<QRect> taken);

}  // namespace vemo
