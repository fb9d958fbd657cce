#include "line_art.h"

#include <QPolygon>
#include <QtMath>

namespace vemo::res {

namespace {

void DrawHead(QPainter& painter, QPointF head, double angle) {
    constexpr double kLength = 6.0;
    constexpr double kSpread = 0.45;
    const QPointF left = head - QPointF(kLength * qCos(angle - kSpread), kLength * qSin(angle - kSpread));
    const QPointF right = head - QPointF(kLength * qCos(angle + kSpread), kLength * qSin(angle + kSpread));
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF({head, left, right}));
    painter.setBrush(Qt::NoBrush);
}

}  // namespace

void DrawLoadArrow(QPainter& painter, QPoint tail, QPoint head, const QString& label, QPoint labelAt) {
    painter.setPen(kLoadColour);
    painter.drawLine(tail, head);
    DrawHead(painter, head, qAtan2(head.y() - tail.y(), head.x() - tail.x()));
    painter.drawText(labelAt, label);
}

void DrawMomentArrow(QPainter& painter, QPoint centre, int radius, int startDegrees, int spanDegrees,
                     const QString& label, QPoint labelAt) {
    painter.setPen(kLoadColour);
    const QRect box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(box, startDegrees * 16, spanDegrees * 16);
    // Screen y grows downward, so a counter-clockwise angle a lies at -a.
    const double end = qDegreesToRadians(double(startDegrees + spanDegrees));
    const QPointF head(centre.x() + radius * qCos(end), centre.y() - radius * qSin(end));
    const double turn = spanDegrees > 0 ? 1.0 : -1.0;
    DrawHead(painter, head, qAtan2(-turn * qCos(end), -turn * qSin(end)));
    painter.drawText(labelAt, label);
}

void DrawBoltEndOn(QPainter& painter, QPoint centre) {
    painter.setPen(kBoltColour);
    painter.drawEllipse(centre, 3, 3);
    painter.drawLine(centre - QPoint(5, 0), centre + QPoint(5, 0));
    painter.drawLine(centre - QPoint(0, 5), centre + QPoint(0, 5));
}

void DrawBoltSideOn(QPainter& painter, int y, int xFrom, int xTo) {
    painter.setPen(kBoltColour);
    painter.drawLine(xFrom, y, xTo, y);
    painter.drawRect(xFrom - 3, y - 3, 3, 6);
    painter.drawRect(xTo, y - 3, 3, 6);
}

void DrawHatching(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setClipRect(area);
    painter.setPen(kLineColour);
    for (int x = area.left() - area.height(); x < area.right(); x += 6) {
        painter.drawLine(x, area.bottom(), x + area.height(), area.top());
    }
    painter.restore();
}

}  // namespace vemo::res
