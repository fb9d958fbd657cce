#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures and icon, drawn by the program itself and looked up
// by their resource ids.

namespace vemo::res {

inline constexpr int kIconApplication = 128;
inline constexpr int kBitmapShear = 129;    // first calculation type
inline constexpr int kBitmapTension = 130;  // second calculation type

// A null pixmap or icon for an id that names nothing.
QPixmap LoadBitmapResource(int id);
QIcon LoadIconResource(int id);

}  // namespace vemo::res
