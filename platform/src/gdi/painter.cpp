/*
 * Writes pixels, spans and coverage masks to the surface of one device context, inside its clip.
 * The constructor finds the target and works out the offset to surface coordinates and the clip
 * rectangles, cut to the surface. The drawing methods write within those rectangles and gather
 * what they changed in touched_, which the destructor reports to the surface as one dirty
 * rectangle. Origins and clip are read once, so later changes to the context do not reach a
 * painter that already exists.
 */
#include "gdi/painter.h"

#include <algorithm>

namespace gdi {

Surface* TargetOf(DC& dc, bool* mono) {
  if (mono != nullptr) *mono = false;
  if (!dc.memory()) return dc.surface;
  Bitmap* b = Find<Bitmap>(dc.state.bitmap);
  if (b == nullptr) return nullptr;
  if (mono != nullptr) *mono = b->bitsPixel == 1;
  return &b->surface;
}

Painter::Painter(HDC hdc) {
  dc_ = Find<DC>(hdc);
  if (dc_ == nullptr) return;
  Surface* s = TargetOf(*dc_, &mono_);
  if (s == nullptr) return;
  const DCState& st = dc_->state;
  // With an origin of 100, a window origin of 10 and a viewport origin of 5 the offset is 95, so
  // logical 20 lands on 115.
  offset_ = POINT{dc_->origin.x - st.windowOrg.x + st.viewportOrg.x,
                  dc_->origin.y - st.windowOrg.y + st.viewportOrg.y};
  RECT whole{0, 0, s->width, s->height};
  if (st.clipped) {
    for (const RECT& r : st.clip.rects) {
      RECT c = Intersection(r, whole);
      if (!Empty(c)) clips_.push_back(c);
    }
  } else if (!Empty(whole)) {
    clips_.push_back(whole);
  }
  surface_ = s;
}

Painter::~Painter() {
  if (surface_ != nullptr && !Empty(touched_)) surface_->MarkDirty(touched_);
}

void Painter::Narrow(const RECT& r) {
  std::vector<RECT> kept;
  for (const RECT& c : clips_) {
    RECT i = Intersection(c, r);
    if (!Empty(i)) kept.push_back(i);
  }
  clips_ = std::move(kept);
}

bool Painter::Visible(int x, int y) const {
  for (const RECT& c : clips_) {
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) return true;
  }
  return false;
}

std::uint32_t Painter::Pixel(COLORREF c) const {
  if (!mono_) return ToPixel(c);
  // The weights add up to 100, so luma stays within 0 to 255: pure green gives 150 and turns
  // white, pure red gives 76 and turns black.
  int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
  return luma >= 128 ? 0xFFFFFFu : 0u;
}

void Painter::Touch(const RECT& r) {
  touched_ = Union(touched_, r);
}

template <class SpanOp>
void Painter::EachSpan(const RECT& r, SpanOp op) {
  if (surface_ == nullptr) return;
  // The clip rectangles must not overlap: a pixel in two of them would be XORed twice and come out
  // unchanged.
  for (const RECT& c : clips_) {
    RECT i = Intersection(r, c);
    if (Empty(i)) continue;
    for (int y = i.top; y < i.bottom; ++y) {
      std::uint32_t* row = surface_->Row(y);
      op(row + i.left, row + i.right);
    }
    Touch(i);
  }
}

void Painter::Fill(const RECT& r, std::uint32_t pixel) {
  EachSpan(r, [pixel](std::uint32_t* from, std::uint32_t* to) { std::fill(from, to, pixel); });
}

void Painter::Xor(const RECT& r, std::uint32_t pixel) {
  EachSpan(r, [pixel](std::uint32_t* from, std::uint32_t* to) {
    for (std::uint32_t* p = from; p != to; ++p) *p ^= pixel;
  });
}

void Painter::Plot(int x, int y, std::uint32_t pixel) {
  if (surface_ == nullptr || !Visible(x, y)) return;
  surface_->Row(y)[x] = pixel;
  Touch(RECT{x, y, x + 1, y + 1});
}

void Painter::XorPlot(int x, int y, std::uint32_t pixel) {
  if (surface_ == nullptr || !Visible(x, y)) return;
  surface_->Row(y)[x] ^= pixel;
  Touch(RECT{x, y, x + 1, y + 1});
}

namespace {

std::uint32_t BlendPixel(std::uint32_t dst, std::uint32_t src, unsigned a) {
  auto channel = [&](int shift) {
    unsigned d = (dst >> shift) & 0xFF;
    unsigned s = (src >> shift) & 0xFF;
    return ((s * a + d * (255 - a) + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

void Painter::Mask(int x, int y, int w, int h, const std::uint8_t* coverage, std::uint32_t pixel) {
  if (surface_ == nullptr || w <= 0 || h <= 0) return;
  RECT box{x, y, x + w, y + h};
  for (const RECT& c : clips_) {
    RECT i = Intersection(box, c);
    if (Empty(i)) continue;
    bool drew = false;
    for (int py = i.top; py < i.bottom; ++py) {
      std::uint32_t* row = surface_->Row(py);
      // Shifted back by x so that surface columns index it directly: with x = 10 and w = 8, the
      // second row's cov[10] is coverage[8].
      const std::uint8_t* cov = coverage + static_cast<std::size_t>(py - y) * w - x;
      for (int px = i.left; px < i.right; ++px) {
        unsigned a = cov[px];
        if (a == 0) continue;
        drew = true;
        // A monochrome target cannot hold a blend, so coverage from 128 up draws the full pixel
        // and less leaves it alone.
        if (a == 255 || (mono_ && a >= 128)) {
          row[px] = pixel;
        } else if (!mono_) {
          row[px] = BlendPixel(row[px], pixel, a);
        }
      }
    }
    if (drew) Touch(i);
  }
}

}  // namespace gdi
