// Lines, shapes, pixels and the rectangle painters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/painter.h"
#include "gdi/stroke.h"

namespace {

RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// The closed outline through points (surface coordinates), each corner drawn once.
void Outline(gdi::Stroke& stroke, const std::vector<POINT>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The modulus joins the last point to the first; with four points the last pass runs from
    // point 3 to point 0.
    stroke.Line(points[i], points[(i + 1) % points.size()]);
  }
}

// Fills the inside of a polygon (surface coordinates) by the alternate rule, sampling at pixel
// centres, so that its right and bottom edges stay outside as a rectangle's do.
void FillPolygon(gdi::Painter& p, const std::vector<POINT>& pts, std::uint32_t pixel) {
  int top = pts[0].y;
  int bottom = pts[0].y;
  for (const POINT& q : pts) {
    top = std::min(top, q.y);
    bottom = std::max(bottom, q.y);
  }
  // Only the rows the clip can show.
  gdi::Region clip;
  clip.rects = p.clips();
  RECT bounds = clip.Bounds();
  top = std::max(top, bounds.top);
  bottom = std::min(bottom, bounds.bottom);
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    // Vertices have whole coordinates, so a row centre at y + 0.5 passes between them and never
    // touches one; an edge is either crossed or missed.
    double yc = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      POINT a = pts[i];
      POINT b = pts[(i + 1) % pts.size()];
      // A level edge crosses no row centre, and would divide by zero below.
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (yc < a.y || yc >= b.y) continue;
      // Where the edge meets the row centre: from (0, 0) to (4, 8) at y = 2 this gives 2.5 * 4 / 8
      // = 1.25.
      xs.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    // Sorted, the crossings pair up as entry and exit, and the gap between two pairs is a hole.
    std::sort(xs.begin(), xs.end());
    auto column = [&](double x) {
      // Crossings outside the clip are pulled to one pixel past it, which keeps the rectangles
      // handed to Fill small and leaves the visible part of the span unchanged.
      x = std::clamp(x, bounds.left - 1.0, bounds.right + 1.0);
      // The first column whose centre is not left of x: 1.25 gives 1 (centre 1.5), 1.6 gives 2.
      return static_cast<int>(std::ceil(x - 0.5));
    };
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      int x0 = column(xs[i]);
      int x1 = column(xs[i + 1]);
      if (x1 > x0) p.Fill(RECT{x0, y, x1, y + 1}, pixel);
    }
  }
}

}  // namespace

DWORD MoveTo(HDC hdc, int x, int y) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr) return 0;
  // The position is stored as given and converted only when LineTo draws, so a change of origin in
  // between moves both ends of the line. The result packs the low 16 bits of the old x and y.
  POINT old = dc->state.pos;
  dc->state.pos = POINT{x, y};
  return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr) return FALSE;
  POINT from = dc->state.pos;
  // The position moves before the painter is tried, so it is updated even when there is nothing to
  // draw on.
  dc->state.pos = POINT{x, y};
  gdi::Painter p(hdc);
  if (!p.ok()) return TRUE;
  gdi::Stroke stroke(p);
  stroke.Line(p.ToSurface(from.x, from.y), p.ToSurface(x, y));
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  gdi::Painter p(hdc);
  // A dead handle fails, while a live context that has nothing to paint on succeeds without
  // drawing.
  if (gdi::Find<gdi::DC>(hdc) == nullptr) return FALSE;
  if (!p.ok()) return TRUE;
  RECT r = p.ToSurface(Normalized(left, top, right, bottom));
  gdi::Stroke stroke(p);
  std::uint32_t fill = 0;
  bool filled = gdi::BrushPixel(p, p.dc().state.brush, &fill);
  if (stroke.null()) {
    // Without a pen the fill covers what the outline would have: one pixel less right and below.
    if (filled) p.Fill(RECT{r.left, r.top, r.right - 1, r.bottom - 1}, fill);
    return TRUE;
  }
  // The fill stays inside the outline: {0, 0, 10, 10} fills 1 to 8 both ways and leaves 0 and 9 to
  // the pen.
  if (filled) p.Fill(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, fill);
  if (gdi::Empty(r)) return TRUE;
  int x1 = r.right - 1;
  int y1 = r.bottom - 1;
  if (x1 == r.left || y1 == r.top) {
    // One pixel wide or high: the outline is a line including both ends.
    for (int y = r.top; y <= y1; ++y) {
      for (int x = r.left; x <= x1; ++x) stroke.Dot(x, y);
    }
    return TRUE;
  }
  Outline(stroke, {POINT{r.left, r.top}, POINT{x1, r.top}, POINT{x1, y1}, POINT{r.left, y1}});
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  if (gdi::Find<gdi::DC>(hdc) == nullptr || points == nullptr || count < 2) return FALSE;
  gdi::Painter p(hdc);
  if (!p.ok()) return TRUE;
  std::vector<POINT> pts;
  pts.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) pts.push_back(p.ToSurface(points[i].x, points[i].y));
  std::uint32_t fill = 0;
  if (gdi::BrushPixel(p, p.dc().state.brush, &fill)) FillPolygon(p, pts, fill);
  gdi::Stroke stroke(p);
  Outline(stroke, pts);
  return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  gdi::Painter p(hdc);
  POINT s = p.ToSurface(x, y);
  if (!p.ok() || !p.Visible(s.x, s.y)) return CLR_INVALID;
  std::uint32_t pixel = p.Pixel(color);
  p.Plot(s.x, s.y, pixel);
  // Gives back the colour as stored: on a monochrome target that is black or white, whatever was
  // asked for.
  return gdi::ToColorRef(pixel);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  gdi::Painter p(hdc);
  POINT s = p.ToSurface(x, y);
  // The clip applies to reading too. It also keeps the row access below inside the surface, since
  // the painter cuts its clip to it.
  if (!p.ok() || !p.Visible(s.x, s.y)) return CLR_INVALID;
  return gdi::ToColorRef(p.surface().Row(s.y)[s.x]);
}

