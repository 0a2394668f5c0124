// BitBlt between any two contexts.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/painter.h"
#include "gdi/stroke.h"

namespace {

enum class Op { Copy, And, Or, Xor };

bool SourceOp(DWORD rop, Op* op) {
  switch (rop) {
    case SRCCOPY:
      *op = Op::Copy;
      return true;
    case SRCAND:
      *op = Op::And;
      return true;
    case SRCPAINT:
      *op = Op::Or;
      return true;
    case SRCINVERT:
      *op = Op::Xor;
      return true;
    default:
      return false;
  }
}

// How source pixels change on their way between a monochrome and a colour surface: white
// source pixels take the destination's background colour and black ones its text colour; the
// other way, pixels of the source's background colour become white and all others black.
struct Convert {
  enum { None, FromMono, ToMono } kind = None;
  std::uint32_t white = 0xFFFFFF;
  std::uint32_t black = 0;
  std::uint32_t key = 0;

  std::uint32_t operator()(std::uint32_t s) const {
    switch (kind) {
      case FromMono:
        return s != 0 ? white : black;
      case ToMono:
        return s == key ? 0xFFFFFFu : 0u;
      case None:
        break;
    }
    return s;
  }
};

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  gdi::Painter p(dest);
  if (gdi::Find<gdi::DC>(dest) == nullptr) return FALSE;
  RECT d = p.ToSurface(RECT{x, y, x + std::max(0, width), y + std::max(0, height)});
  Op op = Op::Copy;
  if (!SourceOp(rop, &op)) {
    if (!p.ok()) return TRUE;
    return gdi::PatternBlt(p, d, rop) ? TRUE : FALSE;
  }
  gdi::Painter source(src);
  if (gdi::Find<gdi::DC>(src) == nullptr) return FALSE;
  if (!p.ok() || !source.ok()) return TRUE;

  // Cut the destination to where the source has pixels.
  POINT s0 = source.ToSurface(srcX, srcY);
  const gdi::Surface& ss = source.surface();
  int shiftX = s0.x - d.left;  // source x = destination x + shiftX
  int shiftY = s0.y - d.top;
  d = gdi::Intersection(d, RECT{-shiftX, -shiftY, ss.width - shiftX, ss.height - shiftY});
  if (gdi::Empty(d)) return TRUE;

  Convert convert;
  if (source.mono() && !p.mono()) {
    convert.kind = Convert::FromMono;
    convert.white = p.Pixel(p.dc().state.bkColor);
    convert.black = p.Pixel(p.dc().state.textColor);
  } else if (!source.mono() && p.mono()) {
    convert.kind = Convert::ToMono;
    convert.key = gdi::ToPixel(source.dc().state.bkColor);
  }

  // A blit within one surface reads a copy, so that overlapping areas move cleanly.
  gdi::Surface& ds = p.surface();
  std::vector<std::uint32_t> copy;
  const std::uint32_t* base = ss.pixels.data();
  int pitch = ss.width;
  int baseX = 0;
  int baseY = 0;
  if (&ds == &ss) {
    int w = d.right - d.left;
    copy.resize(static_cast<std::size_t>(w) * (d.bottom - d.top));
    for (int row = d.top; row < d.bottom; ++row) {
      std::memcpy(copy.data() + static_cast<std::size_t>(row - d.top) * w,
                  ss.Row(row + shiftY) + d.left + shiftX, sizeof(std::uint32_t) * w);
    }
    base = copy.data();
    pitch = w;
    baseX = d.left + shiftX;
    baseY = d.top + shiftY;
  }

  std::vector<RECT> clips = p.clips();
  for (const RECT& c : clips) {
    RECT i = gdi::Intersection(d, c);
    if (gdi::Empty(i)) continue;
    for (int row = i.top; row < i.bottom; ++row) {
      const std::uint32_t* in =
          base + static_cast<std::size_t>(row + shiftY - baseY) * pitch + (i.left + shiftX - baseX);
      std::uint32_t* out = ds.Row(row) + i.left;
      int n = i.right - i.left;
      if (op == Op::Copy && convert.kind == Convert::None) {
        std::memcpy(out, in, sizeof(std::uint32_t) * n);
        continue;
      }
      for (int k = 0; k < n; ++k) {
        std::uint32_t v = convert(in[k]);
        switch (op) {
          case Op::Copy:
            out[k] = v;
            break;
          case Op::And:
            out[k] &= v;
            break;
          case Op::Or:
            out[k] |= v;
            break;
          case Op::Xor:
            out[k] ^= v;
            break;
        }
      }
    }
    p.Touch(i);
  }
  return TRUE;
}
