// The state of the help window shared by its input handling and its painting.
#pragma once

#include <string>
#include <vector>

#include "help/keywords.h"
#include "help/layout.h"
#include "help/viewer.h"

namespace help {

// Client-area geometry.
constexpr int kButtonRow = 30;  // height of the row of buttons, its bottom line included
constexpr int kMargin = 8;
constexpr int kRowHeight = 16;  // of a line in the search lists

enum class Button { Contents, Search, Back };

struct Page {
  DocumentPtr doc;
  std::string file;
  DWORD context = 0;
};

struct Search {
  bool open = false;
  std::string text;
  std::vector<KeywordEntry> index;
  std::vector<KeywordEntry> matches;
  int keyword = -1;    // selected match
  int firstShown = 0;  // the match in the keyword list's first row
  int topic = 0;       // selected topic of that keyword
  bool topicsFocused = false;
};

struct Viewer {
  HWND hwnd = 0;
  HWND previous = 0;  // the window that was active before the help window last became active
  Fonts fonts;
  Page page;  // what is shown; doc is null when only a message is shown
  std::string message;
  std::string note;
  std::vector<Page> history;
  TopicLayout layout;
  int scroll = 0;
  int focusedLink = -1;  // index among the links of the topic, -1 for none
  Search search;
  HWND keywordBar = 0;  // the keyword list's scroll bar, shown while the list holds more rows
};

Viewer& State();

// Geometry, in client coordinates.
RECT ButtonRect(Button b);
RECT ContentRect(HWND hwnd);
RECT SearchEditRect(HWND hwnd);
RECT KeywordListRect(HWND hwnd);
// How many rows of a list fit in its rectangle.
inline int VisibleRows(const RECT& list) {
  return (list.bottom - list.top) / kRowHeight;
}
RECT TopicListRect(HWND hwnd);
// The client rectangle of a laid-out box of the topic, scrolled.
RECT ToClient(HWND hwnd, const RECT& topicRect);
// The topic shown, or null.
const Topic* ShownTopic();
// The links of the laid-out topic, in order.
std::vector<const LaidItem*> Links();
bool ButtonEnabled(Button b);
// The first row a list of `rows` visible rows shows so that row `selected` is in view.
inline int FirstVisible(int selected, int rows) {
  return selected < rows ? 0 : selected - rows + 1;
}

void Paint(HWND hwnd, HDC hdc);

}  // namespace help
