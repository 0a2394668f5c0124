// The headless host for the menu tests, an owner window class that records what menus send it,
// and scripted input: each step runs when the platform (usually the menu loop) goes idle.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "host/headless/headless_host.h"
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

class MenuTest : public ::testing::Test {
 protected:
  using Step = IdleScript::Step;

  void SetUp() override;
  void TearDown() override;

  host::HeadlessHost& Host();
  // Dispatches every queued message; menu loops started meanwhile run their steps.
  void Pump();
  // Steps for the next idle turns. When they are used up while a menu still holds the mouse,
  // the test fails and the capture is taken away, which ends the loop.
  void Script(std::vector<Step> steps);

  void MouseDown(int x, int y, int button = 1);
  void MouseUp(int x, int y, int button = 1);
  void MouseMove(int x, int y);
  void Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
  }
  void Key(unsigned vk, bool down, unsigned mods = 0);
  void Tap(unsigned vk, unsigned mods = 0) {
    Key(vk, true, mods);
    Key(vk, false, mods);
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
