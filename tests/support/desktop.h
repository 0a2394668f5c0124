// The headless host that the tests of one executable share, the chores around each test on it,
// and a fixture that does them: the screen at 640 by 480 at the start; at the end every top-level
// window destroyed, the capture released and whatever is still queued dropped, so that nothing a
// test leaves behind reaches the next one.
#pragma once

#include <gtest/gtest.h>

#include "host/headless/headless_host.h"
#include "win/windows.h"

namespace test {

// The shared host, installed at the first call.
host::HeadlessHost& TestHost();
// Translates and dispatches every queued message (timers included when due); returns how many.
int DispatchAll();
// Drops every queued message, a pending quit included.
void DropQueued();
// Destroys every top-level window, releases the capture and drops every queued message.
void ClearDesktop();
// Registers a window class for a test's windows, unless one of that name is registered already:
// its procedure, its background (a COLOR_* index) and its class style. False when it cannot be.
bool RegisterTestClass(const char* name, WNDPROCPTR proc, int background, UINT style = 0);

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static host::HeadlessHost& Host() { return TestHost(); }
  static int Pump() { return DispatchAll(); }

  // Input queued at the host, taken by the next pump or loop.
  static void MouseDown(int x, int y, int button = 1) { Host().MouseDown(x, y, button); }
  static void MouseUp(int x, int y, int button = 1) { Host().MouseUp(x, y, button); }
  static void MouseMove(int x, int y) { Host().MouseMove(x, y); }
  static void Key(unsigned vk, bool down, unsigned mods = 0);
  static void Tap(unsigned vk, unsigned mods = 0) {
    Key(vk, true, mods);
    Key(vk, false, mods);
  }
};

}  // namespace test
