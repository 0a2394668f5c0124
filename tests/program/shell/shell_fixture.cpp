#include "shell_fixture.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "cdaudio/registry.h"
#include "core/play_order.h"
#include "core/player_state.h"
#include "dialog/message_box.h"
#include "discdb/dialog_flags.h"
#include "display/readout.h"
#include "help/observe.h"
#include "mci/control.h"
#include "shell/settings.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace shelltest {
namespace {

host::HeadlessHost* theHost = nullptr;

}  // namespace

void ShellTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shell-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  windowsDir_ = dir_ / "config" / "spindex";
  std::filesystem::create_directories(windowsDir_);
  std::filesystem::create_directories(dir_ / "system");
  std::ofstream(dir_ / "system" / "mcicda.drv") << "driver\n";
  setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  setenv("SPINDEX_SYSTEM_DIR", (dir_ / "system").c_str(), 1);
  setenv("SPINDEX_DEMO_DISC", (dir_ / "no-demo.cue").c_str(), 1);
  if (theHost == nullptr) {
    theHost = &host::InstallHeadless();
    WNDCLASS wc{};
    RegisterWindowClasses(&wc, 1);
  }
  host_ = theHost;
  host_->SetScreen(640, 480);
  host_->SetIdleHandler(nullptr);
  drive_ = &cdaudio::InstallSimulatedDrive();
  mci::SetNotifySink(nullptr);
  mci::EnableLog(true);
  mci::TakeLog();

  PlayerState = PlayerStateFields{};
  displayCache = DisplayCache{};
  randomState = 1;
  programDialogOpen = 0;
  titleDialogOpen = 0;
  standardPos = WindowPosition{};
  miniPos = WindowPosition{};
  loadedSettings = LoadedSettings{};
  creatingWindow = 0;
  cdaDriverMissing = 0;
  hookHandle = nullptr;
  programProcInstance = ProgramStandIn;
  aboutProcInstance = AboutStandIn;
  dialogsOpened.clear();
  helpCalls_.clear();
  messageBoxes_.clear();
  appInstance = 1;
  LoadString(appInstance, 16, trackKeyFormat, sizeof trackKeyFormat);
  LoadString(appInstance, 17, trackMenuFormat, sizeof trackMenuFormat);
  LoadString(appInstance, 19, windowTitle, sizeof windowTitle);

  help::SetObserver(
      [this](HWND owner, const char* file, UINT command, DWORD data, const char* keyword) {
        std::ostringstream line;
        line << (owner != 0 ? "window" : "none") << ' ' << file << ' ' << command << ' '
             << (keyword != nullptr ? std::string("\"") + keyword + "\"" : std::to_string(data));
        helpCalls_.push_back(line.str());
      });
  dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& event) {
    if (event.closed) return;
    messageBoxes_.push_back(event.text);
    PostMessage(event.box, WM_COMMAND, IDOK, 0);
  });
}

void ShellTest::TearDown() {
  for (HWND w : {PlayerState.mainDialog, PlayerState.miniWindow}) {
    if (w != 0 && IsWindow(w)) DestroyWindow(w);
  }
  help::SetObserver(nullptr);
  dialog::SetMessageBoxObserver(nullptr);
  host_->SetIdleHandler(nullptr);
  mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
  Pump();
  mci::EnableLog(false);
  cdaudio::InstallDriver(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void ShellTest::WriteIni(const std::string& text) {
  std::ofstream(windowsDir_ / "SPINDEX.INI", std::ios::binary) << text;
}

std::string ShellTest::ReadIni() const {
  std::ifstream in(windowsDir_ / "SPINDEX.INI", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool ShellTest::IniExists() const {
  return std::filesystem::exists(windowsDir_ / "SPINDEX.INI");
}

std::string ShellTest::Setting(const char* key) const {
  char buffer[400] = {};
  GetPrivateProfileString("Position Information", key, "", buffer, sizeof buffer, "SPINDEX.INI");
  return buffer;
}

HWND ShellTest::MainWindow() {
  return PlayerState.miniWindow != 0 ? PlayerState.miniWindow : PlayerState.mainDialog;
}

int ShellTest::RunWinMain(const char* commandLine, std::vector<std::function<void()>> steps,
                          HINSTANCE instance) {
  std::size_t next = 0;
  int closes = 0;
  host_->SetIdleHandler([&](std::uint32_t) {
    if (next < steps.size()) {
      steps[next++]();
      return true;
    }
    // Nothing left to do: close the main window as a logout does, a few times at most.
    if (closes++ < 3 && MainWindow() != 0) {
      PostMessage(MainWindow(), WM_CLOSE, 0, 0);
      return true;
    }
    ADD_FAILURE() << "the program did not end";
    PostQuitMessage(99);
    return true;
  });
  std::vector<char> line(commandLine, commandLine + std::char_traits<char>::length(commandLine));
  line.push_back('\0');
  // The classes are registered once for the whole run, as by a first copy of the program.
  const int code = WinMain(instance, 1, line.data(), SW_SHOWNORMAL);
  host_->SetIdleHandler(nullptr);
  return code;
}

void ShellTest::Pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

std::vector<std::string> ShellTest::TakeCommands() {
  std::vector<std::string> out;
  std::istringstream lines(mci::TakeLog());
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("MCI_STATUS", 0) == 0) continue;
    out.push_back(line);
  }
  return out;
}

}  // namespace shelltest
