// A fresh shell for each test: temporary Windows and system directories, the simulated drive, a
// headless host, the player's state at its initial values, the program's resources as instance 1
// and its window classes registered. Help calls and message boxes are recorded; message boxes are
// answered with OK as soon as they show.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cdaudio/sim_drive.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"

namespace shelltest {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void WriteIni(const std::string& text);
  std::string ReadIni() const;
  bool IniExists() const;
  std::string Setting(const char* key) const;

  // Runs WinMain with commandLine. Each time the program would wait for input, the next step runs;
  // when none is left the main window is closed, as a logout would.
  int RunWinMain(const char* commandLine, std::vector<std::function<void()>> steps,
                 HINSTANCE instance = 1);
  // The main window that exists now, or 0.
  static HWND MainWindow();
  void Pump();
  std::vector<std::string> TakeCommands();

  host::HeadlessHost* host_ = nullptr;
  cdaudio::SimulatedDrive* drive_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path windowsDir_;
  std::vector<std::string> helpCalls_;     // "owner file command data"
  std::vector<std::string> messageBoxes_;  // texts of the boxes shown
};

// Stand-ins for the dialog procedures that the commands open through their instances; they note the
// templates opened with them, in order, and end at once.
extern std::vector<std::string> dialogsOpened;
BOOL ProgramStandIn(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL AboutStandIn(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace shelltest
