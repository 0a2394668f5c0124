// A fresh player for each test: temporary Windows and system directories, the simulated drive, a
// headless host, PlayerState at its initial values, the program's resources as instance 1, and a
// test main window with the controls the player addresses (standard or mini layout).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cdaudio/sim_drive.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"

namespace test {

constexpr std::uint32_t Frames(int minutes, int seconds, int frames = 0) {
  return static_cast<std::uint32_t>((minutes * 60 + seconds) * 75 + frames);
}

class PlayerTest : public ::testing::Test {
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
  void Pump();

  // The MCI commands sent since the last call, one per line, status queries left out unless
  // asked for.
  std::vector<std::string> TakeCommands(bool withStatus = false);

  std::string Text(int id) const;
  bool Enabled(int id) const;
  // The section's key in SPINDEX.INI as the profile functions read it.
  std::string Profile(const char* section, const char* key) const;
  void WriteIni(const std::string& text);
  std::string ReadIni() const;

  HWND window_ = 0;
  host::HeadlessHost* host_ = nullptr;
  cdaudio::SimulatedDrive* drive_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path windowsDir_;
};

// The window procedure of the test main window: the messages the shell will route to the player.
LRESULT TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace test
