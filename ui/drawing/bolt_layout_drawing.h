#pragma once

#include "bolt_group_state.h"
#include "drawing_surface.h"

namespace vemo {

// The bolt layout of the main dialog. The Draw* helpers take drawing
// coordinates: origin at the bottom-left, y upward; (x, y) lands on the
// surface point (x, H - y), H the surface height.
void DrawBoltLayout(DrawingSurface& surface, const BoltGroupState& state);
void DrawBoltMark(DrawingSurface& surface, int x, int y, int number);
void DrawDot(DrawingSurface& surface, int x, int y);
void DrawPixelLine(DrawingSurface& surface, int x1, int y1, int x2, int y2);
void DrawRing(DrawingSurface& surface, int x, int y);

}  // namespace vemo
