/*
 * Measures and draws single-line UTF-8 runs, either rightwards or, for a rotated font, upwards.
 * Callers pass the top-left of the unturned cell; in a rotated run the text's ascent extends along
 * x and its advance goes towards smaller y. CellBox, Underline and DrawRun have to agree on this
 * mapping, or backgrounds and lines part from the glyphs.
 */
#include "gdi/text_run.h"

#include <cstring>

#include "base/utf8.h"

namespace gdi {

font::Font* FontOf(DC& dc) {
  const FontObject* f = Find<FontObject>(dc.state.font);
  if (f != nullptr && f->font != nullptr) return f->font;
  const FontObject* system = Find<FontObject>(GetStockObject(SYSTEM_FONT));
  return system != nullptr ? system->font : nullptr;
}

std::string_view TextOf(LPCSTR text, int count) {
  if (text == nullptr) return {};
  if (count < 0) return std::string_view(text);
  return std::string_view(text, static_cast<std::size_t>(count));
}

int TextWidth(font::Font& f, std::string_view text) {
  int width = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) width += f.Advance(utf8::NextCodePoint(p, end));
  return width;
}

RECT CellBox(const font::Font& f, POINT cell, int width) {
  int height = f.metrics().ascent + f.metrics().descent;
  // A run 20 wide and 10 high at (50, 100) covers {50, 80, 60, 100}: the cell point becomes the
  // bottom-left corner.
  if (f.rotated()) return RECT{cell.x, cell.y - width, cell.x + height, cell.y};
  return RECT{cell.x, cell.y, cell.x + width, cell.y + height};
}

void Underline(Painter& p, const font::Font& f, POINT cell, int offset, int length,
               std::uint32_t pixel) {
  const font::Metrics& m = f.metrics();
  int from = m.ascent + m.underlineOffset;
  if (f.rotated()) {
    p.Fill(RECT{cell.x + from, cell.y - offset - length, cell.x + from + m.underlineThickness,
                cell.y - offset},
           pixel);
  } else {
    p.Fill(RECT{cell.x + offset, cell.y + from, cell.x + offset + length,
                cell.y + from + m.underlineThickness},
           pixel);
  }
}

void DrawRun(Painter& p, font::Font& f, const LOGFONT* log, POINT cell, std::string_view text,
             std::uint32_t pixel, const int* dx) {
  const font::Metrics& m = f.metrics();
  // The pen runs along the baseline, one ascent away from the cell's edge.
  POINT pen = f.rotated() ? POINT{cell.x + m.ascent, cell.y} : POINT{cell.x, cell.y + m.ascent};
  const char* s = text.data();
  const char* end = s + text.size();
  int travelled = 0;
  for (int i = 0; s < end; ++i) {
    const font::Glyph& g = f.GlyphFor(utf8::NextCodePoint(s, end));
    p.Mask(pen.x + g.left, pen.y - g.top, g.width, g.height, g.coverage.data(), pixel);
    // i counts code points, so dx is indexed by character, not by byte.
    int advance = dx != nullptr ? dx[i] : g.advance;
    // The sum of the advances used, dx included, so that the lines below match the text as spaced.
    travelled += advance;
    if (f.rotated()) {
      pen.y -= advance;
    } else {
      pen.x += advance;
    }
  }
  if (log == nullptr) return;
  if (log->lfUnderline != 0) Underline(p, f, cell, 0, travelled, pixel);
  if (log->lfStrikeOut != 0) {
    // Three tenths of the em above the baseline: ascent 15 and em 20 give row 9.
    int row = m.ascent - m.emHeight * 3 / 10;
    RECT strike =
        f.rotated()
            ? RECT{cell.x + row, cell.y - travelled, cell.x + row + m.underlineThickness, cell.y}
            : RECT{cell.x, cell.y + row, cell.x + travelled, cell.y + row + m.underlineThickness};
    p.Fill(strike, pixel);
  }
}

}  // namespace gdi
