#include "drawing/results_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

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
constexpr const char* kAxisNote = "┄ 转动轴 y=";
constexpr const char* kAxisOffNote = "转动轴 y=";
constexpr const char* kAxisOffNoteTail = " mm，在图外";
constexpr const char* kAxisLabel = "转动轴";

constexpr QRgb kTextColour = qRgb(0, 0, 0);
constexpr QRgb kCentroidColour = qRgb(128, 0, 160);
constexpr QRgb kAxisColour = qRgb(96, 96, 96);

// The scale runs from blue (least) through sky blue and amber to red (most).
struct ScaleStop {
    double at;
    int r, g, b;
};
constexpr std::array<ScaleStop, 4> kScale{
    {{0.0, 0, 0, 255}, {1.0 / 3, 0, 170, 255}, {2.0 / 3, 255, 170, 0}, {1.0, 255, 0, 0}}};

constexpr int kPad = 4;         // from the area's edges
constexpr int kBarWidth = 100;  // the legend's colour bar
constexpr int kBarHeight = 8;
constexpr int kBoltReach = 4;   // a ring's dots reach this far from the centre
constexpr int kArmReach = 10;   // a mark's arms reach this far
constexpr int kCrossReach = 4;  // the centroid's cross
constexpr int kAxisDash = 6;
constexpr int kAxisGap = 4;

QRgb ScaleColour(double t) {
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    std::size_t i = 1;
    while (i + 1 < kScale.size() && t > kScale[i].at) ++i;
    const ScaleStop& lo = kScale[i - 1];
    const ScaleStop& hi = kScale[i];
    const double f = (t - lo.at) / (hi.at - lo.at);
    const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
    return qRgb(mix(lo.r, hi.r), mix(lo.g, hi.g), mix(lo.b, hi.b));
}

// The force scale's ends: from the lowest force (0 when none is below it)
// to the highest.
std::pair<double, double> ForceRange(const LayoutResults& results) {
    double lo = 0.0, hi = 0.0;
    for (double force : results.forces) {
        lo = std::min(lo, force);
        hi = std::max(hi, force);
    }
    return {lo, hi};
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QFont SmallFont(bool bold = false) {
    QFont font;
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

void FillRect(DrawingSurface& surface, const QRect& rect, QRgb colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) surface.SetPixel(x, y, colour);
    }
}

bool Free(const QRect& rect, const QRect& area, const std::vector<QRect>& taken) {
    if (!area.contains(rect)) return false;
    return std::none_of(taken.begin(), taken.end(), [&](const QRect& other) { return rect.intersects(other); });
}

// Surface rows and columns of a drawing point, held within reach of int.
QPoint SurfacePoint(const DrawingSurface& surface, Coord x, Coord y) {
    constexpr Coord kFar = 1 << 24;
    return {static_cast<int>(std::clamp<Coord>(x, -kFar, kFar)),
            static_cast<int>(std::clamp<Coord>(Coord{surface.height()} - y, -kFar, kFar))};
}

void DrawLegend(DrawingSurface& surface, const LayoutResults& results, std::vector<QRect>& taken) {
    const QFont font = SmallFont();
    const QFontMetrics metrics(font);
    const bool byUtilisation = !results.utilisations.empty();
    std::string title = results.rowName.empty() ? std::string() : results.rowName + kRowSeparator;
    const bool shear = results.type == CalcType::Shear;
    title += byUtilisation ? (shear ? kTitleUtilisationShear : kTitleUtilisationTension)
                           : (shear ? kTitleShear : kTitleTension);
    surface.DrawText(kPad, kPad, Text(title), font, kTextColour);
    const int barTop = kPad + metrics.height() + 2;
    for (int x = 0; x < kBarWidth; ++x) {
        FillRect(surface, QRect(kPad + x, barTop, 1, kBarHeight), ScaleColour(x / double(kBarWidth - 1)));
    }
    const auto [lo, hi] = byUtilisation ? std::pair{0.0, 1.0} : ForceRange(results);
    const QString low = Text(FormatFixed3(lo));
    const QString high = Text(FormatFixed3(hi));
    const int labelTop = barTop + kBarHeight + 1;
    surface.DrawText(kPad, labelTop, low, font, kTextColour);
    surface.DrawText(kPad + kBarWidth - metrics.horizontalAdvance(high), labelTop, high, font, kTextColour);
    const int width = std::max(kBarWidth, metrics.horizontalAdvance(Text(title)));
    taken.emplace_back(0, 0, kPad + width + 2, labelTop + metrics.height() + 1);
}

void DrawCross(DrawingSurface& surface, QPoint at) {
    for (int d = -kCrossReach; d <= kCrossReach; ++d) {
        for (int w = 0; w <= 1; ++w) {
            surface.SetPixel(at.x() + d + w, at.y() + d, kCentroidColour);
            surface.SetPixel(at.x() + d + w, at.y() - d, kCentroidColour);
        }
    }
}

void DrawDashedRow(DrawingSurface& surface, int row) {
    for (int x = 0; x < surface.width(); ++x) {
        if (x % (kAxisDash + kAxisGap) < kAxisDash) surface.SetPixel(x, row, kAxisColour);
    }
}

// Tries the places around a bolt in turn: below, above, left, right.
void WriteForce(DrawingSurface& surface, QPoint centre, const QString& text, bool governing, QRgb colour,
                const QRect& area, std::vector<QRect>& taken) {
    const QFont font = SmallFont(governing);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = centre.x(), y = centre.y();
    const QRect places[] = {
        {x - w / 2, y + kArmReach + 1, w, h},
        {x - w / 2, y - kArmReach - 1 - h, w, h},
        {x - kBoltReach - 2 - w, y + 1, w, h},
        {x + kBoltReach + 2, y - h - 1, w, h},
    };
    for (const QRect& place : places) {
        if (!Free(place, area, taken)) continue;
        surface.DrawText(place.left(), place.top(), text, font, colour);
        taken.push_back(place);
        return;
    }
}

}  // namespace

