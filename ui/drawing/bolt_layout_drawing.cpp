#include "drawing/bolt_layout_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cassert>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "vemo/layout_geometry.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

constexpr QRgb kMarkGreen = qRgb(0, 255, 0);
constexpr QRgb kArmBlack = qRgb(0, 0, 0);
constexpr int kArmLength = 10;
constexpr int kLabelOffset = 8;  // label starts this far right of the bolt
constexpr double kRingRadius = 3.0;
constexpr int kRingSteps = 360;  // one dot per whole degree
constexpr double kHaloRadius = 8.0;
constexpr int kRingReach = 4;  // a ring's dots reach this far from the centre

bool FitsInt(Coord value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

void Plot(DrawingSurface& surface, Coord x, Coord y, QRgb colour) {
    const Coord row = Coord{surface.height()} - y;
    if (x < 0 || row < 0 || x >= surface.width() || row >= surface.height()) return;
    surface.SetPixel(static_cast<int>(x), static_cast<int>(row), colour);
}

void Dot(DrawingSurface& surface, Coord x, Coord y, QRgb colour = kMarkGreen) {
    Plot(surface, x, y, colour);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) Plot(surface, x + dx, y - dy, colour);
    }
}

// Both passes visit only the columns (rows) that lie on the surface. Each
// pixel depends on its own column (row) alone, so this changes no pixel and
// keeps a line between far-apart points from taking forever.
void Line(DrawingSurface& surface, Coord x1, Coord y1, Coord x2, Coord y2) {
    if (x1 != x2) {
        const bool rightward = x2 >= x1;
        const Coord fromX = rightward ? x1 : x2;
        const Coord fromY = rightward ? y1 : y2;
        const Coord lastX = std::min<Coord>((rightward ? x2 : x1) - 1, surface.width() - 1);
        const double slope =
            (static_cast<double>(y2) - static_cast<double>(y1)) / (static_cast<double>(x2) - static_cast<double>(x1));
        for (Coord x = std::max<Coord>(fromX, 0); x <= lastX; ++x) {
            const double y = slope * static_cast<double>(x - fromX) + static_cast<double>(fromY);
            Plot(surface, x, IntFromFixed3(y), kArmBlack);
        }
    }
    if (y1 != y2) {
        const bool upward = y2 >= y1;
        const Coord fromX = upward ? x1 : x2;
        const Coord fromY = upward ? y1 : y2;
        // Drawing rows 1..H are the surface rows H-1..0.
        const Coord lastY = std::min<Coord>((upward ? y2 : y1) - 1, surface.height());
        const double slope =
            (static_cast<double>(x2) - static_cast<double>(x1)) / (static_cast<double>(y2) - static_cast<double>(y1));
        for (Coord y = std::max<Coord>(fromY, 1); y <= lastY; ++y) {
            const double x = static_cast<double>(fromX) + slope * static_cast<double>(y - fromY);
            Plot(surface, IntFromFixed3(x), y, kArmBlack);
        }
    }
}

struct RingOffsets {
    std::array<double, kRingSteps> dx;
    std::array<double, kRingSteps> dy;
};

const RingOffsets& RingTable() {
    static const RingOffsets table = [] {
        RingOffsets offsets{};
        for (int a = 0; a < kRingSteps; ++a) {
            const double radians = a * std::numbers::pi / 180.0;
            offsets.dx[a] = kRingRadius * std::sin(radians);
            offsets.dy[a] = kRingRadius * std::cos(radians);
        }
        return offsets;
    }();
    return table;
}

// The ring's dots about (x, y): one per whole degree at the truncated point,
// a dot of a centre the degree before drew being skipped.
template <typename DotAt>
void ForEachRingDot(Coord x, Coord y, DotAt dotAt) {
    const RingOffsets& ring = RingTable();
    Coord lastX = 0, lastY = 0;
    for (int a = 0; a < kRingSteps; ++a) {
        const auto cx = static_cast<Coord>(std::trunc(static_cast<double>(x) + ring.dx[a]));
        const auto cy = static_cast<Coord>(std::trunc(static_cast<double>(y) + ring.dy[a]));
        if (a > 0 && cx == lastX && cy == lastY) continue;
        dotAt(cx, cy);
        lastX = cx;
        lastY = cy;
    }
}