namespace gdi {

bool PatternBlt(Painter& p, const RECT& r, DWORD rop) {
  std::uint32_t pixel = 0;
  switch (rop) {
    case PATCOPY:
      if (BrushPixel(p, p.dc().state.brush, &pixel)) p.Fill(r, pixel);
      return true;
    case PATINVERT:
      if (BrushPixel(p, p.dc().state.brush, &pixel)) p.Xor(r, pixel);
      return true;
    case DSTINVERT:
      p.Xor(r, 0xFFFFFF);
      return true;
    case BLACKNESS:
      p.Fill(r, 0);
      return true;
    case WHITENESS:
      p.Fill(r, 0xFFFFFF);
      return true;
    default:
      return false;
  }
}

}  // namespace gdi

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  gdi::Painter p(hdc);
  if (gdi::Find<gdi::DC>(hdc) == nullptr) return FALSE;
  // Negative sizes reach left or up: x = 10 with width = -4 covers columns 6 to 9.
  RECT r = p.ToSurface(Normalized(x, y, x + width, y + height));
  if (!p.ok()) return TRUE;
  return gdi::PatternBlt(p, r, rop) ? TRUE : FALSE;
}

int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
  gdi::Painter p(hdc);
  if (!p.ok() || rect == nullptr) return gdi::Find<gdi::DC>(hdc) != nullptr && rect != nullptr;
  std::uint32_t pixel = 0;
  if (!gdi::BrushPixel(p, brush, &pixel)) return 0;
  p.Fill(p.ToSurface(*rect), pixel);
  return 1;
}

int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
  gdi::Painter p(hdc);
  if (!p.ok() || rect == nullptr) return gdi::Find<gdi::DC>(hdc) != nullptr && rect != nullptr;
  std::uint32_t pixel = 0;
  if (!gdi::BrushPixel(p, brush, &pixel)) return 0;
  RECT r = p.ToSurface(*rect);
  if (gdi::Empty(r)) return 1;
  // The sides leave out the rows painted first: {0, 0, 5, 4} fills rows 0 and 3, then columns 0
  // and 4 in rows 1 and 2.
  p.Fill(RECT{r.left, r.top, r.right, r.top + 1}, pixel);
  p.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  p.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel);
  p.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel);
  return 1;
}

void InvertRect(HDC hdc, LPCRECT rect) {
  gdi::Painter p(hdc);
  if (!p.ok() || rect == nullptr) return;
  p.Xor(p.ToSurface(*rect), 0xFFFFFF);
}

void DrawFocusRect(HDC hdc, LPCRECT rect) {
  gdi::Painter p(hdc);
  if (!p.ok() || rect == nullptr) return;
  RECT r = p.ToSurface(*rect);
  if (gdi::Empty(r)) return;
  // Every other pixel of the inside edges, in step with the top-left corner.
  auto dot = [&](int x, int y) {
    if (((x - r.left) + (y - r.top)) % 2 == 0) p.XorPlot(x, y, 0xFFFFFF);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    // In a rectangle one pixel high both edges are the same row, and a second XOR would erase the
    // first.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  // Starts and ends one row in because the corners were done above, and XORing them twice would
  // undo them.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}
