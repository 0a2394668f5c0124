// One drawing operation's view of a device context: the target surface, the logical-to-surface
// offset, the clip cut to the surface, and primitives that clip and record what they touch.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/objects.h"

namespace gdi {

class Painter {
 public:
  // An invalid handle or a context with nothing to draw into gives a painter that is not ok()
  // and draws nothing.
  explicit Painter(HDC hdc);
  // Adds what was drawn to the surface's dirty area.
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool ok() const { return surface_ != nullptr; }
  DC& dc() { return *dc_; }
  Surface& surface() { return *surface_; }
  bool mono() const { return mono_; }

  POINT ToSurface(int x, int y) const { return POINT{x + offset_.x, y + offset_.y}; }
  RECT ToSurface(const RECT& r) const {
    return RECT{r.left + offset_.x, r.top + offset_.y, r.right + offset_.x, r.bottom + offset_.y};
  }
  // Cuts the clip further (surface coordinates), for the length of this operation.
  void Narrow(const RECT& r);
  // The clip rectangles, cut to the surface.
  const std::vector<RECT>& clips() const { return clips_; }
  bool Visible(int x, int y) const;

  // A colour as a pixel of the target: black or white on a monochrome bitmap.
  std::uint32_t Pixel(COLORREF c) const;

  // Primitives in surface coordinates; they do the clipping.
  void Fill(const RECT& r, std::uint32_t pixel);
  void Xor(const RECT& r, std::uint32_t pixel);
  void Plot(int x, int y, std::uint32_t pixel);
  void XorPlot(int x, int y, std::uint32_t pixel);
  // Draws pixel through a coverage mask (w x h values, 0 to 255) with its top-left at x, y;
  // coverage between 0 and 255 blends over the destination.
  void Mask(int x, int y, int w, int h, const std::uint8_t* coverage, std::uint32_t pixel);
  // Records an area the caller changed directly.
  void Touch(const RECT& r);

 private:
  // Runs op(first, last) on each row's run of pixels of r inside the clip, and records what it
  // covered.
  template <class SpanOp>
  void EachSpan(const RECT& r, SpanOp op);

  DC* dc_ = nullptr;
  Surface* surface_ = nullptr;
  bool mono_ = false;
  POINT offset_{0, 0};
  std::vector<RECT> clips_;
  RECT touched_{0, 0, 0, 0};
};

// The surface a context draws into (the selected bitmap's for memory contexts), nullptr when
// none; mono tells whether it is a monochrome bitmap.
Surface* TargetOf(DC& dc, bool* mono);

}  // namespace gdi
