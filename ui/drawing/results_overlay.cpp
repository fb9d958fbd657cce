#include "drawing/results_overlay.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <string_view>

namespace vemo {

namespace {

QFont SmallFont(bool bold) {
    QFont font;
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

void DrawBar(DrawingSurface& surface, const OverlayItem& bar) {
    for (std::size_t i = 0; i < bar.columns.size(); ++i) {
        const QRgb colour = QtColour(bar.columns[i]);
        for (int row = 0; row < bar.height; ++row) surface.SetPixel(bar.x + static_cast<int>(i), bar.y + row, colour);
    }
}

void DrawDashedRow(DrawingSurface& surface, const OverlayItem& dashes) {
    for (int x = 0; x < surface.width(); ++x) {
        if (x % (OverlayItem::kDash + OverlayItem::kGap) < OverlayItem::kDash) {
            surface.SetPixel(x, dashes.y, QtColour(dashes.colour));
        }
    }
}

void DrawCross(DrawingSurface& surface, const OverlayItem& cross) {
    for (int d = -OverlayItem::kCrossReach; d <= OverlayItem::kCrossReach; ++d) {
        for (int w = 0; w <= 1; ++w) {
            surface.SetPixel(cross.x + d + w, cross.y + d, QtColour(cross.colour));
            surface.SetPixel(cross.x + d + w, cross.y - d, QtColour(cross.colour));
        }
    }
}

void DrawLine(DrawingSurface& surface, const OverlayItem& line) {
    for (const auto& [x, y] : LinePixels(line, surface.width(), surface.height())) {
        surface.SetPixel(x, y, QtColour(line.colour));
    }
}

}  // namespace

TextMetrics ResultsTextMetrics() {
    return {
        [](std::string_view text, bool bold) { return QFontMetrics(SmallFont(bold)).horizontalAdvance(Text(text)); },
        QFontMetrics(SmallFont(false)).height(), QFontMetrics(SmallFont(true)).height()};
}

std::vector<OverlayItem> DrawResultsOverlay(DrawingSurface& surface, const LayoutGeometry& geometry,
                                            const BoltTable& bolts, const ResultsView& results,
                                            const std::vector<QRect>& taken) {
    std::vector<PixelRect> written;
    written.reserve(taken.size());
    for (const QRect& rect : taken) written.push_back({rect.x(), rect.y(), rect.width(), rect.height()});
    std::vector<OverlayItem> plan =
        PlanResultsOverlay(results, geometry, bolts, ResultsTextMetrics(), std::move(written));
    for (const OverlayItem& item : plan) {
        switch (item.kind) {
            case OverlayItem::Kind::Text:
                surface.DrawText(item.x, item.y, Text(item.text), SmallFont(item.bold), QtColour(item.colour));
                break;
            case OverlayItem::Kind::Bar:
                DrawBar(surface, item);
                break;
            case OverlayItem::Kind::DashedRow:
                DrawDashedRow(surface, item);
                break;
            case OverlayItem::Kind::Cross:
                DrawCross(surface, item);
                break;
            case OverlayItem::Kind::Line:
                DrawLine(surface, item);
                break;
        }
    }
    return plan;
}

}  // namespace vemo
