#include "drawing/drawing_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace vemo {

DrawingSurface::DrawingSurface(QSize size) : image_(size, QImage::Format_RGB32) { image_.fill(Qt::white); }

int DrawingSurface::width() const { return image_.width(); }

int DrawingSurface::height() const { return image_.height(); }

QSize DrawingSurface::size() const { return image_.size(); }

void DrawingSurface::Fill(QColor colour) { image_.fill(colour); }

void DrawingSurface::SetPixel(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    // A painter call per pixel would be far too slow for a layout of rings.
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = colour | 0xff000000u;
}

void DrawingSurface::DrawText(int x, int y, const QString& text) {
    if (image_.isNull() || text.isEmpty()) return;
    QPainter painter(&image_);
    Write(painter, x, y, text);
}

void DrawingSurface::DrawText(int x, int y, const QString& text, const QFont& font, QRgb colour) {
    if (image_.isNull() || text.isEmpty()) return;
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    Write(painter, x, y, text);
}

void DrawingSurface::Write(QPainter& painter, int x, int y, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    // Text far off the image is skipped before the painter sees coordinates
    // beyond what its fixed-point arithmetic can hold.
    const QRect ink = metrics.boundingRect(text);
    const std::int64_t baseline = std::int64_t{y} + metrics.ascent();
    const std::int64_t left = std::int64_t{x} + ink.left();
    const std::int64_t right = std::int64_t{x} + ink.right();
    const std::int64_t top = baseline + ink.top();
    const std::int64_t bottom = baseline + ink.bottom();
    if (right < 0 || bottom < 0 || left >= image_.width() || top >= image_.height()) return;
    painter.drawText(QPoint(x, static_cast<int>(baseline)), text);
}

const QImage& DrawingSurface::image() const { return image_; }

}  // namespace vemo
