#include "shell_fixture.h"

#include <sstream>

#include "core/player_state.h"
#include "dialog/message_box.h"
#include "help/observe.h"
#include "profile/store.h"
#include "resources/resource.h"
#include "shell/settings.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace shelltest {

void ShellTest::SetUp() {
  PlayerWorld::SetUp();
  // The classes are registered once for the whole run, as by a first copy of the program.
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    RegisterWindowClasses(&wc, 1);
    registered = true;
  }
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
  LoadString(appInstance, IDS_WINDOW_TITLE, windowTitle, sizeof windowTitle);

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
  PlayerWorld::TearDown();
}

bool ShellTest::IniExists() const {
  return std::filesystem::exists(windowsDir_ / "SPINDEX.INI");
}

std::string ShellTest::Setting(const char* key) const {
  return Profile("Position Information", key);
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
  profile::CommitPending();  // as the desktop host does after WinMain
  host_->SetIdleHandler(nullptr);
  return code;
}

}  // namespace shelltest
