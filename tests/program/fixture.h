// A fresh player for each test (the world of player_world.h) and a test main window with the
// controls the player addresses (standard or mini layout).
#pragma once

#include <string>
#include <vector>

#include "player_world.h"
#include "win/windows.h"

namespace test {

constexpr std::uint32_t Frames(int minutes, int seconds, int frames = 0) {
  return static_cast<std::uint32_t>((minutes * 60 + seconds) * 75 + frames);
}

class PlayerTest : public PlayerWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test main window: the standard layout (buttons 200-205, seek bar 104, digits 107-116,
  // total line 102, title line 1031, the "KOVAMENU" menu bar) or the mini one (the controls
  // CreateMiniControls makes and a system menu holding 605 and 101). Sets miniMode and the
  // window handle of PlayerState.
  HWND MakeStandardWindow();
  HWND MakeMiniWindow();

  // Opens the device and inserts a disc of these track lengths in seconds; the first poll reads
  // it.
  void InsertDisc(const std::vector<int>& seconds);
  // One second of virtual time, the completion messages due, then one poll.
  void Tick(std::uint32_t ms = 1000);
  void Advance(std::uint32_t ms);

  std::string Text(int id) const;
  bool Enabled(int id) const;

  HWND window_ = 0;
};

// The window procedure of the test main window: the messages the shell will route to the player.
LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace test
