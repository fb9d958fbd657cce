#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace vemo {

// The raster that the bolt layout is drawn on: surface coordinates, origin at
// the top-left pixel, y growing downward. Pixels outside the image are
// silently skipped.
class DrawingSurface {
public:
    explicit DrawingSurface(QSize size);

    int width() const;
    int height() const;
    QSize size() const;

    void Fill(QColor colour);
    void SetPixel(int x, int y, QRgb colour);
    // Text in the surface's default font and colour, top-left corner at (x, y).
    void DrawText(int x, int y, const QString& text);
    // The same in a font and colour of the caller's.
    void DrawText(int x, int y, const QString& text, const QFont& font, QRgb colour);

    const QImage& image() const;

private:
    void Write(QPainter& painter, int x, int y, const QString& text);

    QImage image_;
};

}  // namespace vemo
