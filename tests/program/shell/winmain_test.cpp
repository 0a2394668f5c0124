// WinMain from start to end on the headless host: the window of each mode at its stored place, mode
// switches that keep the device, the report of a failed open, and the settings written when the
// main window is closed from outside.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cdaudio/registry.h"

#include "core/player_state.h"
#include "resources/resource.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using WinMainTest = ShellTest;

// The stored position of a window whose client area is at origin: less the border, the caption and,
// for the standard window, the menu bar.
std::string StoredFor(POINT origin, bool mini) {
  // Mirrors what RecordWindowPosition does with a client origin. An origin of 100,200 gives x 99
  // for both windows; y is 200 less the caption for the mini window, and less the menu bar and 1
  // more for the standard one.
  const int y =
      origin.y - GetSystemMetrics(SM_CYCAPTION) - (mini ? 0 : GetSystemMetrics(SM_CYMENU) + 1);
  return std::to_string(origin.x - 1) + "," + std::to_string(y);
}

POINT ClientOrigin(HWND window) {
  POINT p{0, 0};
  ClientToScreen(window, &p);
  return p;
}

RECT WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

TEST_F(WinMainTest, FirstRunOpensTheStandardWindowAndWritesNothing) {
  drive_->Insert({75 * 100, 75 * 50});
  HWND seen = 0;
  RECT rect{};
  const int code = RunWinMain("", {[&] {
                                // Handle and rectangle have to be taken while the program runs,
                                // because the window is gone and mainDialog is 0 once WinMain
                                // returns.
                                seen = PlayerState.mainDialog;
                                rect = WindowRect(seen);
                              }});
  EXPECT_EQ(code, 0);
  ASSERT_NE(seen, 0);
  EXPECT_EQ(rect.left, 64);
  EXPECT_EQ(rect.top, 48);
  EXPECT_EQ(PlayerState.mainDialog, 0);
  EXPECT_EQ(PlayerState.miniWindow, 0);
  // The run ends with the values it loaded, so there is nothing to save and the file is not even
  // created.
  EXPECT_FALSE(IniExists());
  EXPECT_TRUE(messageBoxes_.empty());
  const std::vector<std::string> sent = TakeCommands();
  ASSERT_FALSE(sent.empty());
  // rfind with position 0 tests for a prefix. The device must be given back by the last command
  // sent.
  EXPECT_EQ(sent.back().rfind("MCI_CLOSE", 0), 0u) << sent.back();
}

TEST_F(WinMainTest, CommandLineChoosesTheMiniWindow) {
  WriteIni(
      "[Position "
      "Information]\nMiniCDPlayerPosition=-30,-10\nMiniPlayer=FALSE\n");
  HWND seen = 0;
  RECT rect{};
  bool topmost = false;
  // The argument contains the letters "mini" (ad-mini-strator), and that is enough to choose the
  // mini window over MiniPlayer=FALSE in the file.
  RunWinMain("administrator", {[&] {
               seen = PlayerState.miniWindow;
               rect = WindowRect(seen);
               topmost = host_->Windows().at(seen).topmost;
             }});
  ASSERT_NE(seen, 0);
  // Negative coordinates are valid stored positions, so the window opens partly off the screen,
  // just where the file says.
  EXPECT_EQ(rect.left, -30);
  EXPECT_EQ(rect.top, -10);
  EXPECT_TRUE(topmost);
  // The mode came from the command line and the window did not move, so the file must stay as it
  // was, byte for byte.
  EXPECT_EQ(ReadIni(),
            "[Position "
            "Information]\nMiniCDPlayerPosition=-30,-10\nMiniPlayer=FALSE\n");
}

