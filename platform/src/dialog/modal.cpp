// Modal dialog boxes: DialogBox, EndDialog and their loop.
#include "dialog/modal.h"

#include "dialog/create.h"
#include "dialog/state.h"
#include "resource/registry.h"
#include "user/message_hooks.h"
#include "win/window.h"

namespace dialog {

int RunModal(HWND dialog, int hookCode) {
  State* state = Find(dialog);
  if (state == nullptr) {
    DestroyWindow(dialog);
    return -1;
  }
  ModalRun run{state->ended, state->result};
  state->modal = &run;
  HWND owner = GetWindow(dialog, GW_OWNER);
  bool disabledOwner = owner != 0 && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  ShowWindow(dialog, SW_SHOWNORMAL);
  MSG msg{};
  while (!run.ended && IsWindow(dialog)) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (CallMsgFilter(&msg, hookCode)) continue;
    if (!ProcessDialogMessage(dialog, msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // What the dialog's last message wrote is saved now that it is answered.
  user::MessageHandled();
  if ((state = Find(dialog)) != nullptr) state->modal = nullptr;
  // The owner comes back before the dialog goes, so that it is the window activated next.
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  if (IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() != owner) {
    SetActiveWindow(owner);
  }
  return run.result;
}

}  // namespace dialog

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
  const resource::Dialog* tmpl = resource::FindDialog(instance, name);
  if (tmpl == nullptr) return -1;
  HWND dialog = dialog::CreateFromTemplate(instance, *tmpl, owner, proc, init);
  if (dialog == 0) return -1;
  return dialog::RunModal(dialog, MSGF_DIALOGBOX);
}

int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, name, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  dialog::State* state = dialog::Find(dialog);
  if (state == nullptr) return FALSE;
  state->ended = true;
  state->result = result;
  if (state->modal != nullptr) {
    state->modal->ended = true;
    state->modal->result = result;
  }
  return TRUE;
}
