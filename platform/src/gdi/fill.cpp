/*
 * Paints solid rectangles through FillRect: a system colour is passed as its index plus one, which
 * needs no deleting, while FillColor makes and deletes a brush around its call.
 */
#include "gdi/fill.h"

namespace gdi {

HBRUSH SysBrush(int color) {
  return static_cast<HBRUSH>(color + 1);
}

void FillSys(HDC hdc, const RECT& r, int color) {
  FillRect(hdc, &r, SysBrush(color));
}

void FillColor(HDC hdc, const RECT& r, COLORREF c) {
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void HLine(HDC hdc, int x0, int x1, int y, int color) {
  FillSys(hdc, RECT{x0, y, x1, y + 1}, color);
}

void VLine(HDC hdc, int x, int y0, int y1, int color) {
  FillSys(hdc, RECT{x, y0, x + 1, y1}, color);
}

}  // namespace gdi
