// The menu tests on the shared headless host (desktop.h), an owner window class that records
// what menus send it, and scripted input: each step runs when the platform (usually the menu
// loop) goes idle.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "desktop.h"
#include "idle_script.h"
#include "win/menu.h"
#include "win/windows.h"

namespace test {

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages of the recording class that come from menus: WM_COMMAND, WM_SYSCOMMAND,
// WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT. WM_SYSCOMMAND SC_MOVE is recorded only, so no
// move loop starts.
std::vector<Logged>& Log();
extern const char kOwner[];

class MenuTest : public DesktopTest {
 protected:
  using Step = IdleScript::Step;

  void SetUp() override;
  void TearDown() override;

  // Steps for the next idle turns. When they are used up while a menu still holds the mouse,
  // the test fails and the capture is taken away, which ends the loop.
  void Script(std::vector<Step> steps);

  void Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
  }

  HWND Owner(DWORD style, RECT r, HMENU menu = 0);
  // The commands (WM_COMMAND or WM_SYSCOMMAND) the log holds, in order.
  std::vector<WPARAM> Commands(UINT message) const;
  // The open pop-up menu windows, outermost first.
  static std::vector<HWND> Popups();
  // A pixel of a top-level window's framebuffer (window coordinates), as 0x00RRGGBB.
  static std::uint32_t Pixel(HWND top, int x, int y);

  // The screen point at the middle of pop-up item index (the item rectangles of its layout).
  static POINT ItemCenter(HWND popup, int index);

 private:
  IdleScript script_;
};

}  // namespace test