// Centres from kRingReach up to here draw the same pixels about themselves:
// every dot lies at positive coordinates, where truncation is the floor, and
// the sums are exact but for offsets far below a pixel, which vanish in them.
constexpr Coord kSameRingFrom = kRingReach;
constexpr Coord kSameRingTo = Coord{1} << 20;
constexpr Coord kRingModelCentre = 1024;

// The pixels of the ring about kRingModelCentre, relative to it, each once.
const std::vector<QPoint>& RingPixels() {
    static const std::vector<QPoint> pixels = [] {
        std::vector<QPoint> found;
        ForEachRingDot(kRingModelCentre, kRingModelCentre, [&](Coord cx, Coord cy) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    found.emplace_back(static_cast<int>(cx - kRingModelCentre + dx),
                                       static_cast<int>(cy - kRingModelCentre + dy));
                }
            }
        });
        const auto order = [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); };
        std::sort(found.begin(), found.end(), order);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }();
    return pixels;
}

void Ring(DrawingSurface& surface, Coord x, Coord y, QRgb colour = kMarkGreen) {
    // A dot only sets green pixels again where the one before set them, so
    // drawing each of the ring's pixels once gives the same picture.
    const auto usual = [](Coord c) { return c >= kSameRingFrom && c <= kSameRingTo; };
    if (usual(x) && usual(y)) {
        for (const QPoint pixel : RingPixels()) Plot(surface, x + pixel.x(), y + pixel.y(), colour);
        return;
    }
    ForEachRingDot(x, y, [&](Coord cx, Coord cy) { Dot(surface, cx, cy, colour); });
}

// The governing bolt's halo: a ring two pixels wide well outside the mark's
// own ring, in the verdict's colour, so the bolt stands out among the green
// marks of a dense group.
void Halo(DrawingSurface& surface, Coord x, Coord y, QRgb colour) {
    for (const double radius : {kHaloRadius, kHaloRadius + 1.0}) {
        for (int a = 0; a < kRingSteps; ++a) {
            const double radians = a * std::numbers::pi / 180.0;
            Plot(surface, static_cast<Coord>(std::trunc(static_cast<double>(x) + radius * std::sin(radians))),
                 static_cast<Coord>(std::trunc(static_cast<double>(y) + radius * std::cos(radians))), colour);
        }
    }
}

void Mark(DrawingSurface& surface, Coord x, Coord y, const QString& label, QRgb ringColour = kMarkGreen) {
    Dot(surface, x, y);
    Line(surface, x, y, x, y + kArmLength);
    Line(surface, x, y, x, y - kArmLength);
    Line(surface, x, y, x + kArmLength, y);
    Line(surface, x, y, x - kArmLength, y);
    const Coord labelX = x + kLabelOffset;
    const Coord labelY = Coord{surface.height()} - y;
    if (!label.isEmpty() && FitsInt(labelX) && FitsInt(labelY)) {
        surface.DrawText(static_cast<int>(labelX), static_cast<int>(labelY), label);
    }
    Ring(surface, x, y, ringColour);
}

QString NumberText(int number) { return QString::fromStdString(FormatInt(number)); }

constexpr Coord kFar = 1 << 24;  // far beyond any surface, well within int

// Which bolts' numbers are written: each in table order, unless it would
// run into a number already written or into another bolt's ring, as on a
// dense grid, where only every other number (or fewer) is written.
QRect LabelRect(const DrawingSurface& surface, const QFontMetrics& metrics, QPoint centre, int number) {
    return {centre.x() + kLabelOffset, surface.height() - centre.y(), metrics.horizontalAdvance(NumberText(number)),
            metrics.ascent()};
}

// Each bolt's number's rectangle, if it is written.
std::vector<std::optional<QRect>> PlaceLabels(const DrawingSurface& surface, const std::vector<QPoint>& centres) {
    const int count = static_cast<int>(centres.size());
    std::vector<std::optional<QRect>> labels(count);
    std::vector<QRect> written;
    const int height = surface.height();
    const QFontMetrics metrics(QFont{});
    for (int i = 0; i < count; ++i) {
        const QPoint centre = centres[i];
        const QRect label = LabelRect(surface, metrics, centre, i + 1);
        bool clear = true;
        for (int j = 0; j < count && clear; ++j) {
            if (j == i || centres[j] == centre) continue;
            const QRect ring(centres[j].x() - kRingReach, height - centres[j].y() - kRingReach, 2 * kRingReach + 1,
                             2 * kRingReach + 1);
            clear = !label.intersects(ring);
        }
        for (const QRect& other : written) clear = clear && !label.intersects(other);
        if (clear) {
            written.push_back(label);
            labels[i] = label;
        }
    }
    return labels;
}

}  // namespace

