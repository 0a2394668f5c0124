// Dialog fonts and base units: the average width is taken from the extent of the 52 letters as
// the platform measures it, ((width / 26) + 1) / 2.
#include "dialog/units.h"

#include <strings.h>

#include <string>
#include <vector>

#include "win/window.h"

namespace dialog {
namespace {

constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;

struct CachedFont {
  std::string face;
  int points;
  FontUnits units;
};

std::vector<CachedFont>& Cache() {
  static std::vector<CachedFont> cache;
  return cache;
}

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDivRound(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

FontUnits Measure(HFONT font) {
  FontUnits u{font, 0, 0};
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, font);
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint(dc, kLetters, 52, &extent);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  u.baseX = ((extent.cx / 26) + 1) / 2;
  u.baseY = tm.tmHeight;
  if (u.baseX <= 0) u.baseX = 1;
  if (u.baseY <= 0) u.baseY = 1;
  return u;
}

}  // namespace

FontUnits TemplateFont(const resource::Dialog& tmpl) {
  if ((tmpl.style & DS_SETFONT) == 0 || tmpl.pointSize == 0) return SystemFontUnits();
  const char* face = tmpl.faceName != nullptr ? tmpl.faceName : "";
  for (const CachedFont& c : Cache()) {
    if (c.points == tmpl.pointSize && strcasecmp(c.face.c_str(), face) == 0) return c.units;
  }
  int height = -MulDivRound(tmpl.pointSize, kLogicalDpi, kPointsPerInch);
  HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
  if (font == 0) return SystemFontUnits();
  FontUnits units = Measure(font);
  Cache().push_back(CachedFont{face, tmpl.pointSize, units});
  return units;
}

FontUnits SystemFontUnits() {
  static FontUnits units = Measure(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return units;
}

int UnitsToPixelsX(int units, int baseX) {
  return MulDivRound(units, baseX, 4);
}

int UnitsToPixelsY(int units, int baseY) {
  return MulDivRound(units, baseY, 8);
}

}  // namespace dialog
