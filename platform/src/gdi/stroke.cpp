/*
 * Turns the selected pen into pixels and resolves brushes to a pixel value. The constructor reads
 * the pen and background settings once, so later changes to the context do not reach an existing
 * Stroke. Line either fills a thin rectangle or walks the path through Dot, which applies the dash
 * pattern and the pen width.
 */
#include "gdi/stroke.h"

#include <algorithm>
#include <cstdlib>

#include "gdi/syscolor.h"
#include "win/window.h"

namespace gdi {
namespace {

// Coordinates are 16-bit on this platform; lines reaching beyond are bad input and not drawn.
constexpr int kCoordinateLimit = 0x10000;
// Wider pens than this draw as this wide (each point of a wide line fills a square).
constexpr int kMaxPenWidth = 100;

// clang-format off
constexpr int kDash[]       = {6, 2};
constexpr int kDot[]        = {2, 2};
constexpr int kDashDot[]    = {6, 2, 2, 2};
constexpr int kDashDotDot[] = {6, 2, 2, 2, 2, 2};
// clang-format on

}  // namespace

Stroke::Stroke(Painter& p) : p_(p) {
  // A pen handle that no longer resolves draws as a solid black pen one pixel wide.
  const Pen* pen = Find<Pen>(p.dc().state.pen);
  LOGPEN log = pen != nullptr ? pen->log : LOGPEN{PS_SOLID, POINT{1, 0}, 0};
  null_ = log.lopnStyle == PS_NULL;
  // Width 0 becomes 1, so the thinnest pen still draws.
  width_ = std::clamp(log.lopnWidth.x, 1, kMaxPenWidth);
  pixel_ = p.Pixel(log.lopnColor);
  gapPixel_ = p.Pixel(p.dc().state.bkColor);
  opaqueGaps_ = p.dc().state.bkMode == OPAQUE;
  if (width_ > 1) return;  // wide pens are always solid
  switch (log.lopnStyle) {
    case PS_DASH:
      pattern_ = kDash;
      patternLength_ = 2;
      break;
    case PS_DOT:
      pattern_ = kDot;
      patternLength_ = 2;
      break;
    case PS_DASHDOT:
      pattern_ = kDashDot;
      patternLength_ = 4;
      break;
    case PS_DASHDOTDOT:
      pattern_ = kDashDotDot;
      patternLength_ = 6;
      break;
    default:
      break;
  }
}

void Stroke::Dot(int x, int y) {
  if (null_) return;
  std::uint32_t pixel = pixel_;
  if (pattern_ != nullptr) {
    int total = 0;
    for (int i = 0; i < patternLength_; ++i) total += pattern_[i];
    // The step counts on across calls, which carries the pattern around corners. With {6, 2}, step
    // 7 gives pos 7; taking off 6 leaves 1 at index 1, a gap.
    int pos = step_++ % total;
    int i = 0;
    while (pos >= pattern_[i]) pos -= pattern_[i++];
    // Odd entries are gaps: skipped in transparent mode, drawn in the background colour in opaque
    // mode.
    if (i % 2 == 1) {
      if (!opaqueGaps_) return;
      pixel = gapPixel_;
    }
  }
  if (width_ == 1) {
    p_.Plot(x, y, pixel);
  } else {
    // The square is centred on the point: width 3 at x = 10 covers 9 to 11, and width 4 covers 8
    // to 11.
    int x0 = x - width_ / 2;
    int y0 = y - width_ / 2;
    p_.Fill(RECT{x0, y0, x0 + width_, y0 + width_}, pixel);
  }
}

void Stroke::Line(POINT a, POINT b) {
  if (null_) return;
  // The min and max keep a and drop b in either direction: x from 2 to 5 fills 2 to 4, and from 5
  // to 2 fills 5 down to 3.
  if (pattern_ == nullptr && width_ == 1 && (a.x == b.x || a.y == b.y)) {
    // Straight solid lines fill a one-pixel rectangle.
    RECT r = a.y == b.y ? RECT{std::min(a.x, b.x + 1), a.y, std::max(a.x + 1, b.x), a.y + 1}
                        : RECT{a.x, std::min(a.y, b.y + 1), a.x + 1, std::max(a.y + 1, b.y)};
    // The rectangle would hold one pixel here, but a line without its end point is empty.
    if (a.x == b.x && a.y == b.y) return;
    p_.Fill(r, pixel_);
    return;
  }
  auto far = [](POINT q) {
    return std::abs(q.x) > kCoordinateLimit || std::abs(q.y) > kCoordinateLimit;
  };
  // Bounds the number of steps in the loop below.
  if (far(a) || far(b)) return;
  // Bresenham, stopping before the end point.
  int dx = std::abs(b.x - a.x);
  int sx = a.x < b.x ? 1 : -1;
  int dy = -std::abs(b.y - a.y);
  int sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x;
  int y = a.y;
  while (x != b.x || y != b.y) {
    Dot(x, y);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

bool BrushPixel(const Painter& p, HBRUSH brush, std::uint32_t* pixel) {
  // Small values are system colours, not handles: brush 6 gives index 5. They must be tested
  // before the object lookup.
  if (brush >= 1 && brush <= COLOR_ENDCOLORS + 1) {
    *pixel = p.Pixel(SystemColor(brush - 1));
    return true;
  }
  const Brush* b = Find<Brush>(brush);
  if (b == nullptr || b->null) return false;
  *pixel = p.Pixel(b->color);
  return true;
}

}  // namespace gdi
