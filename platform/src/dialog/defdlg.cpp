// Default processing of dialog messages: the dialog procedure first, then the dialog manager's
// own handling of closing, activation, colours, the default button and focus moves.
#include "controls/ctl3d_state.h"
#include "dialog/navigate.h"
#include "dialog/state.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/window.h"

namespace dialog {
namespace {

// Messages whose dialog-procedure result is the message's result itself; for the others a
// handled message answers what the procedure left in DWL_MSGRESULT.
bool ResultIsReturned(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_INITDIALOG:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
      return true;
    default:
      return false;
  }
}

// With the 3-D look, the grey behind dialogs, buttons and labels; edits and lists stay white.
bool GreyBehind(int type) {
  if (!ctl3d::Enabled()) return false;
  return type == CTLCOLOR_DLG || type == CTLCOLOR_STATIC || type == CTLCOLOR_BTN ||
         type == CTLCOLOR_MSGBOX;
}

LRESULT CtlColor(HWND dialog, HDC hdc, int type, LPARAM lParam) {
  if (!GreyBehind(type)) return DefWindowProc(dialog, WM_CTLCOLOR, hdc, lParam);
  static HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  return face;
}

void EraseBackground(HWND dialog, HDC hdc) {
  auto brush =
      static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, hdc, MAKELPARAM(dialog, CTLCOLOR_DLG)));
  if (brush == 0) return;
  RECT r{};
  GetClientRect(dialog, &r);
  FillRect(hdc, &r, brush);
}

// Gives the focus back to the control that had it, else to the first tab stop.
void RestoreFocus(HWND dialog, State& state) {
  HWND target = state.lastFocus;
  if (!IsChild(dialog, target) || !IsWindowEnabled(target) ||
      (GetWindowLong(target, GWL_STYLE) & WS_VISIBLE) == 0) {
    target = GetNextDlgTabItem(dialog, 0, FALSE);
  }
  // A dialog without a control to take the focus keeps it itself.
  if (target != 0) {
    SetDlgFocus(dialog, target);
  } else if (GetFocus() != dialog) {
    SetFocus(dialog);
  }
}

void SaveFocus(HWND dialog, State& state) {
  HWND focus = GetFocus();
  if (focus != 0 && IsChild(dialog, focus)) state.lastFocus = focus;
}

void SetDefId(HWND dialog, State& state, WORD id) {
  state.defId = id;
  TrackDefaultButton(dialog);
}

void NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  HWND target = 0;
  if (LOWORD(lParam) != 0) {
    target = static_cast<HWND>(wParam);
  } else {
    HWND focus = GetFocus();
    target = GetNextDlgTabItem(dialog, IsChild(dialog, focus) ? focus : 0, wParam != 0);
  }
  if (target != 0 && IsChild(dialog, target)) SetDlgFocus(dialog, target);
}

}  // namespace
}  // namespace dialog

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace dialog;
  if (!IsWindow(hwnd)) return 0;
  if (DLGPROC proc = Procedure(hwnd); proc != nullptr) {
    BOOL handled = proc(hwnd, message, wParam, lParam);
    if (!IsWindow(hwnd)) return handled;
    if (handled != 0) {
      return ResultIsReturned(message) ? handled : GetWindowLong(hwnd, DWL_MSGRESULT);
    }
  }
  State* state = Find(hwnd);
  switch (message) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel != 0 && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
      } else {
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      }
      return 0;
    }
    case WM_ERASEBKGND:
      EraseBackground(hwnd, static_cast<HDC>(wParam));
      return 1;
    case WM_CTLCOLOR:
      return CtlColor(hwnd, static_cast<HDC>(wParam), HIWORD(lParam), lParam);
    case WM_ACTIVATE:
      if (state == nullptr) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        SaveFocus(hwnd, *state);
      } else if (!state->initializing && !IsIconic(hwnd)) {
        RestoreFocus(hwnd, *state);
      }
      return 0;
    case WM_SETFOCUS:
      if (state != nullptr && !state->initializing) RestoreFocus(hwnd, *state);
      return 0;
    case WM_SETFONT:
      if (state != nullptr) state->font = static_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return state != nullptr ? state->font : 0;
    case DM_GETDEFID:
      if (state == nullptr || state->defId == 0) return 0;
      return MAKELONG(state->defId, DC_HASDEFID);
    case DM_SETDEFID:
      if (state != nullptr) SetDefId(hwnd, *state, static_cast<WORD>(wParam));
      return TRUE;
    case WM_NEXTDLGCTL:
      NextDlgCtl(hwnd, wParam, lParam);
      return 0;
    case WM_NCDESTROY:
      Detach(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
