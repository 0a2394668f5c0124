// The object table, stock objects, and creating, inspecting and deleting objects.
#include "gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <deque>

#include "font/font.h"

namespace gdi {
namespace {

constexpr int kFirstHandle = 64;
constexpr int kSlots = 0x10000 - kFirstHandle;
// A freed handle is given out again only once this many others have been freed after it, so
// that a stale handle is caught for a while; the table holds at most this many slots beyond the
// objects alive at once, however many are made over a run.
constexpr std::size_t kResting = 1024;

// slots and stock run in parallel, indexed by handle minus kFirstHandle. A slot is either empty
// and listed once in freed, or holds an object counted in live.
struct Table {
  std::vector<std::unique_ptr<Object>> slots;
  std::vector<bool> stock;
  std::deque<int> freed;  // free slots, the longest free first
  int live = 0;
  std::vector<HDC> dcs;  // the live device contexts, for the rules that look at selections
};

Table& TheTable() {
  static Table table;
  return table;
}

// Handle 64 is slot 0; values below 64, such as system colour brushes, come out negative, which
// callers must test for.
int SlotOf(HGDIOBJ h) {
  return static_cast<int>(h) - kFirstHandle;
}

}  // namespace

HGDIOBJ AddObject(Object object, bool stock) {
  Table& t = TheTable();
  if (t.live >= kSlots) return 0;
  int slot = 0;
  // A new slot is added until more than kResting lie free or the table cannot grow. In the second
  // case freed cannot be empty, because live is below kSlots here.
  if (t.freed.size() > kResting || t.slots.size() >= static_cast<std::size_t>(kSlots)) {
    slot = t.freed.front();
    t.freed.pop_front();
  } else {
    slot = static_cast<int>(t.slots.size());
    t.slots.emplace_back();
    t.stock.push_back(false);
  }
  // Each object has its own allocation, so pointers from FindObject stay valid when slots grows,
  // until the object is removed.
  t.slots[slot] = std::make_unique<Object>(std::move(object));
  t.stock[slot] = stock;
  ++t.live;
  auto h = static_cast<HGDIOBJ>(slot + kFirstHandle);
  if (std::holds_alternative<DC>(*t.slots[slot])) t.dcs.push_back(h);
  return h;
}

Object* FindObject(HGDIOBJ h) {
  Table& t = TheTable();
  int slot = SlotOf(h);
  if (slot < 0 || static_cast<std::size_t>(slot) >= t.slots.size()) return nullptr;
  // A freed slot holds null, so a stale handle finds nothing until the slot is given out again;
  // after that it finds the new object.
  return t.slots[slot].get();
}

bool IsStock(HGDIOBJ h) {
  Table& t = TheTable();
  int slot = SlotOf(h);
  return slot >= 0 && static_cast<std::size_t>(slot) < t.stock.size() && t.stock[slot];
}

void RemoveObject(HGDIOBJ h) {
  Table& t = TheTable();
  int slot = SlotOf(h);
  // The empty-slot test makes a second removal do nothing; otherwise the slot would be listed
  // twice in freed and given to two objects.
  if (slot < 0 || static_cast<std::size_t>(slot) >= t.slots.size() || !t.slots[slot]) return;
  // Must come before the reset, which destroys the object whose type is asked here.
  if (std::holds_alternative<DC>(*t.slots[slot])) std::erase(t.dcs, h);
  t.slots[slot].reset();
  t.freed.push_back(slot);
  --t.live;
}

std::vector<HDC> AllDCs() {
  // Returns a copy, so a caller may remove contexts while it walks the list.
  return TheTable().dcs;
}

namespace {

HGDIOBJ AddStock(Object object) {
  return AddObject(std::move(object), true);
}

// The font request of a LOGFONT whose face name is terminated.
font::Request RequestFor(const LOGFONT& log) {
  font::Request r;
  r.face = log.lfFaceName;
  r.height = log.lfHeight;
  r.weight = log.lfWeight;
  r.italic = log.lfItalic != 0;
  // Escapement is in tenths of a degree: only a quarter turn, 900, counts as rotated, and any
  // other angle asks for an unrotated font.
  r.rotated = log.lfEscapement == 900;
  r.pitchAndFamily = log.lfPitchAndFamily;
  return r;
}

HFONT MakeFont(const LOGFONT& log, bool stock = false) {
  FontObject f;
  f.log = log;
  // A caller's name may fill the whole array; it is ended here, before RequestFor reads it as a
  // string.
  f.log.lfFaceName[LF_FACESIZE - 1] = '\0';
  f.font = font::Open(RequestFor(f.log));
  return AddObject(std::move(f), stock);
}

LOGFONT StockLogFont(int height, int weight, BYTE pitchAndFamily, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

LOGFONT SystemLogFont() {
  return StockLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
}

LOGFONT VariableLogFont() {
  return StockLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

HGDIOBJ MakeStock(int index) {
  switch (index) {
    case WHITE_BRUSH:
      return AddStock(Brush{RGB(255, 255, 255), false});
    case LTGRAY_BRUSH:
      return AddStock(Brush{RGB(192, 192, 192), false});
    case GRAY_BRUSH:
      return AddStock(Brush{RGB(128, 128, 128), false});
    case DKGRAY_BRUSH:
      return AddStock(Brush{RGB(64, 64, 64), false});
    case BLACK_BRUSH:
      return AddStock(Brush{RGB(0, 0, 0), false});
    case NULL_BRUSH:
      return AddStock(Brush{0, true});
    case WHITE_PEN:
      return AddStock(Pen{LOGPEN{PS_SOLID, POINT{1, 0}, RGB(255, 255, 255)}});
    case BLACK_PEN:
      return AddStock(Pen{LOGPEN{PS_SOLID, POINT{1, 0}, RGB(0, 0, 0)}});
    case NULL_PEN:
      return AddStock(Pen{LOGPEN{PS_NULL, POINT{1, 0}, 0}});
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
      return MakeFont(SystemLogFont(), true);
    case ANSI_VAR_FONT:
      return MakeFont(VariableLogFont(), true);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT:
      return MakeFont(StockLogFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"), true);
    default:
      return 0;
  }
}

}  // namespace

void StartLoadingStockFonts() {
  // The 8-point face of dialogs is the one the variable-pitch stock font names.
  font::StartLoading({RequestFor(SystemLogFont()), RequestFor(VariableLogFont())});
}

void SettleStockFontFaces() {
  font::SettleRememberedFaces();
}

}  // namespace gdi

HGDIOBJ GetStockObject(int index) {
  static HGDIOBJ stock[SYSTEM_FIXED_FONT + 1] = {};
  if (index < 0 || index > SYSTEM_FIXED_FONT) return 0;
  // Made on first use and kept, so later calls give the same handle; an index MakeStock does not
  // know stays 0 and is tried again.
  if (stock[index] == 0) stock[index] = gdi::MakeStock(index);
  return stock[index];
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN log{static_cast<UINT>(style), POINT{width, 0}, color};
  return CreatePenIndirect(&log);
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  // lopnStyle is unsigned, so a negative style from CreatePen arrives as a huge value and is
  // refused too.
  if (pen == nullptr || pen->lopnStyle > PS_INSIDEFRAME) return 0;
  gdi::Pen p{*pen};
  p.log.lopnWidth.x = std::max(1, pen->lopnWidth.x);
  p.log.lopnWidth.y = 0;
  return gdi::AddObject(p);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return gdi::AddObject(gdi::Brush{color & 0xFFFFFF});
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf{height,    width,   escapement,   orientation,   weight,  italic,         underline,
             strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (face != nullptr) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return gdi::MakeFont(lf);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return 0;
  return gdi::MakeFont(*font);
}

namespace {

// At the limit a bitmap has 16384 * 16384 = 268,435,456 pixels and 65,536 bytes in a row of 32-bit
// pixels, and both fit an int.
constexpr int kMaxBitmapSide = 16384;

bool SizeOk(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide;
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (!SizeOk(width, height) || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    return 0;
  }
  gdi::Bitmap b;
  // The surface holds 32-bit pixels at either depth; bitsPixel only marks the bitmap as
  // monochrome.
  b.bitsPixel = static_cast<int>(bitsPerPixel);
  b.surface.Resize(width, height, 0);
  b.surface.ClearDirty();
  if (bits != nullptr) {
    if (bitsPerPixel == 1) {
      // Rows of bits, most significant first, each row padded to a 16-bit boundary.
      const auto* in = static_cast<const std::uint8_t*>(bits);
      // Width 16 gives 31 / 16 * 2 = 2 bytes, width 17 gives 32 / 16 * 2 = 4.
      int rowBytes = (width + 15) / 16 * 2;
      for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = in + static_cast<std::size_t>(y) * rowBytes;
        std::uint32_t* out = b.surface.Row(y);
        for (int x = 0; x < width; ++x) {
          // For x = 10 this reads byte 1 with mask 0x80 >> 2 = 0x20. A set bit becomes white and a
          // clear one black.
          out[x] = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 0xFFFFFFu : 0u;
        }
      }
    } else {
      const auto* in = static_cast<const std::uint32_t*>(bits);
      // Takes one 32-bit word for each pixel, with no padding between rows, and clears its top
      // byte.
      for (std::size_t i = 0; i < b.surface.pixels.size(); ++i)
        b.surface.pixels[i] = in[i] & 0xFFFFFF;
    }
  }
  return gdi::AddObject(std::move(b));
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  const gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr) return 0;
  // Like the device it is made for: a memory context holding a monochrome bitmap (as a new one
  // does) gives a monochrome bitmap.
  UINT bits = 32;
  if (dc->memory()) {
    const gdi::Bitmap* selected = gdi::Find<gdi::Bitmap>(dc->state.bitmap);
    if (selected != nullptr && selected->bitsPixel == 1) bits = 1;
  }
  return CreateBitmap(width, height, 1, bits, nullptr);
}

int GetObject(HGDIOBJ object, int size, void* buffer) {
  gdi::Object* o = gdi::FindObject(object);
  if (o == nullptr || std::holds_alternative<gdi::DC>(*o)) return 0;
  // Without a buffer this gives the size needed. With one it copies at most size bytes, possibly
  // cutting the structure short, and returns the number copied; a size of 0 or less copies
  // nothing.
  auto put = [&](const auto& value) {
    int n = static_cast<int>(sizeof(value));
    if (buffer == nullptr) return n;
    n = std::min(n, size);
    if (n <= 0) return 0;
    std::memcpy(buffer, &value, static_cast<std::size_t>(n));
    return n;
  };
  if (auto* p = std::get_if<gdi::Pen>(o)) return put(p->log);
  if (auto* b = std::get_if<gdi::Brush>(o)) {
    return put(
        LOGBRUSH{b->null ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID), b->color, 0});
  }
  if (auto* f = std::get_if<gdi::FontObject>(o)) return put(f->log);
  // Only Bitmap is left at this point; a further type added to Object without its own branch above
  // would make std::get throw.
  auto& bm = std::get<gdi::Bitmap>(*o);
  BITMAP info{};
  info.bmWidth = bm.surface.width;
  info.bmHeight = bm.surface.height;
  info.bmBitsPixel = static_cast<BYTE>(bm.bitsPixel);
  info.bmPlanes = 1;
  // The row size in the format CreateBitmap reads, not as stored: width 17 gives 4 for monochrome
  // and 68 for 32 bits.
  info.bmWidthBytes = bm.bitsPixel == 1 ? (bm.surface.width + 15) / 16 * 2 : bm.surface.width * 4;
  return put(info);
}

BOOL DeleteObject(HGDIOBJ object) {
  gdi::Object* o = gdi::FindObject(object);
  if (o == nullptr || std::holds_alternative<gdi::DC>(*o)) return FALSE;
  if (gdi::IsStock(object)) return TRUE;
  // Objects selected into a context, or into a state SaveDC keeps, stay.
  auto holds = [object](const gdi::DCState& s) {
    return s.pen == object || s.brush == object || s.font == object || s.bitmap == object;
  };
  for (HDC h : gdi::AllDCs()) {
    const gdi::DC* dc = gdi::Find<gdi::DC>(h);
    if (holds(dc->state)) return FALSE;
    // Saved states count too: RestoreDC would otherwise bring back the handle of a deleted object.
    for (const gdi::DCState& saved : dc->saved) {
      if (holds(saved)) return FALSE;
    }
  }
  gdi::RemoveObject(object);
  return TRUE;
}
