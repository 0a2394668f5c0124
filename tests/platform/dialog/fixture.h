// The dialog tests' world: a headless host, test control classes that answer WM_GETDLGCODE as
// the standard controls do and record what they get, a module of templates, a dialog procedure
// that records and delegates to the test, and a script of actions run whenever a modal loop waits.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "desktop.h"
#include "modal_script.h"
#include "win/dialog.h"
#include "win/windows.h"

namespace test {

// The instance that holds the test templates.
constexpr HINSTANCE kInstance = 7;

struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages the test controls got, and those the test dialog procedure got.
std::vector<Logged>& ControlLog();
std::vector<Logged>& DialogLog();
// wParams of the WM_COMMAND messages the dialog procedure got, in order.
std::vector<WPARAM> Commands();

// The test dialog procedure: logs every message, then asks Handler() (when set); WM_INITDIALOG
// answers TRUE unless the handler says otherwise.
BOOL TestDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
using Handler = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
Handler& DialogHandler();

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static host::HeadlessHost& Host() { return TestHost(); }
  // The main-loop pump: IsDialogMessage for dialog first, else translate and dispatch.
  void PumpDialog(HWND dialog);
  // Queues a key press and release (with modifiers) and typed text.
  void Press(unsigned vk, unsigned mods = 0);
  void Type(const char* text);
  // Actions run one per wait of a modal loop (modal_script.h).
  void WhenIdle(std::function<void()> action) { script_.Add(std::move(action)); }
  // A plain top-level window to own dialogs.
  HWND Owner(RECT r = RECT{50, 40, 450, 340});

 private:
  ModalScript script_;
};

// The identifier of the control with the focus, -1 when the focus is elsewhere.
int FocusId();

}  // namespace test
