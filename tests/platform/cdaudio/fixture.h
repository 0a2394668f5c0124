// A fresh MCI world for each test: temporary Windows and system directories with the driver file
// installed and no demo disc, a headless host (virtual clock), completion messages caught, every
// device closed at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

struct Notification {
  HWND window;
  WPARAM code;
  LPARAM device;
  bool operator==(const Notification&) const = default;
};

class MciTest : public ::testing::Test {
 protected:
  static constexpr HWND kWindow = 7;

  void SetUp() override;
  void TearDown() override;

  // Opens the CD-audio device by type id; 0 on failure, with the code in error.
  MCIDEVICEID OpenCd(DWORD extraFlags = 0, DWORD* error = nullptr);
  // MCI_STATUS of item; the answer, or the error code in error.
  DWORD Status(MCIDEVICEID id, DWORD item, DWORD track = 0, DWORD* error = nullptr);
  DWORD SetTimeFormat(MCIDEVICEID id, DWORD format);
  DWORD Play(MCIDEVICEID id, DWORD flags, DWORD from, DWORD to);
  DWORD Stop(MCIDEVICEID id) { return mciSendCommand(id, MCI_STOP, MCI_WAIT, 0); }

  // The completion messages caught since the last call.
  std::vector<Notification> TakeNotifications();
  bool HasNotification();
  // Writes a file in the Windows directory.
  void WriteWindowsFile(const std::string& name, const std::string& text);
  std::string ReadWindowsFile(const std::string& name);

  std::filesystem::path dir_;
  std::filesystem::path windowsDir_;
  std::filesystem::path systemDir_;
  host::HeadlessHost* host_ = nullptr;

 private:
  test::PlayerFolders folders_;
  std::mutex mutex_;
  std::vector<Notification> notifications_;
};
