// The window-manager tests on the shared headless host (desktop.h), and a window class that
// records the messages it gets.
#pragma once

#include <string>
#include <vector>

#include "desktop.h"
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

class UserTest : public DesktopTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND TopLevel(DWORD style, RECT r, const char* title = "Test");
  HWND Child(HWND parent, int id, RECT r, DWORD extraStyle = 0);
};

}  // namespace test
