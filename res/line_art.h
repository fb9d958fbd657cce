#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QString>

// The pen work shared by the two type pictures: 16-colour line drawings,
// white on black, bolts in magenta, loads as arrows.

namespace vemo::res {

inline const QColor kLineColour = Qt::white;
inline const QColor kBoltColour = Qt::magenta;
inline const QColor kLoadColour = Qt::yellow;

// A straight load arrow from tail to head, with its letter beside the tail.
void DrawLoadArrow(QPainter& painter, QPoint tail, QPoint head, const QString& label, QPoint labelAt);
// A curved moment arrow: an arc about centre, from startDegrees sweeping
// spanDegrees (counter-clockwise positive), with its head at the end.
void DrawMomentArrow(QPainter& painter, QPoint centre, int radius, int startDegrees, int spanDegrees,
                     const QString& label, QPoint labelAt);
// A bolt seen end-on: a small magenta ring with a cross.
void DrawBoltEndOn(QPainter& painter, QPoint centre);
// A bolt seen from the side: shank through the plies, head and nut.
void DrawBoltSideOn(QPainter& painter, int y, int xFrom, int xTo);
// Diagonal hatching of a rectangle, the sign of a fixed support.
void DrawHatching(QPainter& painter, const QRect& area);

}  // namespace vemo::res
