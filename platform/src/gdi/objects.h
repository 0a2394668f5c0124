// The table of GDI objects: pens, brushes, fonts, bitmaps and device contexts share one range
// of small handles (from 64 up, so that brush values 1 to COLOR_ENDCOLORS + 1 stay free to mean
// system colours).
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "gdi/region.h"
#include "gdi/surface.h"
#include "win/gdi.h"

namespace font {
class Font;
}

namespace gdi {

struct Pen {
  LOGPEN log{};
};

struct Brush {
  COLORREF color = 0;
  bool null = false;
};

struct FontObject {
  LOGFONT log{};
  font::Font* font = nullptr;  // nullptr when no face is installed: text draws nothing
};

struct Bitmap {
  Surface surface;
  int bitsPixel = 32;  // 1 (monochrome: only black and white pixels) or 32
};

// What SaveDC saves and RestoreDC brings back.
struct DCState {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory contexts only
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  POINT pos{0, 0};
  POINT windowOrg{0, 0};
  POINT viewportOrg{0, 0};
  bool clipped = false;  // without a clip, the whole target surface
  Region clip;           // surface coordinates
};

struct DC {
  Surface* surface = nullptr;  // a window's framebuffer; nullptr for memory contexts
  HWND owner = 0;
  POINT origin{0, 0};  // where device (0, 0) lies on the surface
  HBITMAP defaultBitmap = 0;
  DCState state;
  std::vector<DCState> saved;
  bool memory() const { return surface == nullptr; }
};

using Object = std::variant<Pen, Brush, FontObject, Bitmap, DC>;

// Adds an object; 0 when the table is full. The handle of a deleted object comes back only after
// many others have been deleted, and the table's size follows the objects alive, not the objects
// ever made. DeleteObject leaves stock objects alone.
HGDIOBJ AddObject(Object object, bool stock = false);
// The live object of a handle, nullptr for 0, stale or foreign handles.
Object* FindObject(HGDIOBJ h);
template <class T>
T* Find(HGDIOBJ h) {
  Object* o = FindObject(h);
  return o != nullptr ? std::get_if<T>(o) : nullptr;
}
bool IsStock(HGDIOBJ h);
void RemoveObject(HGDIOBJ h);
// Every live device context, for rules that look at what is selected where.
std::vector<HDC> AllDCs();
// Has the stock fonts the first window's text uses (the system font and the 8-point sans serif
// face of dialogs) made ready on the font thread.
void StartLoadingStockFonts();
// Once the first window is on the screen: has the faces fontconfig chose for them remembered, or
// those remembered checked.
void SettleStockFontFaces();

}  // namespace gdi
