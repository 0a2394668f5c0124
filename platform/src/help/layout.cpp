/*
 * Measures a topic's text in the viewer's fonts and turns it into boxes placed one below the
 * other. LayOutTopic takes note, title and blocks in that order and lets DrawText measure their
 * wrapped height, but breaks links through WrapText, since each line of a link needs its own box.
 * The items point at the topic's blocks, so the topic must outlive the layout.
 */
#include "help/layout.h"

namespace help {
namespace {

constexpr int kGap = 6;  // between paragraphs

int Width(HDC hdc, std::string_view s) {
  SIZE size{};
  GetTextExtentPoint(hdc, s.data(), static_cast<int>(s.size()), &size);
  return size.cx;
}

// The height DrawText gives the text wrapped at `width`.
int WrappedHeight(HDC hdc, const std::string& text, int width) {
  RECT r{0, 0, width, 0};
  DrawText(hdc, text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  return r.bottom - r.top;
}

}  // namespace

std::vector<std::string> WrapText(HDC hdc, std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  // Takes one word per turn; a run of blanks yields empty words, which are skipped, so it shrinks
  // to a single blank.
  while (!text.empty()) {
    const size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (word.empty()) continue;
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // An empty line accepts its word whatever the width, so no empty line is put out before an
    // overlong word.
    if (!line.empty() && Width(hdc, candidate) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TopicLayout LayOutTopic(HDC hdc, const Fonts& fonts, const Topic& topic, const std::string& note,
                        int width) {
  TopicLayout out;
  int y = 0;
  // Heights of 14 and 28 give boxes 0 to 14 and 20 to 48 and leave y at 54: the gap follows the
  // last item too.
  const auto add = [&](LaidItem item, int height) {
    item.rect = RECT{0, y, width, y + height};
    y += height + kGap;
    out.items.push_back(std::move(item));
  };
  HGDIOBJ old = SelectObject(hdc, fonts.body);
  if (!note.empty()) {
    add(LaidItem{LaidItem::Kind::Note, nullptr, note, {}, {}}, WrappedHeight(hdc, note, width));
  }
  // Text is measured in the selected font, so the title's must be in place here and the body's
  // again before the blocks.
  SelectObject(hdc, fonts.title);
  add(LaidItem{LaidItem::Kind::Title, nullptr, topic.title, {}, {}},
      WrappedHeight(hdc, topic.title, width));
  SelectObject(hdc, fonts.body);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  for (const Block& b : topic.blocks) {
    if (b.kind == Block::Kind::Paragraph) {
      add(LaidItem{LaidItem::Kind::Paragraph, &b, b.text, {}, {}},
          WrappedHeight(hdc, b.text, width));
      continue;
    }
    LaidItem link{LaidItem::Kind::Link, &b, b.text, {}, {}};
    int lineTop = y;
    for (std::string& line : WrapText(hdc, b.text, width)) {
      const int w = Width(hdc, line);
      // The box is as wide as the text, so the blank space to its right does not belong to the
      // link.
      link.lines.emplace_back(std::move(line), RECT{0, lineTop, w, lineTop + tm.tmHeight});
      lineTop += tm.tmHeight;
    }
    add(std::move(link), lineTop - y);
  }
  SelectObject(hdc, old);
  out.height = y;
  return out;
}

}  // namespace help
