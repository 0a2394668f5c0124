// The command line and HandleCommand: results, folding of the mini window's buttons, the mode
// switches, the toggles, the dialogs, the help commands and the driver's configuration.
#include <memory>

#include "cdaudio/registry.h"
#include "core/device_poll.h"
#include "core/player_state.h"
#include "resources/resource.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using ShellCommandTest = ShellTest;

// The mode words are found anywhere in the line, even inside another word: ADMINISTRATOR contains
// MINI. STANDARD wins over MINI in either order, and a line with neither leaves miniMode as it
// was. Only ASCII letters are raised; the bytes C3 A9 stay as they are.
TEST_F(ShellCommandTest, CommandLineWords) {
  struct Case {
    const char* line;
    int before;
    int mode;
    const char* upper;
  } const cases[] = {
      {"", -1, -1, ""},
      {"Mini", -1, 1, "MINI"},
      {"standard mini", -1, 0, "STANDARD MINI"},
      {"MINI Standard", -1, 0, "MINI STANDARD"},
      {"/mini", -1, 1, "/MINI"},
      {"miniplayer", -1, 1, "MINIPLAYER"},
      {"administrator", -1, 1, "ADMINISTRATOR"},
      {"minimum", -1, 1, "MINIMUM"},
      {"-x \xC3\xA9t\xC3\xA9", -1, -1, "-X \xC3\xA9T\xC3\xA9"},
      {"other", 0, 0, "OTHER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    PlayerState.miniMode = static_cast<std::int16_t>(c.before);
    // The line is changed in place, so each case works on its own writable copy.
    std::string line = c.line;
    ReadCommandLine(line.data());
    EXPECT_EQ(PlayerState.miniMode, c.mode);
    EXPECT_EQ(line, c.upper);
  }
}

// miniMode is set first so that it agrees with the kind of window being made. Any value but 1
// makes the standard window.
HWND MakeWindow(int mini) {
  PlayerState.miniMode = static_cast<std::int16_t>(mini);
  return mini == 1 ? CreateMiniWindow() : CreateStandardWindow();
}

TEST_F(ShellCommandTest, ResultsTellWhetherDefaultProcessingFollows) {
  // Result 0 means the command was dealt with and 1 that default processing follows. The cases
  // 2999, 3000, 3099 and 3100 test both edges of the range 3000 to 3099, and 301 gives a different
  // result in each mode.
  struct Case {
    UINT id;
    int mini;
    WORD result;
  } const cases[] = {
      {3000, 0, 0}, {3099, 1, 0}, {3100, 0, 1}, {2999, 0, 1},   {101, 0, 0},    {102, 0, 0},
      {200, 0, 1},  {201, 0, 1},  {202, 0, 1},  {203, 1, 1},    {204, 0, 1},    {205, 0, 1},
      {1200, 1, 1}, {1205, 1, 1}, {1000, 0, 1}, {2000, 0, 1},   {301, 1, 0},    {301, 0, 1},
      {302, 0, 0},  {303, 1, 0},  {304, 0, 0},  {305, 0, 0},    {501, 0, 0},    {502, 0, 0},
      {503, 0, 0},  {504, 0, 0},  {605, 1, 0},  {0xF020, 1, 1}, {0xF060, 1, 1}, {999, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND window = MakeWindow(c.mini);
    ASSERT_NE(window, 0);
    EXPECT_EQ(HandleCommand(window, c.id, 0, 0), c.result);
    // Some of the commands destroy the window themselves, so it is destroyed here only if it still
    // exists.
    if (IsWindow(window)) DestroyWindow(window);
    Pump();
    // Clears the handles so that the next case does not start with those of a destroyed window.
    PlayerState.mainDialog = PlayerState.miniWindow = 0;
  }
}

TEST_F(ShellCommandTest, MiniButtonsActAsStandardOnes) {
  // Two tracks of one minute each, counted in frames at 75 to the second.
  drive_->Insert({75 * 60, 75 * 60});
  OpenCdDevice();
  HWND window = MakeWindow(0);
  PollDevice(window);
  HandleCommand(window, IDC_PLAY, 0, 0);
  TakeCommands();
  HandleCommand(window, IDC_PAUSE, 0, 0);
  const std::vector<std::string> standard = TakeCommands();
  HandleCommand(window, IDC_PAUSE, 0, 0);  // resumes
  DestroyWindow(window);
  Pump();

  window = MakeWindow(1);
  // Making the mini window may send commands of its own; they are dropped before the button is
  // tried.
  TakeCommands();
  HandleCommand(window, IDC_MINI_PAUSE, 0, 0);
  // Without this, two empty lists would compare equal and prove nothing.
  EXPECT_FALSE(standard.empty());
  EXPECT_EQ(TakeCommands(), standard);
}

TEST_F(ShellCommandTest, ModeSwitches) {
  HWND window = MakeWindow(0);
  // Asking for the mode that is already on changes nothing and leaves the command to default
  // processing.
  EXPECT_EQ(HandleCommand(window, IDM_STANDARD, 0, 0), 1);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(PlayerState.modeSwitchPending, 0);

  // A switch destroys the window, stores the new mode and sets modeSwitchPending. The flag is what
  // tells a switch from an exit, which also destroys the window but leaves the flag at 0. The test
  // clears the flag and makes the next window itself.
  EXPECT_EQ(HandleCommand(window, IDM_MINI, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(PlayerState.miniMode, 1);
  EXPECT_EQ(PlayerState.modeSwitchPending, 1);

  PlayerState.modeSwitchPending = 0;
  window = MakeWindow(1);
  EXPECT_EQ(HandleCommand(window, IDM_STANDARD, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(PlayerState.miniMode, 0);
  EXPECT_EQ(PlayerState.modeSwitchPending, 1);

  PlayerState.modeSwitchPending = 0;
  window = MakeWindow(0);
  EXPECT_EQ(HandleCommand(window, IDM_EXIT, 0, 0), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(PlayerState.modeSwitchPending, 0);
}

TEST_F(ShellCommandTest, TogglesFollowWithTheirCheckMarks) {
  // The mini window carries its check marks in the system menu, the standard window in the first
  // popup of its menu bar, so each is looked up in its own place.
  HWND window = MakeWindow(1);
  HMENU system = GetSystemMenu(window, FALSE);
  PlayerState.miniOnTop = 0;
  HandleCommand(window, IDM_ON_TOP, 0, 0);
  EXPECT_EQ(PlayerState.miniOnTop, 1);
  EXPECT_EQ(GetMenuState(system, IDM_ON_TOP, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // The flag and the check mark are not enough: the host must also have the window on top.
  EXPECT_TRUE(host_->Windows().at(window).topmost);
  HandleCommand(window, IDM_ON_TOP, 0, 0);
  EXPECT_EQ(PlayerState.miniOnTop, 0);
  EXPECT_EQ(GetMenuState(system, IDM_ON_TOP, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_FALSE(host_->Windows().at(window).topmost);

  PlayerState.continuousPlay = 0;
  HandleCommand(window, IDM_CONTINUOUS, 0, 0);
  EXPECT_EQ(PlayerState.continuousPlay, 1);
  EXPECT_EQ(GetMenuState(system, IDM_CONTINUOUS, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  DestroyWindow(window);
  Pump();

  // The standard window made afterwards takes the mark from the flag.
  window = MakeWindow(0);
  HMENU options = GetSubMenu(GetMenu(window), 0);
  EXPECT_EQ(GetMenuState(options, IDM_CONTINUOUS, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  HandleCommand(window, IDM_CONTINUOUS, 0, 0);
  EXPECT_EQ(PlayerState.continuousPlay, 0);
  EXPECT_EQ(GetMenuState(options, IDM_CONTINUOUS, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(ShellCommandTest, DialogsAndHelp) {
  HWND window = MakeWindow(0);
  HandleCommand(window, IDM_ABOUT, 0, 0);
  HandleCommand(window, IDM_PROGRAM, 0, 0);  // no disc ready: the Program dialog stays shut
  // Set by hand, with no disc in the drive, so that the second request gets through. PROGRAM is
  // therefore expected once although it is asked for twice.
  PlayerState.discReady = 1;
  HandleCommand(window, IDM_PROGRAM, 0, 0);
  PlayerState.discReady = 0;
  EXPECT_EQ(dialogsOpened, (std::vector<std::string>{"ABOUTBOX", "PROGRAM"}));

  // Drops help calls recorded before this point, so the list holds just the three that follow.
  helpCalls_.clear();
  HandleCommand(window, IDM_CONTENTS, 0, 0);
  HandleCommand(window, IDM_SEARCH, 0, 0);
  HandleCommand(window, IDM_HOW_TO_USE, 0, 0);
  EXPECT_EQ(helpCalls_,
            (std::vector<std::string>{"window spindex.hlp 3 0", "window spindex.hlp 261 \"\"",
                                      "window winhelp.hlp 3 0"}));
}

// The simulated drive with a configuration dialog that answers as told.
class ConfigurableDrive : public cdaudio::Driver {
 public:
  ConfigurableDrive(std::shared_ptr<cdaudio::Driver> drive, LRESULT answer)
      : drive_(std::move(drive)), answer_(answer) {}
  // Counts the opens and leaves the real work to the wrapped drive, so a test can tell whether the
  // device was opened again.
  DWORD Open(bool shareable, std::unique_ptr<cdaudio::Device>& device) override {
    ++opens;
    return drive_->Open(shareable, device);
  }
  bool CanConfigure() override { return true; }
  LRESULT Configure(HWND owner, const DRVCONFIGINFO& info) override {
    // Kept so that the test can check that the dialog was given the player's window as its owner.
    owners.push_back(owner);
    // The structure is a size and two string pointers, 3 * 4 = 12 bytes with 32-bit pointers.
    EXPECT_EQ(info.dwDCISize, 12u);
    EXPECT_STREQ(info.lpszDCISectionName, "mci");
    EXPECT_STREQ(info.lpszDCIAliasName, "CDAudio");
    return answer_;
  }
  int opens = 0;
  std::vector<HWND> owners;

 private:
  std::shared_ptr<cdaudio::Driver> drive_;
  LRESULT answer_;
};

TEST_F(ShellCommandTest, ConfigureReopensOnlyWhenAccepted) {
  // Taken once before the loop, so that each round wraps the simulated drive itself and not the
  // wrapper of the round before.
  std::shared_ptr<cdaudio::Driver> sim = cdaudio::CurrentDriver();
  drive_->Insert({75 * 60});
  for (LRESULT answer : {LRESULT{DRVCNF_CANCEL}, LRESULT{DRVCNF_OK}, LRESULT{DRVCNF_RESTART}}) {
    SCOPED_TRACE(answer);
    auto configurable = std::make_shared<ConfigurableDrive>(sim, answer);
    cdaudio::InstallDriver(configurable);
    // A device opened earlier belongs to the previous driver. It is closed so that the next open
    // goes to the one just installed.
    mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
    OpenCdDevice();
    HWND window = MakeWindow(0);
    PollDevice(window);
    ASSERT_EQ(PlayerState.discReady, 1);
    // The opening above has already been counted, so the checks compare with this number rather
    // than with 0.
    const int opensBefore = configurable->opens;
    TakeCommands();
    EXPECT_EQ(HandleCommand(window, IDM_CONFIGURE, 0, 0), 0);
    EXPECT_EQ(configurable->owners, std::vector<HWND>{window});
    // A cancelled dialog must leave the device alone: the disc stays ready, nothing is opened and
    // no command is sent.
    if (answer == DRVCNF_CANCEL) {
      EXPECT_EQ(PlayerState.discReady, 1);
      EXPECT_EQ(configurable->opens, opensBefore);
      EXPECT_TRUE(TakeCommands().empty());
    } else {
      // OK and restart are handled alike. The device is open again, but the disc counts as not
      // ready because no poll has read it since.
      EXPECT_EQ(PlayerState.discReady, 0);
      EXPECT_GT(configurable->opens, opensBefore);
      EXPECT_EQ(PlayerState.deviceOpen, 1);
      const std::vector<std::string> sent = TakeCommands();
      ASSERT_FALSE(sent.empty());
      // The close has to be the first command, ahead of the new open.
      EXPECT_EQ(sent[0].rfind("MCI_CLOSE", 0), 0u) << sent[0];
    }
    DestroyWindow(window);
    Pump();
    PlayerState.mainDialog = 0;
  }
}

}  // namespace
}  // namespace shelltest
