// The pure rectangle helpers.

#include "gdi/region.h"
#include "win/gdi.h"

void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (rect != nullptr) *rect = RECT{left, top, right, bottom};
}

void SetRectEmpty(LPRECT rect) {
  if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
}

void CopyRect(LPRECT dest, LPCRECT src) {
  if (dest != nullptr && src != nullptr) *dest = *src;
}

// A null pointer counts as empty, as does a rectangle whose edges meet or cross.
BOOL IsRectEmpty(LPCRECT rect) {
  return rect == nullptr || gdi::Empty(*rect) ? TRUE : FALSE;
}

// Right and bottom are exclusive: {0, 0, 10, 10} holds (9, 9) but not (10, 10).
BOOL PtInRect(LPCRECT rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right &&
                 point.y >= rect->top && point.y < rect->bottom
             ? TRUE
             : FALSE;
}

void OffsetRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
}

// Each side moves, so the width changes by 2 * dx; negative values shrink and may cross the edges,
// which counts as empty.
void InflateRect(LPRECT rect, int dx, int dy) {
  if (rect == nullptr) return;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
}

// The result is computed by value before it is stored, so dest may be a or b. A null source
// empties dest.
BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b) {
  if (dest == nullptr) return FALSE;
  if (a == nullptr || b == nullptr) {
    *dest = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *dest = gdi::Intersection(*a, *b);
  return gdi::Empty(*dest) ? FALSE : TRUE;
}

// A null source counts as an empty rectangle and adds nothing.
BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b) {
  if (dest == nullptr) return FALSE;
  const RECT none{0, 0, 0, 0};
  *dest = gdi::Union(a != nullptr ? *a : none, b != nullptr ? *b : none);
  return gdi::Empty(*dest) ? FALSE : TRUE;
}

// Compares edges, so two empty rectangles with different coordinates differ.
BOOL EqualRect(LPCRECT a, LPCRECT b) {
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top &&
                 a->right == b->right && a->bottom == b->bottom
             ? TRUE
             : FALSE;
}
