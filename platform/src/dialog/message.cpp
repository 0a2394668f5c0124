// IsDialogMessage: the keyboard interface of a dialog, then translation and dispatch of every
// other message of the dialog and its controls.
#include "dialog/modal.h"
#include "dialog/navigate.h"
#include "dialog/state.h"
#include "win/controls.h"
#include "win/window.h"

namespace dialog {
namespace {

bool ShiftDown() {
  return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The control keys act from: the focus when it is in the dialog, else the message's window.
HWND KeyWindow(HWND dialog, const MSG& msg) {
  HWND focus = GetFocus();
  return focus != 0 && IsChild(dialog, focus) ? focus : msg.hwnd;
}

bool KeyDown(HWND dialog, MSG& msg) {
  HWND from = KeyWindow(dialog, msg);
  LRESULT code = from != dialog ? DlgCode(from, &msg) : 0;
  if ((code & DLGC_WANTALLKEYS) != 0) return false;
  HWND control = from != dialog ? from : 0;
  switch (msg.wParam) {
    case VK_TAB: {
      if ((code & DLGC_WANTTAB) != 0) return false;
      HWND next = GetNextDlgTabItem(dialog, control, ShiftDown());
      if (next != 0) SetDlgFocus(dialog, next);
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if ((code & DLGC_WANTARROWS) != 0 || control == 0) return false;
      bool previous = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
      HWND next = GetNextDlgGroupItem(dialog, control, previous);
      if (next != 0 && next != control) {
        SetDlgFocus(dialog, next);
        if ((DlgCode(next, nullptr) & DLGC_RADIOBUTTON) != 0 &&
            (static_cast<DWORD>(GetWindowLong(next, GWL_STYLE)) & kButtonTypeMask) ==
                BS_AUTORADIOBUTTON) {
          SendSpace(next);
        }
      }
      return true;
    }
    case VK_RETURN: {
      WORD id = control != 0 && IsPushButton(control) ? static_cast<WORD>(GetDlgCtrlID(control))
                                                      : DefaultId(dialog);
      PressButton(dialog, id);
      return true;
    }
    case VK_ESCAPE:
      PressButton(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

// A typed letter (WM_CHAR, when the focus does not want characters) or Alt+letter (WM_SYSCHAR).
bool Mnemonic(HWND dialog, MSG& msg) {
  HWND from = KeyWindow(dialog, msg);
  if (msg.message == WM_CHAR) {
    if (msg.wParam < 0x21) return false;
    if (from != dialog && (DlgCode(from, &msg) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0)
      return false;
  }
  HWND target = FindMnemonic(dialog, from != dialog ? from : 0, msg.wParam);
  if (target == 0) return false;
  ActivateMnemonic(dialog, target);
  return true;
}

}  // namespace

bool ProcessDialogMessage(HWND dialog, MSG& msg) {
  if (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd)) return false;
  if (State* state = Find(dialog); state != nullptr && state->seenFocus != GetFocus()) {
    TrackDefaultButton(dialog);
  }
  switch (msg.message) {
    case WM_KEYDOWN:
      if (KeyDown(dialog, msg)) return true;
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (Mnemonic(dialog, msg)) return true;
      break;
    default:
      break;
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return true;
}

}  // namespace dialog

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (msg == nullptr || !IsWindow(dialog)) return FALSE;
  if (CallMsgFilter(msg, MSGF_DIALOGBOX)) return TRUE;
  return dialog::ProcessDialogMessage(dialog, *msg) ? TRUE : FALSE;
}
