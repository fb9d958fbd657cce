/*
 * Turns the layout sketch a report carries as SVG into a picture for a text document.
 * AddSketchPicture finds the sketch in the report's bytes and reads it into lines, circles and
 * texts. SketchPicture then paints these on white at kPictureScale, and the image is added under
 * the image element's own src, so the document shows it in that element's place. A report with no
 * sketch, or one that cannot be read, leaves the document unchanged.
 */
#include "results/report_sketch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <string>

namespace vemo::ui {

namespace {

// Pictures are made at three times their size in px, so that print and PDF,
// at 1200 dpi, do not show their pixels at a reader's distance.
constexpr double kPictureScale = 3.0;

// Sketch colours come as 0xRRGGBB; the top byte is forced to ff so every colour is opaque, e.g.
// 0x00ff00 becomes 0xff00ff00, solid green.
QColor ColourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xff000000u | rgb)); }

}  // namespace

QImage SketchPicture(const LayoutSketch& sketch, double scale) {
    // Pixel size is the sketch size times scale, rounded: a 200 x 150 sketch at 3 gives 600 x 450
    // pixels.
    QImage picture(QSize(qRound(sketch.width * scale), qRound(sketch.height * scale)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // After this, every coordinate below stays in sketch units.
    painter.scale(scale, scale);
    for (const SketchLine& l : sketch.lines) {
        painter.setPen(QPen(ColourOf(l.colour), l.width));
        painter.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    // Without a brush the circles are drawn as rings, not filled discs.
    painter.setBrush(Qt::NoBrush);
    for (const SketchCircle& c : sketch.circles) {
        painter.setPen(QPen(ColourOf(c.colour), c.width));
        painter.drawEllipse(QPointF(c.cx, c.cy), c.r, c.r);
    }
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // A font size under 0.5 would round to 0 pixels, so at least 1 is used.
    font.setPixelSize(qMax(1, qRound(sketch.fontSize)));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const SketchText& t : sketch.texts) {
        const QString text = QString::fromStdString(t.text);
        const double width = metrics.horizontalAdvance(text);
        // The anchor moves the text left by none, half or all of its width: a Middle text 40 wide
        // starts 20 left of its point.
        const double shift = t.anchor == SketchAnchor::Start    ? 0.0
                             : t.anchor == SketchAnchor::Middle ? width / 2
                                                                : width;
        // Each text's move and turn are undone by restore, so they never reach the next text.
        painter.save();
        painter.translate(t.x, t.y);
        if (t.vertical) painter.rotate(-90);
        painter.setPen(ColourOf(t.colour));
        painter.drawText(QPointF(-shift, 0), text);
        painter.restore();
    }
    return picture;
}

void AddSketchPicture(QTextDocument& document, std::string_view reportBytes) {
    const std::optional<SketchInReport> found = FindSketch(reportBytes);
    if (!found) return;
    const std::optional<LayoutSketch> sketch = ReadSketchSvg(found->svg);
    if (!sketch) return;
    QImage picture = SketchPicture(*sketch, kPictureScale);
    // With the ratio equal to the scale, the document lays the picture out at sketch size while
    // keeping three times the pixels.
    picture.setDevicePixelRatio(kPictureScale);
    // The document's image is named by the element's src, as written.
    document.addResource(QTextDocument::ImageResource, QUrl(QString::fromStdString(found->source)), picture);
}

}  // namespace vemo::ui
