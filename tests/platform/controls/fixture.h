// A headless host, a parent window that records what its controls tell it, and helpers to feed
// input in client coordinates of the parent (which sits at the screen's origin, without frame).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop.h"
#include "win/controls.h"
#include "win/windows.h"

namespace test {

// One message the parent got from a control.
struct Note {
  UINT message;
  WPARAM wParam;
  HWND control;           // from lParam: the control (WM_COMMAND, WM_CTLCOLOR, scroll requests)
  WORD code;              // WM_COMMAND: notification; WM_CTLCOLOR: type; scroll requests: position;
                          // WM_LBUTTONDOWN: x
  DRAWITEMSTRUCT draw{};  // WM_DRAWITEM
  DWORD tick = 0;
};

class ControlTest : public ::testing::Test {
 protected:
  friend LRESULT ParentProc(HWND, UINT, WPARAM, LPARAM);

  void SetUp() override;
  void TearDown() override;

  static host::HeadlessHost& Host() { return TestHost(); }
  HWND Parent() const { return parent_; }
  HWND Make(const char* cls, const char* text, DWORD style, RECT r, int id = 100);
  // Dispatches every queued message.
  void Pump();
  void Click(int x, int y, unsigned mods = 0);
  void Down(int x, int y, unsigned mods = 0);
  void Up(int x, int y, unsigned mods = 0);
  void Move(int x, int y);
  void Key(unsigned vk, unsigned mods = 0);  // press and release
  void KeyDown(unsigned vk, unsigned mods = 0);
  void KeyUp(unsigned vk, unsigned mods = 0);
  void Type(const std::string& utf8);

  // What the parent was told, in order; only the messages asked for.
  std::vector<Note> Notes(UINT message) const;
  std::vector<WORD> Codes() const;  // WM_COMMAND notification codes
  void ClearNotes() { notes_.clear(); }

  std::vector<Note> notes_;
  HBRUSH ctlColorBrush_ = 0;  // what the parent answers WM_CTLCOLOR with (0: default)
  COLORREF ctlTextColor_ = RGB(0, 0, 0);

 private:
  HWND parent_ = 0;
};

std::string WindowText(HWND hwnd);
LRESULT ParentProc(HWND h, UINT m, WPARAM w, LPARAM l);

}  // namespace test
