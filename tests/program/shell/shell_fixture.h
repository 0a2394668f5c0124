// A fresh shell for each test: the player's world of player_world.h with the program's window
// classes registered. Help calls and message boxes are recorded; message boxes are answered with
// OK as soon as they show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "player_world.h"
#include "win/windows.h"

namespace shelltest {

class ShellTest : public test::PlayerWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  bool IniExists() const;
  std::string Setting(const char* key) const;

  // Runs WinMain with commandLine. Each time the program would wait for input, the next step runs;
  // when none is left the main window is closed, as a logout would.
  int RunWinMain(const char* commandLine, std::vector<std::function<void()>> steps,
                 HINSTANCE instance = 1);
  // The main window that exists now, or 0.
  static HWND MainWindow();

  std::vector<std::string> helpCalls_;     // "owner file command data"
  std::vector<std::string> messageBoxes_;  // texts of the boxes shown
};

// Stand-ins for the dialog procedures that the commands open through their instances; they note the
// templates opened with them, in order, and end at once.
extern std::vector<std::string> dialogsOpened;
BOOL ProgramStandIn(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL AboutStandIn(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shelltest
