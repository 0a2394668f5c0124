// Clip regions: sets of non-overlapping rectangles.
#pragma once

#include <vector>

#include "win/windef.h"

namespace gdi {

struct Region {
  std::vector<RECT> rects;  // disjoint, none empty

  static Region Of(const RECT& r);
  bool IsEmpty() const { return rects.empty(); }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  void Intersect(const RECT& r);
  void Subtract(const RECT& r);
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;
};

// The intersection of a and b, empty (all zero) when they do not overlap.
RECT Intersection(const RECT& a, const RECT& b);
// The smallest rectangle holding a and b; an empty one adds nothing, and two give all zero.
RECT Union(const RECT& a, const RECT& b);
inline bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace gdi
