#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/bolt_point.h"
#include "vemo/detailing_inputs.h"

// The sketch of a bolt layout that the 计算书 carries: the bolts numbered,
// their spacings and the group's extents dimensioned, the plate outline when
// one is given, the governing bolt ringed. It is made of lines, circles and
// texts in pixels (y down), written as SVG; the report file holds that SVG
// as an image with a data URI, which the front ends read back to show it
// inline or draw it themselves.

namespace vemo {

struct SketchLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 1;
    std::uint32_t colour = 0;  // 0xRRGGBB
    friend bool operator==(const SketchLine&, const SketchLine&) = default;
};

struct SketchCircle {
    double cx = 0, cy = 0, r = 0;
    double width = 1;
    std::uint32_t colour = 0;
    friend bool operator==(const SketchCircle&, const SketchCircle&) = default;
};

enum class SketchAnchor { Start, Middle, End };

struct SketchText {
    double x = 0, y = 0;  // the baseline's point the anchor names
    std::string text;     // ASCII
    SketchAnchor anchor = SketchAnchor::Start;
    bool vertical = false;  // read from below, turned a quarter about (x, y)
    std::uint32_t colour = 0;
    friend bool operator==(const SketchText&, const SketchText&) = default;
};

struct LayoutSketch {
    double width = 0, height = 0;
    double fontSize = 10;
    std::vector<SketchLine> lines;
    std::vector<SketchCircle> circles;
    std::vector<SketchText> texts;
    friend bool operator==(const LayoutSketch&, const LayoutSketch&) = default;
};

// The governing bolt (1-based) and the colour its ring is drawn in.
struct SketchMark {
    int bolt = 0;  // 0: none
    std::uint32_t colour = 0;
};

// The sketch of these bolts (at least one). A layout with more distinct
// columns or rows than a chain of dimensions can hold legibly gets only its
// extents dimensioned in that direction.
LayoutSketch SketchLayout(std::span<const BoltPoint> bolts, SketchMark mark,
                          const std::optional<PlateOutline>& plate = std::nullopt);

// The sketch as an SVG document, ASCII.
std::string SketchSvg(const LayoutSketch& sketch);
// An SVG as SketchSvg writes it, read back; nullopt for anything else.
std::optional<LayoutSketch> ReadSketchSvg(std::string_view svg);

// The image element the report carries: the SVG as a base64 data URI.
std::string SketchImageTag(const LayoutSketch& sketch);

// The sketch image in a report's bytes: where its element stands, its src
// (the data URI) and the SVG it holds (not yet read).
struct SketchInReport {
    std::size_t begin = 0, end = 0;
    std::string source;
    std::string svg;
};
std::optional<SketchInReport> FindSketch(std::string_view report);

// The report with its sketch image replaced by the SVG itself, for a page
// that shows it inline; a report without one is given back as it is.
std::string WithSketchInline(std::string_view report);

}  // namespace vemo
