// What the outside (the scenario runner, tests) can see of message boxes: their window class,
// the identifier of their text, and an observer told of every box shown and closed.
#pragma once

#include <functional>
#include <string>

#include "win/windef.h"

namespace dialog {

// The window class of message boxes; the text is the window text of the static control with
// kMessageBoxTextId, the buttons have the IDOK... identifiers.
extern const char kMessageBoxClass[];
constexpr int kMessageBoxTextId = 0xFFFF;

struct MessageBoxEvent {
  HWND box = 0;
  HWND owner = 0;
  std::string caption;
  std::string text;
  UINT type = 0;
  bool closed = false;  // false when shown (result 0), true when it has closed
  int result = 0;
};
using MessageBoxObserver = std::function<void(const MessageBoxEvent&)>;

// Replaces the observer (an empty one removes it). It is called once the box is laid out,
// before its modal loop runs, and again with the result when it has closed.
void SetMessageBoxObserver(MessageBoxObserver observer);

}  // namespace dialog
