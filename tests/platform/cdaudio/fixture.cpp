/*
 * Puts up the world an MCI test runs in and wraps the mciSendCommand calls the tests repeat. SetUp
 * installs a notification sink that appends to a list; TakeNotifications empties that list and
 * HasNotification looks at it, all under one mutex. The command wrappers fill a zeroed parameter
 * block for each call and return the error code, or the value asked for with the code in an
 * optional out parameter.
 */
#include "fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "cdaudio/output/audio_output.h"
#include "cdaudio/registry.h"
#include "mci/control.h"

void MciTest::SetUp() {
  ASSERT_TRUE(folders_.Create("cdaudio"));
  dir_ = folders_.root();
  windowsDir_ = folders_.windowsDir();
  systemDir_ = folders_.systemDir();
  unsetenv("SPINDEX_AUDIO_WAV");
  host_ = &host::InstallHeadless();
  mci::SetNotifySink([this](HWND window, WPARAM code, LPARAM device) {
    std::lock_guard lock(mutex_);
    notifications_.push_back(Notification{window, code, device});
  });
}

void MciTest::TearDown() {
  // Devices are closed while the sink can still take their last messages. The sink captures this,
  // so it must go before the fixture does.
  mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
  mci::SetNotifySink(nullptr);
  mci::EnableLog(false);
  cdaudio::InstallDriver(nullptr);
  cdaudio::SetAudioOutputFactory(nullptr);
  folders_.Remove();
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
  // The block starts zeroed, so a 0 may be an answer or a failure; pass error to tell them apart.
  return status.dwReturn;
}

DWORD MciTest::SetTimeFormat(MCIDEVICEID id, DWORD format) {
  MCI_SET_PARMS set{};
  set.dwTimeFormat = format;
  return mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
}

DWORD MciTest::Play(MCIDEVICEID id, DWORD flags, DWORD from, DWORD to) {
  MCI_PLAY_PARMS play{};
  // MCI uses the window only with MCI_NOTIFY in flags, and from and to only with MCI_FROM and
  // MCI_TO.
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