TEST_F(WinMainTest, ModeSwitchesKeepPlayingAndSaveOnceAtTheEnd) {
  drive_->Insert({75 * 100, 75 * 50});
  std::vector<std::string> duringRun;
  POINT standardOrigin{}, miniOrigin{};
  RunWinMain(
      "", {
              [&] {
                SendMessage(PlayerState.mainDialog, WM_COMMAND, IDC_PLAY, 0);
                // Throws away the commands of start-up and play, so that duringRun holds what the
                // two switches send.
                TakeCommands();
              },
              [&] {
                // A user move of the standard window, then the mini window.
                SetWindowPos(PlayerState.mainDialog, 0, 200, 100, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
                // Taken before the switch is asked for, since the standard window no longer exists
                // in the next step.
                standardOrigin = ClientOrigin(PlayerState.mainDialog);
                SendMessage(PlayerState.mainDialog, WM_COMMAND, IDM_MINI, 0);
              },
              [&] {
                // By the next wait for input the switch is complete: one window is gone, the other
                // exists and the disc is still playing.
                EXPECT_NE(PlayerState.miniWindow, 0);
                EXPECT_EQ(PlayerState.mainDialog, 0);
                EXPECT_EQ(PlayerState.isPlaying, 1);
                // The moved position lives in memory at this point; the file is written when the
                // program ends, not at a switch.
                EXPECT_FALSE(IniExists());
                SetWindowPos(PlayerState.miniWindow, 0, 10, 20, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
                miniOrigin = ClientOrigin(PlayerState.miniWindow);
                SendMessage(PlayerState.miniWindow, WM_SYSCOMMAND, IDM_STANDARD, 0);
              },
              [&] {
                EXPECT_NE(PlayerState.mainDialog, 0);
                // The new standard window opens at 200, where the user left the old one, so the
                // recorded position is used within the same run.
                EXPECT_EQ(WindowRect(PlayerState.mainDialog).left, 200);
                duringRun = TakeCommands();
              },
          });
  // A switch replaces the window but must keep the device open and the music running, so neither a
  // close nor a stop may appear here.
  for (const std::string& line : duringRun) {
    EXPECT_NE(line.rfind("MCI_CLOSE", 0), 0u) << line;
    EXPECT_NE(line.rfind("MCI_STOP", 0), 0u) << line;
  }
  EXPECT_EQ(Setting("StandardCDPlayerPosition"), StoredFor(standardOrigin, false));
  EXPECT_EQ(Setting("MiniCDPlayerPosition"), StoredFor(miniOrigin, true));
  EXPECT_EQ(Setting("MiniPlayer"), "");  // back in the mode the run started in
  const std::vector<std::string> atEnd = TakeCommands();
  ASSERT_FALSE(atEnd.empty());
  // The end of the program closes the device without stopping the disc first.
  for (const std::string& line : atEnd) EXPECT_NE(line.rfind("MCI_STOP", 0), 0u) << line;
  EXPECT_EQ(atEnd.back().rfind("MCI_CLOSE", 0), 0u) << atEnd.back();
}

TEST_F(WinMainTest, FailedOpenIsReportedOnceAndEndsTheProgram) {
  // For a driver that cannot be loaded, the report depends on its file and on the last CDAudio
  // entry of system.ini. CDAudio1=other.drv is reported although CDAudio itself is right. The
  // entry is compared by its beginning, so "mcicda.drv extra" passes, while "mcicda" is too short
  // and is reported.
  struct Case {
    const char* name;
    DWORD error;
    bool removeDriverFile;
    const char* systemIni;  // null: as the platform writes it
    const char* message;    // null: no report, the window stays
  } const cases[] = {
      {"busy", MCIERR_MUST_USE_SHAREABLE, false, nullptr, "Your CD-ROM device is being used"},
      {"driver file missing", MCIERR_CANNOT_LOAD_DRIVER, true, nullptr,
       "Can not find the MCI CD-ROM"},
      {"nothing to load", MCIERR_CANNOT_LOAD_DRIVER, false, nullptr, nullptr},
      {"last device names another driver", MCIERR_CANNOT_LOAD_DRIVER, false,
       "[mci]\nCDAudio=mcicda.drv\nCDAudio1=other.drv\n", "An MCI CD-ROM driver is not installed"},
      {"last device names the driver", MCIERR_CANNOT_LOAD_DRIVER, false,
       "[mci]\nCDAudio=mcicda.drv\nCDAudio1=mcicda.drv extra\n", nullptr},
      {"an entry shorter than the name", MCIERR_CANNOT_LOAD_DRIVER, false,
       "[mci]\nCDAudio=mcicda.drv\nCDAudio1=mcicda\n", "An MCI CD-ROM driver is not installed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the world made for the previous row and starts a new one, so that files, drive and
    // recorded boxes do not carry over. The framework's own SetUp and TearDown pair with the first
    // and last of these calls.
    TearDown();
    SetUp();
    // Files and drive are prepared after SetUp and before WinMain, which opens the device at
    // start-up.
    if (c.removeDriverFile) std::filesystem::remove(dir_ / "system" / "mcicda.drv");
    if (c.systemIni != nullptr) std::ofstream(windowsDir_ / "system.ini") << c.systemIni;
    drive_->FailOpens(c.error);
    bool windowStayed = false;
    // The flag becomes true if a main window exists when the program first waits for input. With a
    // reported failure the program ends instead and the flag stays false.
    RunWinMain("", {[&] { windowStayed = PlayerState.mainDialog != 0; }});
    if (c.message == nullptr) {
      EXPECT_TRUE(messageBoxes_.empty());
      EXPECT_TRUE(windowStayed);
    } else {
      // An ASSERT, because the next line reads the first element.
      ASSERT_EQ(messageBoxes_.size(), 1u);
      EXPECT_EQ(messageBoxes_[0].rfind(c.message, 0), 0u) << messageBoxes_[0];
      EXPECT_FALSE(windowStayed);
    }
  }
}

TEST_F(WinMainTest, NoMainWindowGivesBackTheDevice) {
  drive_->Insert({75 * 30});
  // The failure is told on stderr rather than in a message box, so the output is captured around
  // the run.
  testing::internal::CaptureStderr();
  // Instance 2 holds no resources, so the standard window's template is missing.
  EXPECT_EQ(RunWinMain("", {}, 2), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot create the main window"), std::string::npos) << said;
  // The device is opened before the main window is made. Without a window its usual shutdown does
  // not happen, so WinMain has to close the device on this path itself.
  EXPECT_EQ(PlayerState.deviceOpen, 0);
  const std::vector<std::string> sent = TakeCommands();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().rfind("MCI_CLOSE", 0), 0u) << sent.back();
  EXPECT_FALSE(IniExists());
}

// A logout while the Program dialog is open still ends the program through its shutdown.
TEST_F(WinMainTest, CloseFromOutsideDuringADialogSavesTheSettings) {
  drive_->Insert({75 * 30, 75 * 40});
  POINT origin{};
  bool dialogRan = false;
  const int code = RunWinMain(
      "", {[&] {
             // Moves the window off its default place so that there is a changed position to save.
             SetWindowPos(PlayerState.mainDialog, 0, 150, 90, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
             ClientToScreen(PlayerState.mainDialog, &origin);
             // Does not return until the dialog ends. The next step therefore runs inside the
             // dialog's own loop while this one is still on the stack; RunWinMain advances its
             // step counter before calling a step, so this one is not run twice.
             SendMessage(PlayerState.mainDialog, WM_COMMAND, IDM_PROGRAM, 0);
           },
           [&] {
             dialogRan = PlayerState.programDialog != 0 && IsWindow(PlayerState.programDialog);
             // Posted to the main window, not to the dialog, which is how a close from outside
             // arrives.
             PostMessage(PlayerState.mainDialog, WM_CLOSE, 0, 0);
           }});
  EXPECT_TRUE(dialogRan);
  EXPECT_EQ(code, 0);
  // The position reaches the file although the close came in the middle of a dialog, so the normal
  // shutdown was still run.
  EXPECT_EQ(Setting("StandardCDPlayerPosition"), StoredFor(origin, false));
}

// A drive whose opens fail with the given codes in turn, then as the simulated drive does.
class ScriptedOpens : public cdaudio::Driver {
 public:
  ScriptedOpens(std::shared_ptr<cdaudio::Driver> drive, std::vector<DWORD> codes)
      : drive_(std::move(drive)), codes_(std::move(codes)) {}
  DWORD Open(bool shareable, std::unique_ptr<cdaudio::Device>& device) override {
    // A scripted failure leaves device untouched and ignores shareable. Once the codes are used
    // up, opens go to the wrapped drive and behave normally.
    if (next_ < codes_.size()) return codes_[next_++];
    return drive_->Open(shareable, device);
  }

 private:
  std::shared_ptr<cdaudio::Driver> drive_;
  std::vector<DWORD> codes_;
  // Index of the next code to hand out; it stops at the size of codes_.
  std::size_t next_ = 0;
};

TEST_F(WinMainTest, FailedRetryInTheFirstPollIsReportedOnce) {
  // Both start-up attempts cannot load the driver; the first poll's retry finds it busy.
  cdaudio::InstallDriver(std::make_shared<ScriptedOpens>(
      cdaudio::CurrentDriver(),
      std::vector<DWORD>{MCIERR_CANNOT_LOAD_DRIVER, MCIERR_CANNOT_LOAD_DRIVER,
                         MCIERR_MUST_USE_SHAREABLE, MCIERR_MUST_USE_SHAREABLE}));
  // Failing to load the driver is not reported by itself here, as in the "nothing to load" row
  // above. It is the busy answer to the retry that must bring up one box and end the program
  // before it waits with a window.
  bool windowStayed = false;
  EXPECT_EQ(RunWinMain("", {[&] { windowStayed = MainWindow() != 0; }}), 0);
  EXPECT_FALSE(windowStayed);
  ASSERT_EQ(messageBoxes_.size(), 1u);
  EXPECT_EQ(messageBoxes_[0].rfind("Your CD-ROM device is being used", 0), 0u) << messageBoxes_[0];
}

TEST_F(WinMainTest, EveryWindowCommandLeavesThePlayerUsable) {
  for (bool refusing : {false, true}) {
    SCOPED_TRACE(refusing);
    TearDown();
    SetUp();
    drive_->Insert({75 * 30, 75 * 40, 75 * 50});
    // In the second round the drive turns down play requests, and the commands must still leave
    // the window open and both settings saved.
    if (refusing) drive_->RefusePlays(MCIERR_HARDWARE);
    std::vector<std::function<void()>> steps;
    // Pause and eject are sent twice to go there and back. IDM_TRACK_FIRST + 99 lies far beyond
    // the three tracks on the disc, and IDM_STANDARD asks for the mode already in use; both must
    // do no harm.
    for (UINT id :
         {IDC_PLAY, IDC_NEXT, IDC_PAUSE, IDC_PAUSE, IDC_PREVIOUS, IDC_STOP, IDC_EJECT, IDC_EJECT,
          IDM_SHUFFLE, IDM_CONTINUOUS, IDM_TRACK_FIRST + 1, IDM_TRACK_FIRST + 99, IDM_STANDARD}) {
      // id is captured by value because the step runs long after the loop has moved on, whereas
      // the window handle is read when the step runs.
      steps.push_back([id] { SendMessage(PlayerState.mainDialog, WM_COMMAND, id, 0); });
    }
    steps.push_back([] { EXPECT_TRUE(IsWindow(PlayerState.mainDialog)); });
    EXPECT_EQ(RunWinMain("", steps), 0);
    // Shuffle and continuous play start off and are toggled once, so both must end up as TRUE in
    // the file.
    EXPECT_EQ(Setting("Shuffle"), "TRUE");
    EXPECT_EQ(Setting("ContinuousPlay"), "TRUE");
  }
}

// F1 pressed in the running program: the hook sees it in the main loop and the window opens its
// topic, whichever control has the focus.
TEST_F(WinMainTest, F1ReachesHelpThroughTheMainLoop) {
  for (const char* line : {"", "mini"}) {
    SCOPED_TRACE(line);
    // Both command lines need a fresh world, or the second would start with the settings, disc and
    // help calls of the first.
    TearDown();
    SetUp();
    drive_->Insert({75 * 30});
    int focusId = 0;
    RunWinMain(line, {[&] {
                        focusId = GetDlgCtrlID(GetFocus());
                        // The key goes in as simulated input and is handled by the main loop after
                        // this step returns. The empty step that follows holds back the closing of
                        // the window by one more wait.
                        host_->KeyDown(VK_F1);
                        host_->KeyUp(VK_F1);
                      },
                      [] {}});
    // An empty command line starts the standard window with topic 2, "mini" the mini window with
    // topic 6.
    const std::string topic = std::string("window spindex.hlp 1 ") + (line[0] == '\0' ? "2" : "6");
    // Searches the list instead of comparing it whole, because closing the window adds its own
    // quit call.
    EXPECT_NE(std::find(helpCalls_.begin(), helpCalls_.end(), topic), helpCalls_.end());
    if (line[0] == '\0') {
      EXPECT_EQ(focusId, IDC_PLAY);  // a disc is ready and not playing
    }
  }
}

}  // namespace
}  // namespace shelltest
