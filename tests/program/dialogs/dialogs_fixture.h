// The player's world of tests/program with the dialogs run for real: the Program dialog opened
// as command 605 opens it, a script of actions run one per wait of the modal loops, message
// boxes and help calls recorded, and input at the centre of dialog controls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../fixture.h"
#include "modal_script.h"

namespace test {

struct HelpCall {
  HWND owner;
  std::string file;
  UINT command;
  DWORD data;
};

struct ShownBox {
  HWND owner;
  std::string caption;
  std::string text;
};

class DialogsTest : public PlayerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Actions run one per wait of a modal loop (modal_script.h).
  void WhenIdle(std::function<void()> action) { script_.Add(std::move(action)); }

  // Run "PROGRAM" and "ABOUTBOX" modally with their callback instances, owned by the test main
  // window, as commands 605 and 304 do.
  int RunProgram();
  int RunAbout();

  // The Program dialog and the Set track title dialog as they set them when they opened.
  HWND Program() const;
  HWND Title() const;

  // A left click (or a double click) at the centre of control id of dialog; the events are
  // queued and the modal loop takes them.
  void Click(HWND dialog, int id);
  void DoubleClick(HWND dialog, int id);
  void Press(unsigned vk);
  void Type(const std::string& text);

  // The texts and item data of a list of a dialog.
  static std::vector<std::string> Entries(HWND dialog, int id);
  static std::vector<int> ItemData(HWND dialog, int id);
  // Selects exactly these entries of a list and, a little later, sends the list's selection
  // notification as a user's selection would.
  void Select(HWND dialog, int id, const std::vector<int>& indexes);
  // The notification code of control id, or a button's click, as WM_COMMAND to dialog.
  static void Notify(HWND dialog, int id, int code);
  static void Command(HWND dialog, int id);
  static std::string ItemText(HWND dialog, int id);
  static bool ItemEnabled(HWND dialog, int id);
  static int FocusId();

  // The profile file's text, whichever case its name was given; "" when there is none.
  std::string IniText() const;

  // The program's order as a vector: programLength entries.
  static std::vector<int> Order(const std::int16_t* order);

  std::vector<HelpCall> helpCalls_;
  std::vector<ShownBox> boxes_;

 private:
  ModalScript script_;
};

}  // namespace test
