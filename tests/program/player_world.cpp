/*
 * Gives each test a player in its starting state by resetting the globals, the simulated drive and
 * the MCI log, and undoes this afterwards. Commands the player sends collect in the log until
 * TakeCommands empties it, and messages wait in the queue until Pump dispatches them. The
 * SPINDEX.INI helpers work in the test's own Windows directory.
 */
#include "player_world.h"

#include <fstream>
#include <sstream>

#include "cdaudio/registry.h"
#include "core/play_order.h"
#include "core/player_state.h"
#include "discdb/dialog_flags.h"
#include "display/readout.h"
#include "mci/control.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/mmsystem.h"

namespace test {

void PlayerWorld::SetUp() {
  ASSERT_TRUE(folders_.Create("player"));
  dir_ = folders_.root();
  windowsDir_ = folders_.windowsDir();
  host_ = &TestHost();
  host_->SetScreen(640, 480);
  host_->SetIdleHandler(nullptr);
  drive_ = &cdaudio::InstallSimulatedDrive();
  mci::SetNotifySink(nullptr);
  mci::EnableLog(true);
  // Throws away lines left in the log from before this test.
  mci::TakeLog();

  PlayerState = PlayerStateFields{};
  displayCache = DisplayCache{};
  randomState = 1;
  programDialogOpen = 0;
  titleDialogOpen = 0;
  appInstance = 1;
  LoadString(appInstance, IDS_TRACK_KEY, trackKeyFormat, sizeof trackKeyFormat);
  LoadString(appInstance, IDS_TRACK_MENU, trackMenuFormat, sizeof trackMenuFormat);
}

void PlayerWorld::TearDown() {
  host_->SetIdleHandler(nullptr);
  // Closed while the simulated drive is still installed; the queue is dropped afterwards so that
  // messages caused by closing go too.
  mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
  DropQueued();
  mci::EnableLog(false);
  cdaudio::InstallDriver(nullptr);
  folders_.Remove();
}

void PlayerWorld::Pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

std::vector<std::string> PlayerWorld::TakeCommands(bool withStatus) {
  std::vector<std::string> out;
  std::istringstream lines(mci::TakeLog());
  std::string line;
  while (std::getline(lines, line)) {
    if (!withStatus && line.rfind("MCI_STATUS", 0) == 0) continue;
    out.push_back(line);
  }
  return out;
}

std::string PlayerWorld::Profile(const char* section, const char* key) const {
  char buffer[400] = {};
  GetPrivateProfileString(section, key, "", buffer, sizeof buffer, "SPINDEX.INI");
  return buffer;
}

void PlayerWorld::WriteIni(const std::string& text) {
  // The unnamed stream closes the file at the end of the statement, before the player can read it.
  // Binary mode keeps the line ends as given, so ReadIni can be compared exactly.
  std::ofstream(windowsDir_ / "SPINDEX.INI", std::ios::binary) << text;
}

std::string PlayerWorld::ReadIni() const {
  std::ifstream in(windowsDir_ / "SPINDEX.INI", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test
