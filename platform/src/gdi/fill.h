// Solid rectangles and one-pixel lines for the layer's own painting (frames, menus, controls, the
// help viewer), in a system colour or in any colour, through the public drawing functions.
#pragma once

#include "win/gdi.h"

namespace gdi {

// The brush of system colour `color` (a COLOR_* index): it follows the colour and is never
// deleted.
HBRUSH SysBrush(int color);
// Fills r with system colour `color`.
void FillSys(HDC hdc, const RECT& r, int color);
// Fills r with colour c.
void FillColor(HDC hdc, const RECT& r, COLORREF c);
// A line one pixel thick in system colour `color`: across from x0 to x1 at y, or down from y0
// to y1 at x; the end is not drawn.
void HLine(HDC hdc, int x0, int x1, int y, int color);
void VLine(HDC hdc, int x, int y0, int y1, int color);

}  // namespace gdi
