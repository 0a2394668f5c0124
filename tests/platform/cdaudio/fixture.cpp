#include "fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "cdaudio/audio_output.h"
#include "cdaudio/registry.h"
#include "mci/control.h"

void MciTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cdaudio-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  windowsDir_ = dir_ / "config" / "spindex";
  systemDir_ = dir_ / "system";
  std::filesystem::create_directories(windowsDir_);
  std::filesystem::create_directories(systemDir_);
  std::ofstream(systemDir_ / "mcicda.drv") << "driver\n";
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  setenv("SPINDEX_SYSTEM_DIR", systemDir_.c_str(), 1);
  // No demo disc unless a test names one.
  setenv("SPINDEX_DEMO_DISC", (dir_ / "no-demo.cue").c_str(), 1);
  unsetenv("SPINDEX_AUDIO_WAV");
  host_ = &host::InstallHeadless();
  mci::SetNotifySink([this](HWND window, WPARAM code, LPARAM device) {
    std::lock_guard lock(mutex_);
    notifications_.push_back(Notification{window, code, device});
  });
}

void MciTest::TearDown() {
  mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
  mci::SetNotifySink(nullptr);
  mci::EnableLog(false);
  cdaudio::InstallDriver(nullptr);
  cdaudio::SetAudioOutputFactory(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

MCIDEVICEID MciTest::OpenCd(DWORD extraFlags, DWORD* error) {
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  DWORD code = mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | extraFlags,
                              reinterpret_cast<DWORD_PTR>(&open));
  if (error != nullptr) *error = code;
  return code == 0 ? open.wDeviceID : 0;
}

DWORD MciTest::Status(MCIDEVICEID id, DWORD item, DWORD track, DWORD* error) {
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  status.dwTrack = track;
  DWORD flags = MCI_WAIT | MCI_STATUS_ITEM | (track != 0 ? MCI_TRACK : 0);
  DWORD code = mciSendCommand(id, MCI_STATUS, flags, reinterpret_cast<DWORD_PTR>(&status));
  if (error != nullptr) *error = code;
  return status.dwReturn;
}

DWORD MciTest::SetTimeFormat(MCIDEVICEID id, DWORD format) {
  MCI_SET_PARMS set{};
  set.dwTimeFormat = format;
  return mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
}

DWORD MciTest::Play(MCIDEVICEID id, DWORD flags, DWORD from, DWORD to) {
  MCI_PLAY_PARMS play{};
  play.dwCallback = kWindow;
  play.dwFrom = from;
  play.dwTo = to;
  return mciSendCommand(id, MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&play));
}

std::vector<Notification> MciTest::TakeNotifications() {
  std::lock_guard lock(mutex_);
  std::vector<Notification> out;
  out.swap(notifications_);
  return out;
}

bool MciTest::HasNotification() {
  std::lock_guard lock(mutex_);
  return !notifications_.empty();
}

void MciTest::WriteWindowsFile(const std::string& name, const std::string& text) {
  std::ofstream(windowsDir_ / name, std::ios::binary) << text;
}

std::string MciTest::ReadWindowsFile(const std::string& name) {
  std::ifstream in(windowsDir_ / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
