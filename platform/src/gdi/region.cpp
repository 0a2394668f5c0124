/*
 * Does rectangle arithmetic and builds clip regions on it. Region operations rewrite the list
 * piece by piece and drop empty results, which keeps the rectangles disjoint and non-empty.
 */
#include "gdi/region.h"

#include <algorithm>

#include "win/gdi.h"

namespace gdi {

RECT Intersection(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{0, 0, 0, 0} : r;
}

RECT Union(const RECT& a, const RECT& b) {
  // Empty inputs are handled first, or the zeros of an empty rectangle would pull the result
  // towards the origin.
  if (Empty(a)) return Empty(b) ? RECT{0, 0, 0, 0} : b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

Region Region::Of(const RECT& r) {
  Region region;
  if (!gdi::Empty(r)) region.rects.push_back(r);
  return region;
}

RECT Region::Bounds() const {
  RECT b{0, 0, 0, 0};
  for (const RECT& r : rects) b = Union(b, r);
  return b;
}

bool Region::Contains(int x, int y) const {
  for (const RECT& r : rects) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

// Cutting only shrinks disjoint rectangles, so they stay disjoint.
void Region::Intersect(const RECT& cut) {
  std::vector<RECT> kept;
  for (const RECT& r : rects) {
    RECT i = Intersection(r, cut);
    if (!gdi::Empty(i)) kept.push_back(i);
  }
  rects = std::move(kept);
}

// Taking {3, 3, 6, 6} from {0, 0, 10, 10} leaves {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and
// {6, 3, 10, 6}. The side pieces span only the cut's rows, so they never overlap the bands.
void Region::Subtract(const RECT& cut) {
  std::vector<RECT> kept;
  for (const RECT& r : rects) {
    RECT i = Intersection(r, cut);
    if (gdi::Empty(i)) {
      kept.push_back(r);
      continue;
    }
    // Up to four pieces: the bands above and below the cut, and the parts left and right of it.
    RECT pieces[4] = {
        {r.left, r.top, r.right, i.top},
        {r.left, i.bottom, r.right, r.bottom},
        {r.left, i.top, i.left, i.bottom},
        {i.right, i.top, r.right, i.bottom},
    };
    for (const RECT& p : pieces) {
      if (!gdi::Empty(p)) kept.push_back(p);
    }
  }
  rects = std::move(kept);
}

// Counts rectangles, not shape: pieces are never merged again.
int Region::Complexity() const {
  if (rects.empty()) return NULLREGION;
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace gdi
