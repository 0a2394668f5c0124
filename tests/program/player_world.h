// What every test of the player starts from: fresh Windows and system directories, the headless
// host (installed once per process) at 640 by 480 with no idle handler, the simulated drive, the
// MCI command log on, the player's state at its initial values and the program's resources as
// instance 1 with the track formats loaded. At the end every device is closed, what is still
// queued is dropped and the folders are removed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cdaudio/sim_drive.h"
#include "desktop.h"
#include "player_folders.h"
#include "win/windows.h"

namespace test {

class PlayerWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Pump();
  // The MCI commands sent since the last call, one per line, status queries left out unless
  // asked for.
  std::vector<std::string> TakeCommands(bool withStatus = false);

  // The section's key in SPINDEX.INI as the profile functions read it.
  std::string Profile(const char* section, const char* key) const;
  void WriteIni(const std::string& text);
  std::string ReadIni() const;

  host::HeadlessHost* host_ = nullptr;
  cdaudio::SimulatedDrive* drive_ = nullptr;
  std::filesystem::path dir_;
  std::filesystem::path windowsDir_;

 private:
  PlayerFolders folders_;
};

}  // namespace test
