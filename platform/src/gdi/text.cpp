// TextOut, ExtTextOut, text measurement and metrics, GrayString.
#include <algorithm>
#include <cstring>

#include "base/utf8.h"
#include "gdi/syscolor.h"
#include "gdi/text_run.h"
#include "win/window.h"

namespace {

// Sums one dx entry per character, not per byte: UTF-8 continuation bytes (10xxxxxx) are skipped,
// so a two-byte character uses one entry. dx must hold as many entries as text has characters.
int WidthWithDx(font::Font& f, std::string_view text, const int* dx) {
  if (dx == nullptr) return gdi::TextWidth(f, text);
  int width = 0;
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) width += dx[n++];
  }
  return width;
}

}  // namespace

// Draws in layers: the opaque rectangle, then the cell background, then the glyphs. The background
// colour fills the cell only in OPAQUE mode, independently of ETO_OPAQUE.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                const int* dx) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || (text == nullptr && count != 0)) return FALSE;
  gdi::Painter p(hdc);
  // A valid context with nothing to draw into counts as success.
  if (!p.ok()) return TRUE;
  std::string_view s = gdi::TextOf(text, static_cast<int>(count));
  std::uint32_t bk = p.Pixel(dc->state.bkColor);
  if (rect != nullptr) {
    RECT r = p.ToSurface(*rect);
    if ((options & ETO_OPAQUE) != 0) p.Fill(r, bk);
    // Narrowing lasts as long as this painter, so it also cuts the cell background and the glyphs
    // drawn below.
    if ((options & ETO_CLIPPED) != 0) p.Narrow(r);
  }
  font::Font* f = gdi::FontOf(*dc);
  if (f == nullptr || s.empty()) return TRUE;
  POINT cell = p.ToSurface(x, y);
  if (dc->state.bkMode == OPAQUE) p.Fill(gdi::CellBox(*f, cell, WidthWithDx(*f, s, dx)), bk);
  // Looked up apart from FontOf, which may fall back to the system font; when the selected font is
  // gone there is no LOGFONT and so no underline or strike-out.
  const gdi::FontObject* fo = gdi::Find<gdi::FontObject>(dc->state.font);
  gdi::DrawRun(p, *f, fo != nullptr ? &fo->log : nullptr, cell, s, p.Pixel(dc->state.textColor),
               dx);
  return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  // Null text succeeds only as an empty string on a valid context.
  if (text == nullptr) return gdi::Find<gdi::DC>(hdc) != nullptr && count == 0;
  // Resolves a count of -1 to the real length before it is passed on as unsigned.
  std::string_view s = gdi::TextOf(text, count);
  return ExtTextOut(hdc, x, y, 0, nullptr, s.data(), static_cast<UINT>(s.size()), nullptr);
}

// The height is that of the font's cell, so empty text still has one; only the width depends on
// the text.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || size == nullptr) return FALSE;
  font::Font* f = gdi::FontOf(*dc);
  if (f == nullptr) {
    *size = SIZE{0, 0};
    return FALSE;
  }
  *size = SIZE{gdi::TextWidth(*f, gdi::TextOf(text, count)),
               f->metrics().ascent + f->metrics().descent};
  return TRUE;
}

// Packs the width into the low word and the height into the high word, so each keeps only 16 bits.
// 0 means failure.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint(hdc, text, count, &size)) return 0;
  return static_cast<DWORD>(MAKELONG(size.cx, size.cy));
}

// Fills a local structure and copies it out at the end, so the caller's one is untouched on
// failure.
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || metrics == nullptr) return FALSE;
  font::Font* f = gdi::FontOf(*dc);
  if (f == nullptr) return FALSE;
  const font::Metrics& m = f->metrics();
  const gdi::FontObject* fo = gdi::Find<gdi::FontObject>(dc->state.font);
  TEXTMETRIC tm{};
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmHeight = m.ascent + m.descent;
  // The part of the cell beyond the em height: ascent 15 and descent 3 with an em of 16 give 2.
  tm.tmInternalLeading = tm.tmHeight - m.emHeight;
  tm.tmExternalLeading = m.externalLeading;
  tm.tmAveCharWidth = m.aveCharWidth;
  tm.tmMaxCharWidth = m.maxCharWidth;
  tm.tmWeight = m.weight;
  // The style flags come from the font as requested, the measurements from the face in use;
  // without a font object they stay zero.
  if (fo != nullptr) {
    tm.tmItalic = fo->log.lfItalic != 0;
    tm.tmUnderlined = fo->log.lfUnderline != 0;
    tm.tmStruckOut = fo->log.lfStrikeOut != 0;
    tm.tmCharSet = fo->log.lfCharSet;
  }
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  BYTE family = FF_SWISS;
  if (m.family == font::Family::Serif) family = FF_ROMAN;
  if (m.family == font::Family::Mono) family = FF_MODERN;
  // TMPF_FIXED_PITCH set means a variable-pitch font.
  tm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_VECTOR | TMPF_TRUETYPE |
                                          (m.fixedPitch ? 0 : TMPF_FIXED_PITCH));
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  *metrics = tm;
  return TRUE;
}

int GetTextFace(HDC hdc, int size, LPSTR face) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || face == nullptr || size <= 0) return 0;
  const gdi::FontObject* fo = gdi::Find<gdi::FontObject>(dc->state.font);
  font::Font* f = gdi::FontOf(*dc);
  std::string name = fo != nullptr ? fo->log.lfFaceName : "";
  // A font created without a face name reports the family of the face in use.
  if (name.empty() && f != nullptr) name = f->metrics().familyName;
  return utf8::CopyOut(name, face, size);
}

// The brush and the callback are ignored, and text is always taken as a pointer to a string.
BOOL GrayString(HDC hdc, HBRUSH, void*, LPARAM text, int count, int x, int y, int width,
                int height) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || text == 0) return FALSE;
  gdi::Painter p(hdc);
  if (!p.ok()) return TRUE;
  font::Font* f = gdi::FontOf(*dc);
  if (f == nullptr) return FALSE;
  // Count 0 means up to the terminating NUL here, which TextOf expects as -1.
  std::string_view s = gdi::TextOf(reinterpret_cast<LPCSTR>(text), count == 0 ? -1 : count);
  // Drawn transparently in the system's grey text colour, whatever the brush.
  std::uint32_t pixel = p.Pixel(gdi::SystemColor(COLOR_GRAYTEXT));
  POINT cell = p.ToSurface(x, y);
  // The box clips only when both sizes are positive; otherwise the text is drawn uncut.
  if (width > 0 && height > 0) p.Narrow(RECT{cell.x, cell.y, cell.x + width, cell.y + height});
  gdi::DrawRun(p, *f, nullptr, cell, s, pixel, nullptr);
  return TRUE;
}
