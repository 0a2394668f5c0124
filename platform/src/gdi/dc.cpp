// Device contexts: making and freeing them, selecting objects, attributes, origins and clipping.
#include <algorithm>
#include <utility>

#include "gdi/objects.h"
#include "gdi/painter.h"
#include "gdi/surface_dc.h"
#include "host/host.h"

namespace gdi {
namespace {

// The state both kinds of context start with; the bitmap is left for CreateCompatibleDC to fill
// in.
DCState DefaultState() {
  DCState s;
  s.pen = GetStockObject(BLACK_PEN);
  s.brush = GetStockObject(WHITE_BRUSH);
  s.font = GetStockObject(SYSTEM_FONT);
  return s;
}

// The surface rectangle of a logical rectangle, normalised.
RECT LogicalToSurface(const DC& dc, int left, int top, int right, int bottom) {
  // Example for x: origin 10, windowOrg 4 and viewportOrg 1 give dx 7, so left 9 and right 2
  // become 9 to 16.
  const DCState& s = dc.state;
  int dx = dc.origin.x - s.windowOrg.x + s.viewportOrg.x;
  int dy = dc.origin.y - s.windowOrg.y + s.viewportOrg.y;
  return RECT{std::min(left, right) + dx, std::min(top, bottom) + dy, std::max(left, right) + dx,
              std::max(top, bottom) + dy};
}

// Makes the implicit "whole target" clip explicit before it is cut.
void MakeClipExplicit(DC& dc) {
  if (dc.state.clipped) return;
  // Without a target the clip becomes an empty rectangle, so nothing is left to draw in.
  Surface* s = TargetOf(dc, nullptr);
  dc.state.clip = Region::Of(RECT{0, 0, s != nullptr ? s->width : 0, s != nullptr ? s->height : 0});
  dc.state.clipped = true;
}

// x goes in the low word and y in the high one, 16 bits each: (-1, 2) packs to 0x0002FFFF.
DWORD PackPoint(POINT p) {
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

// Puts color, cut to its 24 bits, into a colour of the context's state; the colour it replaced, 0
// for no context.
COLORREF ExchangeColor(HDC hdc, COLORREF DCState::*member, COLORREF color) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return 0;
  return std::exchange(dc->state.*member, color & 0xFFFFFF);
}

// Puts origin into an origin of the context's state; the one it replaced, packed, 0 for no
// context.
DWORD ExchangeOrigin(HDC hdc, POINT DCState::*member, POINT origin) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return 0;
  return PackPoint(std::exchange(dc->state.*member, origin));
}

// Cuts the context's clip by a logical rectangle (Region::Intersect or Region::Subtract); the
// clip's complexity, ERROR for no context.
int CutClip(HDC hdc, void (Region::*cut)(const RECT&), int left, int top, int right, int bottom) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return ERROR;
  MakeClipExplicit(*dc);
  (dc->state.clip.*cut)(LogicalToSurface(*dc, left, top, right, bottom));
  return dc->state.clip.Complexity();
}

}  // namespace

// The context keeps the surface's address without owning it, so ForgetSurface must run before the
// surface is destroyed. clip is in surface pixels, not shifted by origin, and is cut to the
// surface's bounds.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const RECT& clip, HWND owner) {
  if (surface == nullptr) return 0;
  DC dc;
  dc.surface = surface;
  dc.owner = owner;
  dc.origin = origin;
  dc.state = DefaultState();
  dc.state.clipped = true;
  dc.state.clip = Region::Of(Intersection(clip, RECT{0, 0, surface->width, surface->height}));
  return AddObject(std::move(dc));
}

// Narrows the clip a surface context already has rather than replacing it. CreateSurfaceDC made
// that clip explicit, so MakeClipExplicit isn't needed; memory contexts are left alone.
void SetSurfaceClip(HDC hdc, const RECT& clip) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr || dc->memory()) return;
  dc->state.clip.Intersect(clip);
}

HWND SurfaceDCOwner(HDC hdc) {
  const DC* dc = Find<DC>(hdc);
  return dc != nullptr ? dc->owner : 0;
}

void ForgetSurface(const Surface* surface) {
  // Null would otherwise match contexts that have no surface.
  if (surface == nullptr) return;
  for (HDC h : AllDCs()) {
    const DC* dc = Find<DC>(h);
    if (dc->surface == surface) RemoveObject(h);
  }
}

}  // namespace gdi

using gdi::DC;
using gdi::Find;

// hdc is only checked, not copied from: 0 is accepted, and the new context starts from
// DefaultState whatever hdc holds.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc != 0 && Find<DC>(hdc) == nullptr) return 0;
  // The context's own monochrome 1 x 1 bitmap, which DeleteObject leaves alone.
  gdi::Bitmap own;
  own.bitsPixel = 1;
  own.surface.Resize(1, 1, 0);
  own.surface.ClearDirty();
  HBITMAP one = gdi::AddObject(std::move(own), true);
  if (one == 0) return 0;
  DC dc;
  dc.state = gdi::DefaultState();
  dc.state.bitmap = one;
  dc.defaultBitmap = one;
  HDC h = gdi::AddObject(std::move(dc));
  // No context refers to the bitmap, and DeleteObject would leave it alone, so it is removed here.
  if (h == 0) gdi::RemoveObject(one);
  return h;
}

BOOL DeleteDC(HDC hdc) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return FALSE;
  // Read before RemoveObject, after which dc must not be used.
  HBITMAP own = dc->defaultBitmap;
  gdi::RemoveObject(hdc);
  if (own != 0) gdi::RemoveObject(own);
  return TRUE;
}