std::vector<OverlayItem> DrawBoltLayout(DrawingSurface& surface, const BoltTable& bolts, std::optional<RingMark> mark,
                                        const ResultsView* results) {
    surface.Fill(QColor::fromRgb(kLayoutBackground));
    const int count = bolts.size();
    if (count == 0) return {};
    assert(!results || static_cast<int>(results->forces.size()) == count);
    // With results shown, every ring takes its bolt's colour on the scale,
    // the governing bolt's too (equal utilisations, equal colours), and the
    // governing bolt has its halo in the results' own colour, never the
    // verdict's green, which would read as the scale's low end.
    const auto ringColour = [&](int bolt) {
        if (results) return QtColour(ScaleColourOf(*results, bolt));
        return mark && mark->bolt == bolt ? mark->colour : kMarkGreen;
    };
    RingMark halo{-1, 0};  // bolt -1: none
    if (results) {
        halo = RingMark{results->governing.bolt, QtColour(HaloColourOf(*results))};
    } else if (mark) {
        halo = *mark;
    }
    const LayoutGeometry geometry = LayoutGeometryOf(surface.width(), surface.height(), bolts, results);

    if (!geometry.scaled()) {
        // One bolt, or every bolt on one point: one mark at the centre says
        // so, with a label that stays readable where n labels on top of
        // each other would not.
        const QString label =
            count == 1 ? NumberText(1) : QString::fromStdString(FormatInt(1) + "~" + FormatInt(count));
        const int named = results && results->governing.bolt >= 0 ? results->governing.bolt : 0;
        const QRgb ring = results ? QtColour(ScaleColourOf(*results, named)) : mark ? mark->colour : kMarkGreen;
        Mark(surface, geometry.X(bolts[0].x), geometry.Y(bolts[0].y), label, ring);
        if (halo.bolt >= 0 && halo.bolt < count)
            Halo(surface, geometry.X(bolts[0].x), geometry.Y(bolts[0].y), halo.colour);
        if (!results) return {};
        return DrawResultsOverlay(surface, geometry, bolts, *results, {});
    }

    std::vector<QPoint> centres;
    centres.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Off-surface centres are clamped only for the label rule; the mark
        // itself is drawn where it falls.
        centres.emplace_back(static_cast<int>(std::clamp<Coord>(geometry.X(bolts[i].x), -kFar, kFar)),
                             static_cast<int>(std::clamp<Coord>(geometry.Y(bolts[i].y), -kFar, kFar)));
    }
    const std::vector<std::optional<QRect>> labels = PlaceLabels(surface, centres);
    std::vector<QRect> numberRects;
    for (int i = 0; i < count; ++i) {
        Mark(surface, geometry.X(bolts[i].x), geometry.Y(bolts[i].y), labels[i] ? NumberText(i + 1) : QString(),
             ringColour(i));
        if (labels[i]) numberRects.push_back(*labels[i]);
    }
    if (halo.bolt >= 0 && halo.bolt < count) {
        const int i = halo.bolt;
        Halo(surface, geometry.X(bolts[i].x), geometry.Y(bolts[i].y), halo.colour);
    }
    if (!results) return {};
    return DrawResultsOverlay(surface, geometry, bolts, *results, numberRects);
}

void DrawBoltMark(DrawingSurface& surface, int x, int y, int number) { Mark(surface, x, y, NumberText(number)); }

void DrawDot(DrawingSurface& surface, int x, int y) { Dot(surface, x, y); }

void DrawPixelLine(DrawingSurface& surface, int x1, int y1, int x2, int y2) { Line(surface, x1, y1, x2, y2); }

void DrawRing(DrawingSurface& surface, int x, int y) { Ring(surface, x, y); }

}  // namespace vemo
