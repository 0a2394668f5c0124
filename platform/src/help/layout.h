// Placing a topic's note, title, paragraphs and links one under the other at a given width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/document.h"
#include "win/gdi.h"

namespace help {

struct LaidItem {
  enum class Kind { Note, Title, Paragraph, Link };
  Kind kind = Kind::Paragraph;
  const Block* block = nullptr;  // paragraphs and links
  std::string text;
  RECT rect{};  // in topic coordinates: x from the left margin, y from the top of the text
  std::vector<std::pair<std::string, RECT>> lines;  // links: each wrapped line and its box
};

struct TopicLayout {
  std::vector<LaidItem> items;
  int height = 0;
};

// The fonts the viewer draws with; created by the viewer window, selected by the caller.
struct Fonts {
  HFONT body = 0;
  HFONT title = 0;
};

// Breaks text into lines no wider than `width` at blanks (a word wider than the line stands
// alone on its line).
std::vector<std::string> WrapText(HDC hdc, std::string_view text, int width);

TopicLayout LayOutTopic(HDC hdc, const Fonts& fonts, const Topic& topic, const std::string& note,
                        int width);

}  // namespace help