int SaveDC(HDC hdc) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return 0;
  dc->saved.push_back(dc->state);
  // The new depth is the 1-based level that RestoreDC accepts.
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DC* dc = Find<DC>(hdc);
  if (dc == nullptr) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // Negative values count back from the newest: with three saved, -1 gives level 3 and -3 gives
  // level 1; 0 is refused below.
  int level = saved < 0 ? depth + 1 + saved : saved;
  if (level < 1 || level > depth) return FALSE;
  dc->state = dc->saved[static_cast<std::size_t>(level - 1)];
  // The restored level goes too, with those above it: restoring level 2 of 3 leaves one saved
  // state.
  dc->saved.resize(static_cast<std::size_t>(level - 1));
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (Find<DC>(hdc) == nullptr) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      // Agrees with the fixed 96 dpi at which fonts are sized.
      return 96;
    case HORZRES:
    case VERTRES: {
      // Before a host is installed there is no screen to ask, so 640 x 480 stands in.
      RECT screen = host::Installed() ? host::Current().ScreenRect() : RECT{0, 0, 640, 480};
      return index == HORZRES ? screen.right - screen.left : screen.bottom - screen.top;
    }
    case BITSPIXEL:
      return 24;
    case PLANES:
      return 1;
    case NUMCOLORS:
      // The Windows convention for devices with more than 8 bits per pixel.
      return -1;
    default:
      return 0;
  }
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DC* dc = Find<DC>(hdc);
  gdi::Object* o = gdi::FindObject(object);
  if (dc == nullptr || o == nullptr) return 0;
  gdi::DCState& s = dc->state;
  // Returns the handle replaced, which a caller can select again to put the old object back.
  auto swap = [](HGDIOBJ& slot, HGDIOBJ value) {
    HGDIOBJ old = slot;
    slot = value;
    return old;
  };
  if (std::holds_alternative<gdi::Pen>(*o)) return swap(s.pen, object);
  if (std::holds_alternative<gdi::Brush>(*o)) return swap(s.brush, object);
  if (std::holds_alternative<gdi::FontObject>(*o)) return swap(s.font, object);
  if (std::holds_alternative<gdi::Bitmap>(*o)) {
    // Only a memory context draws on a selected bitmap; a surface context stays with the surface
    // it was made for.
    if (!dc->memory()) return 0;
    // A bitmap is selected into one memory context at a time.
    for (HDC other : gdi::AllDCs()) {
      if (other != hdc && Find<DC>(other)->state.bitmap == object) return 0;
    }
    HGDIOBJ old = swap(s.bitmap, object);
    // Another bitmap may differ in size, so the old clip is dropped and the whole bitmap is open;
    // selecting the same bitmap again keeps the clip.
    if (old != object) {
      s.clipped = false;
      s.clip = gdi::Region{};
    }
    return old;
  }
  return 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  return gdi::ExchangeColor(hdc, &gdi::DCState::textColor, color);
}

// The 0 for no context is also black, so the result alone doesn't tell failure.
COLORREF GetTextColor(HDC hdc) {
  const DC* dc = Find<DC>(hdc);
  return dc != nullptr ? dc->state.textColor : 0;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  return gdi::ExchangeColor(hdc, &gdi::DCState::bkColor, color);
}

COLORREF GetBkColor(HDC hdc) {
  const DC* dc = Find<DC>(hdc);
  return dc != nullptr ? dc->state.bkColor : 0;
}

int SetBkMode(HDC hdc, int mode) {
  DC* dc = Find<DC>(hdc);
  // An unknown mode leaves the state as it was and gives 0, which is neither of the two modes.
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->state.bkMode;
  dc->state.bkMode = mode;
  return old;
}

int GetBkMode(HDC hdc) {
  const DC* dc = Find<DC>(hdc);
  return dc != nullptr ? dc->state.bkMode : 0;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  // The same 24-bit cut as in ExchangeColor, so the result equals what SetTextColor would store.
  return Find<DC>(hdc) != nullptr ? (color & 0xFFFFFF) : 0;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
  return gdi::ExchangeOrigin(hdc, &gdi::DCState::windowOrg, POINT{x, y});
}

DWORD GetWindowOrg(HDC hdc) {
  const DC* dc = Find<DC>(hdc);
  return dc != nullptr ? gdi::PackPoint(dc->state.windowOrg) : 0;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
  return gdi::ExchangeOrigin(hdc, &gdi::DCState::viewportOrg, POINT{x, y});
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return gdi::CutClip(hdc, &gdi::Region::Intersect, left, top, right, bottom);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return gdi::CutClip(hdc, &gdi::Region::Subtract, left, top, right, bottom);
}

int GetClipBox(HDC hdc, LPRECT rect) {
  gdi::Painter p(hdc);
  // Cleared first so that the ERROR and NULLREGION returns leave an empty rectangle.
  if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
  if (gdi::Find<DC>(hdc) == nullptr) return ERROR;
  if (!p.ok() || p.clips().empty()) return NULLREGION;
  gdi::Region region;
  // Borrows Region's Bounds and Complexity for the painter's list of clip rectangles.
  region.rects = p.clips();
  RECT b = region.Bounds();
  // The surface position of logical (0, 0); subtracting it turns surface bounds into logical ones:
  // with o.x 10, 12 to 30 becomes 2 to 20.
  POINT o = p.ToSurface(0, 0);
  if (rect != nullptr) *rect = RECT{b.left - o.x, b.top - o.y, b.right - o.x, b.bottom - o.y};
  return region.Complexity();
}
