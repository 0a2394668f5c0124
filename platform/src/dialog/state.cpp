// Dialog states and procedure tokens. A LONG cannot hold a pointer, so DWL_DLGPROC and the
// private state slot hold small numbers into tables of this file.
#include "dialog/state.h"

#include <map>
#include <memory>
#include <vector>

#include "user/frame_ext.h"
#include "user/wnd.h"

namespace dialog {
namespace {

// The first private LONG after the public DWL_ slots.
constexpr int kStateSlot = 12;

std::map<LONG, std::unique_ptr<State>>& States() {
  static std::map<LONG, std::unique_ptr<State>> states;
  return states;
}

std::vector<DLGPROC>& Procedures() {
  static std::vector<DLGPROC> procs;
  return procs;
}

bool HasDialogExtra(HWND hwnd) {
  const user::Window* w = user::Find(hwnd);
  return w != nullptr && w->extra.size() >= DLGWINDOWEXTRA;
}

// A dialog's state goes with its window, whoever handles the window's last messages.
[[maybe_unused]] const bool forgetsGoneWindows = (user::AddWindowGoneHandler(Detach), true);

}  // namespace

State* Find(HWND dialog) {
  if (!IsWindow(dialog)) return nullptr;
  LONG token = GetWindowLong(dialog, kStateSlot);
  if (token == 0) return nullptr;
  auto& states = States();
  auto it = states.find(token);
  if (it == states.end() || it->second->hwnd != dialog) return nullptr;
  return it->second.get();
}

State* Attach(HWND dialog) {
  if (!IsWindow(dialog) || !HasDialogExtra(dialog)) return nullptr;
  static LONG nextToken = 0;
  LONG token = ++nextToken;
  auto state = std::make_unique<State>();
  state->hwnd = dialog;
  State* raw = state.get();
  States()[token] = std::move(state);
  SetWindowLong(dialog, kStateSlot, token);
  return raw;
}

void Detach(HWND dialog) {
  LONG token = GetWindowLong(dialog, kStateSlot);
  auto& states = States();
  auto it = states.find(token);
  if (it == states.end() || it->second->hwnd != dialog) return;
  if (it->second->modal != nullptr) it->second->modal->ended = true;
  states.erase(it);
  SetWindowLong(dialog, kStateSlot, 0);
}

DLGPROC Procedure(HWND dialog) {
  LONG token = GetWindowLong(dialog, DWL_DLGPROC);
  const auto& procs = Procedures();
  if (token <= 0 || static_cast<std::size_t>(token) > procs.size()) return nullptr;
  return procs[static_cast<std::size_t>(token) - 1];
}

void SetProcedure(HWND dialog, DLGPROC proc) {
  LONG token = 0;
  if (proc != nullptr) {
    auto& procs = Procedures();
    std::size_t i = 0;
    while (i < procs.size() && procs[i] != proc) ++i;
    if (i == procs.size()) procs.push_back(proc);
    token = static_cast<LONG>(i + 1);
  }
  SetWindowLong(dialog, DWL_DLGPROC, token);
}

}  // namespace dialog
