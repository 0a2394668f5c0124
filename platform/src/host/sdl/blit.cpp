/*
 * Locks the destination if it needs it, then converts straight into it at scale 1, or widens,
 * converts and duplicates row by row at larger scales.
 */
#include "host/sdl/blit.h"

#include <cstring>
#include <vector>

namespace host {

void CopyScaled(const gdi::Surface& src, const RECT& rect, int k, SDL_Surface* dst) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) != 0) return;
  const Uint32 format = dst->format->format;
  const int bytes = dst->format->BytesPerPixel;
  // With k 2, a rect at left 5, top 3 starts at native column 10, row 6; rows step by pitch, which
  // may include padding.
  auto* origin = static_cast<Uint8*>(dst->pixels) +
                 static_cast<std::size_t>(rect.top) * k * dst->pitch +
                 static_cast<std::size_t>(rect.left) * k * bytes;
  if (k == 1) {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, src.Row(rect.top) + rect.left,
                      src.width * 4, format, origin, dst->pitch);
  } else {
    // One widened source row is converted once and copied to the other k - 1 native rows.
    std::vector<std::uint32_t> wide(static_cast<std::size_t>(width) * k);
    // Sized by the destination's pixel, because the rows duplicated below are already converted.
    const std::size_t rowBytes = wide.size() * bytes;
    for (int y = 0; y < height; ++y) {
      const std::uint32_t* in = src.Row(rect.top + y) + rect.left;
      for (int x = 0; x < width; ++x) {
        // With k 3, source pixel 2 fills entries 6 to 8.
        for (int i = 0; i < k; ++i) wide[static_cast<std::size_t>(x) * k + i] = in[x];
      }
      Uint8* out = origin + static_cast<std::size_t>(y) * k * dst->pitch;
      SDL_ConvertPixels(static_cast<int>(wide.size()), 1, SDL_PIXELFORMAT_RGB888, wide.data(),
                        static_cast<int>(wide.size() * 4), format, out, dst->pitch);
      for (int i = 1; i < k; ++i)
        std::memcpy(out + static_cast<std::size_t>(i) * dst->pitch, out, rowBytes);
    }
  }
  if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
}

}  // namespace host
