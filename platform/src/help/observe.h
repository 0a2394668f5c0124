// Hooks for tests and the scenario runner: every WinHelp call as it is made, and what the help
// window shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win/windef.h"

namespace help {

// Called at the start of every WinHelp call, before anything is shown. `data` is the context
// number of HELP_CONTEXT (and the raw value of other commands, cut to 32 bits); `keyword` is
// the text of HELP_KEY and HELP_PARTIALKEY ("" for a null address), else null.
using Observer = std::function<void(HWND owner, const char* file, UINT command, DWORD data,
                                    const char* keyword)>;
void SetObserver(Observer observer);

struct ViewerSnapshot {
  bool open = false;
  HWND window = 0;
  std::string file;  // the help file name as WinHelp was given it
  std::string caption;
  std::string message;  // the error shown instead of a topic, or ""
  DWORD context = 0;    // the topic shown, 0 when none
  std::string title;    // its title
  std::string note;     // a note above it, such as an unknown context asked for
  bool canGoBack = false;
  std::vector<RECT> links;  // client rectangles of the topic's links, in order; empty rectangles
                            // for those scrolled out of view
  RECT contentsButton{}, searchButton{}, backButton{};
  bool searching = false;
  std::string searchText;
  std::vector<std::string> keywords;  // keywords matching searchText, in order
  int keywordSelected = -1;
  int keywordFirstShown = 0;  // the keyword in the list's first row
  RECT keywordBar{};          // client rectangle of the list's scroll bar, empty while hidden
  std::vector<DWORD> keywordTopics;  // contexts of the selected keyword's topics
};
ViewerSnapshot Inspect();

}  // namespace help