LayoutResults ResultsOf(const CalcOutcome& outcome) {
    assert(outcome.status == CalcOutcome::Status::Done);
    const GroupAnalysis& analysis = outcome.analysis;
    LayoutResults results;
    results.type = analysis.type;
    results.forces.reserve(analysis.bolts.size());
    for (const BoltAnalysis& bolt : analysis.bolts) results.forces.push_back(bolt.namedForce(analysis.type));
    if (outcome.check) {
        for (const BoltUtilisation& bolt : outcome.check->bolts) results.utilisations.push_back(bolt.governing());
        results.governingBolt = outcome.check->governingBolt - 1;
        // Red when the bolts fail, as the verdict and the scale's top; when
        // they pass, black as without the check: green would read as low.
        results.governingColour = outcome.check->passes ? kTextColour : kVerdictFails;
    } else {
        results.governingBolt = outcome.governingBolt - 1;
    }
    results.centroid = analysis.centroid;
    if (analysis.type == CalcType::Tension && analysis.kind == BoltKind::Ordinary) {
        // The derivation takes a group under a negative moment upside down.
        results.rotationAxis = analysis.mirrored ? 0.0 - analysis.yMin : analysis.yMin;
    }
    if (outcome.rows.size() > 1) {
        for (const RowOutcome& row : outcome.rows) {
            if (row.row == outcome.governingRow) results.rowName = row.name;
        }
    }
    return results;
}

QRgb ScaleColourOf(const LayoutResults& results, int bolt) {
    assert(bolt >= 0 && static_cast<std::size_t>(bolt) < results.forces.size());
    // The utilisation as the report prints it: bolts the report gives equal
    // utilisations are drawn in equal colours.
    if (!results.utilisations.empty()) {
        return ScaleColour(CeilToFixed3(results.utilisations[static_cast<std::size_t>(bolt)]));
    }
    const auto [lo, hi] = ForceRange(results);
    if (!(hi > lo)) return ScaleColour(0.0);
    return ScaleColour((results.forces[static_cast<std::size_t>(bolt)] - lo) / (hi - lo));
}

void DrawResultsOverlay(DrawingSurface& surface, const LayoutGeometry& geometry, const BoltTable& bolts,
                        const LayoutResults& results, std::vector<QRect> taken) {
    assert(static_cast<int>(results.forces.size()) == bolts.size());
    const QRect area(0, 0, surface.width(), surface.height());
    const QFont font = SmallFont();
    const QFontMetrics metrics(font);

    DrawLegend(surface, results, taken);

    // The notes under the drawing, from the bottom up.
    int noteTop = surface.height() - kPad - metrics.height();
    const auto note = [&](const QString& text, QRgb colour) {
        surface.DrawText(kPad, noteTop, text, font, colour);
        taken.emplace_back(kPad, noteTop, metrics.horizontalAdvance(text), metrics.height());
        noteTop -= metrics.height();
    };
    if (results.rotationAxis) {
        const std::string y = FormatFixed3(*results.rotationAxis);
        const Coord axis = geometry.Y(*results.rotationAxis);
        const Coord row = Coord{surface.height()} - axis;
        if (row >= 0 && row < surface.height()) {
            DrawDashedRow(surface, static_cast<int>(row));
            const QString label = Text(kAxisLabel);
            const int w = metrics.horizontalAdvance(label);
            const QRect place(surface.width() - kPad - w, static_cast<int>(row) - metrics.height() - 1, w,
                              metrics.height());
            if (Free(place, area, taken)) surface.DrawText(place.left(), place.top(), label, font, kAxisColour);
            note(Text(kAxisNote + y + " mm"), kAxisColour);
        } else {
            note(Text(kAxisOffNote + y + kAxisOffNoteTail), kAxisColour);
        }
    }
    note(Text(kCentroidNote), kCentroidColour);
    const QPoint centroid = SurfacePoint(surface, geometry.X(results.centroid.x), geometry.Y(results.centroid.y));
    DrawCross(surface, centroid);

    // Every ring is kept clear, then the forces are written, the governing
    // bolt's first; a force with no room is left to its colour.
    std::vector<QPoint> centres;
    centres.reserve(results.forces.size());
    for (int i = 0; i < bolts.size(); ++i) {
        centres.push_back(SurfacePoint(surface, geometry.X(bolts[i].x), geometry.Y(bolts[i].y)));
        taken.emplace_back(centres.back().x() - kBoltReach, centres.back().y() - kBoltReach, 2 * kBoltReach + 1,
                           2 * kBoltReach + 1);
    }
    taken.emplace_back(centroid.x() - kCrossReach, centroid.y() - kCrossReach, 2 * kCrossReach + 2,
                       2 * kCrossReach + 1);
    const auto write = [&](int i) {
        const bool governing = i == results.governingBolt;
        WriteForce(surface, centres[static_cast<std::size_t>(i)],
                   Text(FormatFixed3(results.forces[static_cast<std::size_t>(i)])), governing,
                   governing ? results.governingColour : kTextColour, area, taken);
    };
    const bool named = results.governingBolt >= 0 && results.governingBolt < bolts.size();
    if (named) write(results.governingBolt);
    if (!geometry.scaled()) {
        // Every bolt on one point: the one mark carries the named force.
        if (!named) write(0);
        return;
    }
    for (int i = 0; i < bolts.size(); ++i) {
        if (i != results.governingBolt) write(i);
    }
}

}  // namespace vemo
