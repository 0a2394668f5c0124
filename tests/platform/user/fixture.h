// A headless host shared by the window-manager tests, a window class that records the messages
// it gets, and helpers to feed input and run the queue.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "win/windows.h"

namespace test {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the recording class gets, in order.
std::vector<Logged>& Log();
// The messages of the log that are in `interesting`, as (window, message) pairs.
std::vector<std::pair<HWND, UINT>> Filtered(const std::vector<UINT>& interesting);

// "Recorder": CS_DBLCLKS, white background, DefWindowProc for everything after logging.
extern const char kRecorder[];

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  host::HeadlessHost& Host();
  // Dispatches every queued message (timers included when due); returns how many.
  int Pump();
  void MouseDown(int x, int y, int button = 1);
  void MouseUp(int x, int y, int button = 1);
  void MouseMove(int x, int y);
  void Key(unsigned vk, bool down, unsigned mods = 0);
  HWND TopLevel(DWORD style, RECT r, const char* title = "Test");
  HWND Child(HWND parent, int id, RECT r, DWORD extraStyle = 0);
};

}  // namespace test
