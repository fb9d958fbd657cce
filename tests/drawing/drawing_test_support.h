#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>

#include "vemo/bolt_table.h"

namespace vemo::test {

inline constexpr QRgb kGreen = qRgb(0, 255, 0);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);

// The pixel under drawing point (x, y): origin bottom-left, y upward.
QRgb DrawingPixel(const QImage& image, int x, int y);

BoltTable GroupOf(const QList<QPointF>& bolts);

// Checks the pixels that fix a mark's place and shape around drawing point
// (x, y): centre, cross ends one past each other, ring edges.
void CheckMarkAt(const QImage& image, int x, int y);

// Checks that `text`, drawn alone with its top-left at (x + 8, H - y), shows
// the same pixels in `image` beside the mark at drawing point (x, y).
void CheckLabelAt(const QImage& image, int x, int y, const QString& text);

}  // namespace vemo::test
