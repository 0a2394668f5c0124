// What the helper benchmarks share: the demo disc opened as the user's player opens it, so that
// it plays in a playback helper of this run's own, and that helper's pid.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/helper/protocol.h"
#include "cdaudio/helper/socket.h"
#include "host/headless/headless_host.h"
#include "player_folders.h"
#include "win/mmsystem.h"

namespace bench {

// The pid of the helper listening for this run, or 0.
inline pid_t HelperPid() {
  std::string error;
  int fd = -1;
  if (cdaudio::helper::Connect(cdaudio::helper::SocketPath(error), 200, fd) !=
      cdaudio::helper::ConnectResult::Connected) {
    return 0;
  }
  cdaudio::helper::Channel channel(fd);
  std::string answer;
  int version = 0;
  int pid = 0;
  if (!channel.Ask("HELLO " + std::to_string(cdaudio::helper::kVersion), answer, 1000) ||
      std::sscanf(answer.c_str(), "OK %d %d", &version, &pid) != 2) {
    return 0;
  }
  return pid;
}

// Waits up to 5 s for the helper a play has started; 0 when none comes.
inline pid_t WaitForHelper() {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  pid_t pid = 0;
  while ((pid = HelperPid()) == 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return pid;
}

// Opens the demo disc in TMSF with folders of the run's own (a private runtime folder, so a
// helper of its own); 0 when it does not open.
inline MCIDEVICEID OpenDemoInHelper(test::PlayerFolders& folders, const char* name) {
  std::string demo = cdaudio::DemoDiscPath();  // before the folders point elsewhere
  if (!folders.Create(name)) return 0;
  std::filesystem::path run = folders.root() / "run";
  std::filesystem::create_directory(run);
  std::filesystem::permissions(run, std::filesystem::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  std::ofstream(folders.windowsDir() / "system.ini")
      << "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" << demo << "\n";
  host::InstallHeadless();
  MCI_OPEN_PARMS open{};
  open.lpstrDeviceType = MAKEINTRESOURCE(MCI_DEVTYPE_CD_AUDIO);
  if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                     reinterpret_cast<DWORD_PTR>(&open)) != 0) {
    return 0;
  }
  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_TMSF;
  mciSendCommand(open.wDeviceID, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set));
  return open.wDeviceID;
}

}  // namespace bench
