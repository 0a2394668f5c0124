// DrawText: mnemonic prefixes, line breaking, tabs, alignment and measuring.
#include <algorithm>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "gdi/text_run.h"

namespace {

constexpr int kTabChars = 8;  // tab stops every eight average character widths

// The text as drawn: prefixes taken out, and which bytes begin an underlined character.
struct Display {
  std::string text;
  std::vector<bool> underlined;
};

// Copies the text byte by byte and keeps underlined the same length as text: "&File" gives "File"
// with entry 0 set. A lone "&" at the end is dropped and marks nothing.
Display StripPrefixes(std::string_view in, bool prefixes) {
  Display d;
  d.text.reserve(in.size());
  bool underlineNext = false;
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (prefixes && c == '&') {
      if (i + 1 < in.size() && in[i + 1] == '&') {
        ++i;  // "&&" draws one "&"
      } else {
        underlineNext = true;
        continue;
      }
    }
    d.text.push_back(c);
    d.underlined.push_back(underlineNext);
    underlineNext = false;
  }
  return d;
}

struct Line {
  std::size_t begin;
  std::size_t end;
};

class Layout {
 public:
  Layout(font::Font& f, const Display& d, UINT format) : f_(f), d_(d), format_(format) {
    tab_ = f.metrics().aveCharWidth * kTabChars;
  }

  // The width of text[begin, end), tabs expanded when asked for.
  int Width(std::size_t begin, std::size_t end) const {
    int x = 0;
    const char* p = d_.text.data() + begin;
    const char* e = d_.text.data() + end;
    while (p < e) {
      char32_t c = utf8::NextCodePoint(p, e);
      x = Step(x, c);
    }
    return x;
  }

  int Step(int x, char32_t c) const {
    // A tab goes to the next stop strictly beyond x: with stops every 40, 39 goes to 40 and 40 to
    // 80. The tab_ > 0 test keeps a font whose average width is 0 from dividing by zero.
    if (c == U'\t' && (format_ & DT_EXPANDTABS) != 0 && tab_ > 0) return (x / tab_ + 1) * tab_;
    return x + f_.Advance(c);
  }

  std::vector<Line> Lines(int maxWidth) const {
    std::vector<Line> lines;
    const std::string& t = d_.text;
    if ((format_ & DT_SINGLELINE) != 0) {
      lines.push_back(Line{0, t.size()});
      return lines;
    }
    std::size_t pos = 0;
    // The test includes the end so that empty text still gives one empty line.
    while (pos <= t.size()) {
      std::size_t end = t.find_first_of("\r\n", pos);
      if (end == std::string::npos) end = t.size();
      Paragraph(pos, end, maxWidth, lines);
      if (end == t.size()) break;
      // "\r\n" is one break, so "a\r\nb" goes on at byte 3, not 2.
      pos = end + ((t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ? 2 : 1);
      if (pos == t.size()) break;  // a final line break starts no new line
    }
    return lines;
  }

 private:
  void Paragraph(std::size_t begin, std::size_t end, int maxWidth, std::vector<Line>& out) const {
    const std::string& t = d_.text;
    // An empty paragraph must add its line here, because the loop below would add none.
    if ((format_ & DT_WORDBREAK) == 0 || begin == end) {
      out.push_back(Line{begin, end});
      return;
    }
    std::size_t pos = begin;
    while (pos < end) {
      // The end of the last word that fits. While it is still npos the first word is accepted
      // whatever its width, so an overlong word gets a line of its own and pos moves on each time.
      std::size_t taken = std::string::npos;
      std::size_t j = pos;
      while (j < end) {
        std::size_t w = j;
        while (w < end && t[w] == ' ') ++w;
        while (w < end && t[w] != ' ') ++w;
        if (taken != std::string::npos && Width(pos, w) > maxWidth) break;
        taken = w;
        j = w;
      }
      // The spaces where the line breaks are not drawn.
      std::size_t shown = taken;
      while (shown > pos && t[shown - 1] == ' ') --shown;
      // "one two" with room for one word gives [0, 3); then the space is skipped and the next line
      // is [4, 7).
      out.push_back(Line{pos, shown});
      pos = taken;
      while (pos < end && t[pos] == ' ') ++pos;
    }
  }

  font::Font& f_;
  const Display& d_;
  UINT format_;
  int tab_ = 0;
};

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  gdi::DC* dc = gdi::Find<gdi::DC>(hdc);
  if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
  font::Font* f = gdi::FontOf(*dc);
  if (f == nullptr) return 0;
  Display d = StripPrefixes(gdi::TextOf(text, count), (format & DT_NOPREFIX) == 0);
  Layout layout(*f, d, format);
  const font::Metrics& m = f->metrics();
  int lineHeight = m.ascent + m.descent;
  if ((format & DT_EXTERNALLEADING) != 0) lineHeight += m.externalLeading;
  std::vector<Line> lines = layout.Lines(rect->right - rect->left);
  int height = lineHeight * static_cast<int>(lines.size());

