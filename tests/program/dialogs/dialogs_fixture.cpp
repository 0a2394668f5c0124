/*
 * Runs the real dialogs under a script: a test queues actions, starts a dialog, and the modal loop
 * takes one action per wait through the host's idle handler. Click, Press and Type feed input
 * events that the loop handles after the action returns, so their results belong in the next
 * action. Select, Notify and Command send messages directly and have taken effect on return. SetUp
 * installs observers that collect help calls and message boxes, and TearDown removes them.
 */
#include "dialogs_fixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "core/player_state.h"
#include "dialog/message_box.h"
#include "discdb/about_box.h"
#include "discdb/program_dialog.h"
#include "discdb/title_dialog.h"
#include "help/observe.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace test {

void DialogsTest::SetUp() {
  PlayerTest::SetUp();
  LoadString(appInstance, IDS_UNTITLED, untitledText, sizeof untitledText);
  programProcInstance = MakeProcInstance(PROGRAMDLGPROC, appInstance);
  titleProcInstance = MakeProcInstance(SETITLEDLGPROC, appInstance);
  aboutProcInstance = MakeProcInstance(ABOUTDLGPROC, appInstance);
  tipsProcInstance = MakeProcInstance(TIPSDLGPROC, appInstance);
  // These globals outlast a single test, so each test starts them afresh; a leftover tick or
  // double-click mark would affect how the next test's first list notification is judged.
  for (auto& slot : titleSlots) slot[0] = '\0';
  titleTrack = 1;
  lastListTick = 0;
  lastWasDblClick = 0;
  // The clock stands well past the start, so that the first timed notification of a test is
  // not taken for the second half of a double click.
  Advance(1000);
  helpCalls_.clear();
  boxes_.clear();
  help::SetObserver([this](HWND owner, const char* file, UINT command, DWORD data, const char*) {
    helpCalls_.push_back(HelpCall{owner, file != nullptr ? file : "", command, data});
  });
  // Every message box is recorded and answered with OK as soon as it shows.
  dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& e) {
    // The observer is also told when a box closes; without this return each box would be recorded
    // twice.
    if (e.closed) return;
    boxes_.push_back(ShownBox{e.owner, e.caption, e.text});
    PostMessage(e.box, WM_COMMAND, IDOK, 0);
  });
  script_.Clear();
  host_->SetIdleHandler([this](std::uint32_t timeout) { return script_.OnIdle(timeout); });
}

void DialogsTest::TearDown() {
  // The idle handler and both observers capture this, so they must be gone before the fixture
  // object is.
  host_->SetIdleHandler(nullptr);
  EXPECT_TRUE(script_.Done()) << "the dialogs ended before every scripted action ran";
  script_.Clear();
  help::SetObserver(nullptr);
  dialog::SetMessageBoxObserver(nullptr);
  PlayerTest::TearDown();
}

// Blocks until the dialog ends, so the actions that close it must be queued beforehand.
int DialogsTest::RunProgram() {
  return DialogBox(appInstance, "PROGRAM", window_, programProcInstance);
}

int DialogsTest::RunAbout() {
  return DialogBox(appInstance, "ABOUTBOX", window_, aboutProcInstance);
}

// Read when called, not stored: the handle is valid only while the dialog is open, so call this
// inside an action.
HWND DialogsTest::Program() const {
  return PlayerState.programDialog;
}

HWND DialogsTest::Title() const {
  return PlayerState.titleDialog;
}

namespace {

// In screen coordinates, as GetWindowRect gives them. For a list box the centre falls on whichever
// row happens to be there.
POINT Centre(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

void DialogsTest::Click(HWND dialog, int id) {
  POINT p = Centre(dialog, id);
  host_->MouseDown(p.x, p.y);
  host_->MouseUp(p.x, p.y);
}

// The clock is not advanced between the two clicks, so they fall within the double-click time.
void DialogsTest::DoubleClick(HWND dialog, int id) {
  Click(dialog, id);
  Click(dialog, id);
}

void DialogsTest::Press(unsigned vk) {
  host_->KeyDown(vk);
  host_->KeyUp(vk);
}

void DialogsTest::Type(const std::string& text) {
  host_->Type(text);
}

std::vector<std::string> DialogsTest::Entries(HWND dialog, int id) {
  std::vector<std::string> out;
  HWND list = GetDlgItem(dialog, id);
  const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[kDiscValueSize];
    ReadListEntry(list, i, text, sizeof text);
    out.push_back(text);
  }
  return out;
}

std::vector<int> DialogsTest::ItemData(HWND dialog, int id) {
  std::vector<int> out;
  HWND list = GetDlgItem(dialog, id);
  const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    out.push_back(static_cast<int>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  }
  return out;
}

void DialogsTest::Select(HWND dialog, int id, const std::vector<int>& indexes) {
  HWND list = GetDlgItem(dialog, id);
  // Index -1 addresses every entry, so this clears the selection first. LB_SETSEL works on
  // multiple-selection lists only.
  SendMessage(list, LB_SETSEL, FALSE, -1);
  for (int i : indexes) SendMessage(list, LB_SETSEL, TRUE, i);
  // Keeps this notification well apart from the previous one; less than 3 ms between two
  // track-list notifications would count as a double click and add tracks.
  Advance(100);
  // LB_SETSEL does not notify the parent by itself, so the dialog would not update its buttons
  // without this.
  Notify(dialog, id, LBN_SELCHANGE);
}

void DialogsTest::Notify(HWND dialog, int id, int code) {
  SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id),
              MAKELPARAM(GetDlgItem(dialog, id), code));
}

// Goes straight to the dialog without touching the button, so it arrives even when the button is
// disabled. Use Click where the enabled state should matter.
void DialogsTest::Command(HWND dialog, int id) {
  Notify(dialog, id, BN_CLICKED);
}

std::string DialogsTest::ItemText(HWND dialog, int id) {
  char text[400] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

bool DialogsTest::ItemEnabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id)) != 0;
}

int DialogsTest::FocusId() {
  HWND focus = GetFocus();
  return focus != 0 ? GetDlgCtrlID(focus) : -1;
}

std::string DialogsTest::IniText() const {
  for (const auto& entry : std::filesystem::directory_iterator(windowsDir_)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (name != "spindex.ini") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return "";
}

// Copies programLength entries and leaves out the -1 that follows them. It serves the program
// order and the shuffle order alike, as both have that length.
std::vector<int> DialogsTest::Order(const std::int16_t* order) {
  return std::vector<int>(order, order + PlayerState.programLength);
}

}  // namespace test