  if ((format & DT_CALCRECT) != 0) {
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, layout.Width(l.begin, l.end));
    // Only a single line sets the width; with several, right keeps the caller's value and just the
    // bottom moves.
    if (lines.size() <= 1) rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  // The painter comes after the measuring branch, so DT_CALCRECT works on a context with nothing
  // to paint on.
  gdi::Painter p(hdc);
  if (!p.ok()) return height;
  RECT box = p.ToSurface(*rect);
  if ((format & DT_NOCLIP) == 0) p.Narrow(box);
  int y = box.top;
  if ((format & DT_SINGLELINE) != 0) {
    if ((format & DT_VCENTER) != 0) y = box.top + (box.bottom - box.top - lineHeight) / 2;
    if ((format & DT_BOTTOM) != 0) y = box.bottom - lineHeight;
  }
  std::uint32_t ink = p.Pixel(dc->state.textColor);
  std::uint32_t bk = p.Pixel(dc->state.bkColor);
  const gdi::FontObject* fo = gdi::Find<gdi::FontObject>(dc->state.font);
  for (const Line& l : lines) {
    int width = layout.Width(l.begin, l.end);
    int x = box.left;
    if ((format & DT_CENTER) != 0) x = box.left + (box.right - box.left - width) / 2;
    if ((format & DT_RIGHT) != 0) x = box.right - width;
    POINT cell{x, y};
    if (dc->state.bkMode == OPAQUE) p.Fill(gdi::CellBox(*f, cell, width), bk);
    // Draw the runs between tabs, then the mnemonic underlines.
    std::size_t run = l.begin;
    // Runs to l.end inclusive so that the last run is drawn too; the order of the test below keeps
    // the text from being read at that index.
    for (std::size_t i = l.begin; i <= l.end; ++i) {
      if (i < l.end && d.text[i] != '\t') continue;
      // Measured from the start of the line, so that tabs before the run count. A tab itself is
      // not drawn and only leaves its width.
      int offset = layout.Width(l.begin, run);
      gdi::DrawRun(p, *f, fo != nullptr ? &fo->log : nullptr, POINT{x + offset, y},
                   std::string_view(d.text).substr(run, i - run), ink, nullptr);
      run = i + 1;
    }
    for (std::size_t i = l.begin; i < l.end; ++i) {
      if (!d.underlined[i]) continue;
      const char* c = d.text.data() + i;
      // Moves c past the whole character, so that the underline covers its full width though only
      // its first byte is marked.
      utf8::NextCodePoint(c, d.text.data() + l.end);
      auto next = static_cast<std::size_t>(c - d.text.data());
      int from = layout.Width(l.begin, i);
      gdi::Underline(p, *f, cell, from, layout.Width(l.begin, next) - from, ink);
    }
    y += lineHeight;
  }
  return height;
}
