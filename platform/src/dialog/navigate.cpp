// Tab and group order, mnemonics, the focus and the default push button.
#include "dialog/navigate.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "dialog/create.h"
#include "dialog/state.h"
#include "win/controls.h"

namespace dialog {
namespace {

DWORD Style(HWND h) {
  return static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
}

// Visible and enabled by its own style: the dialog itself may not be shown yet.
bool Usable(HWND h) {
  return (Style(h) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Steps through the list from position start in the given direction, wrapping, and returns the
// first control accepted, or -1. start itself comes last, and only when includeStart is set.
template <typename Accept>
int Step(const std::vector<HWND>& list, int start, bool previous, bool includeStart,
         Accept accept) {
  int n = static_cast<int>(list.size());
  for (int k = 1; k <= n; ++k) {
    if (k == n && !includeStart) break;
    int i = previous ? ((start - k) % n + n) % n : (start + k) % n;
    if (accept(list[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

int IndexOf(const std::vector<HWND>& list, HWND h) {
  auto it = std::find(list.begin(), list.end(), h);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Where a search starts: the position of h; for a window not in the list, just before the
// first control (or after the last, going back), with that position itself included.
int Anchor(const std::vector<HWND>& list, HWND h, bool previous, bool& includeStart) {
  int at = IndexOf(list, h);
  includeStart = at < 0;
  if (at < 0) at = previous ? 0 : static_cast<int>(list.size()) - 1;
  return at;
}

// The mnemonic letter of a control's text: the character after a single '&', lower-cased.
int Mnemonic(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    auto c = static_cast<unsigned char>(p[1]);
    return c < 0x80 ? std::tolower(c) : -1;
  }
  return -1;
}

void SetButtonLook(HWND button, bool asDefault) {
  bool isDefault = (Style(button) & kButtonTypeMask) == BS_DEFPUSHBUTTON;
  if (isDefault == asDefault) return;
  SendMessage(button, BM_SETSTYLE, asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace

void SendSpace(HWND control) {
  SendMessage(control, WM_KEYDOWN, VK_SPACE, 1);
  SendMessage(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> list;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    list.push_back(h);
  }
  return list;
}

LRESULT DlgCode(HWND control, const MSG* msg) {
  return SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND control) {
  if ((DlgCode(control, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) return false;
  DWORD type = Style(control) & kButtonTypeMask;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsStaticControl(HWND control) {
  if ((DlgCode(control, nullptr) & DLGC_STATIC) != 0) return true;
  char name[16];
  return GetClassName(control, name, sizeof name) > 0 && strcasecmp(name, "static") == 0;
}

void SetDlgFocus(HWND dialog, HWND control) {
  if (control == 0 || !IsWindow(control)) return;
  if ((DlgCode(control, nullptr) & DLGC_HASSETSEL) != 0) {
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  SetFocus(control);
  TrackDefaultButton(dialog);
}

// The default button's identifier as the dialog reports it (DM_GETDEFID's answer). Only
// dialogs of the manager's own class are asked: a template CLASS dialog whose procedure hands
// its messages to DefWindowProc may give WM_USER, the same number, a meaning of its own; its
// default is the one the manager keeps.
static LRESULT AskDefId(HWND dialog) {
  char name[16];
  if (GetClassName(dialog, name, sizeof name) > 0 && std::strcmp(name, kDialogClass) == 0) {
    return SendMessage(dialog, DM_GETDEFID, 0, 0);
  }
  const State* state = Find(dialog);
  return state != nullptr && state->defId != 0 ? MAKELONG(state->defId, DC_HASDEFID) : 0;
}

void TrackDefaultButton(HWND dialog) {
  HWND focus = GetFocus();
  State* state = Find(dialog);
  if (state != nullptr) state->seenFocus = focus;
  if (focus != 0 && !IsChild(dialog, focus)) return;
  HWND chosen = 0;
  if (focus != 0 && IsPushButton(focus)) {
    chosen = focus;
  } else {
    LRESULT def = AskDefId(dialog);
    if (HIWORD(def) == DC_HASDEFID) chosen = GetDlgItem(dialog, LOWORD(def));
  }
  for (HWND h : Controls(dialog)) {
    if (h == chosen) {
      if (IsPushButton(h)) SetButtonLook(h, true);
    } else if ((Style(h) & kButtonTypeMask) == BS_DEFPUSHBUTTON && IsPushButton(h)) {
      SetButtonLook(h, false);
    }
  }
}

WORD DefaultId(HWND dialog) {
  LRESULT def = AskDefId(dialog);
  return HIWORD(def) == DC_HASDEFID ? LOWORD(def) : static_cast<WORD>(IDOK);
}

void PressButton(HWND dialog, WORD id) {
  HWND button = GetDlgItem(dialog, id);
  if (button != 0 && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, button != 0 ? MAKELPARAM(button, BN_CLICKED) : 0);
}

HWND FindMnemonic(HWND dialog, HWND from, unsigned ch) {
  if (ch == 0 || ch >= 0x80) return 0;
  int wanted = std::tolower(static_cast<int>(ch));
  std::vector<HWND> list = Controls(dialog);
  if (list.empty()) return 0;
  bool ignored = false;
  int start = Anchor(list, from, false, ignored);
  // The control that has the focus is looked at last.
  int found = Step(list, start, false, true, [&](HWND h) {
    if (!Usable(h)) return false;
    bool isStatic = IsStaticControl(h);
    if (isStatic && (Style(h) & SS_NOPREFIX) != 0) return false;
    if (!isStatic && (DlgCode(h, nullptr) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON |
                                             DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) == 0) {
      return false;
    }
    char text[256];
    GetWindowText(h, text, sizeof text);
    return Mnemonic(text) == wanted;
  });
  return found < 0 ? 0 : list[static_cast<std::size_t>(found)];
}

void ActivateMnemonic(HWND dialog, HWND control) {
  if (IsStaticControl(control)) {
    std::vector<HWND> list = Controls(dialog);
    int next = Step(list, IndexOf(list, control), false, false,
                    [](HWND h) { return Usable(h) && !IsStaticControl(h); });
    if (next < 0) return;
    control = list[static_cast<std::size_t>(next)];
  }
  if (IsPushButton(control)) {
    PressButton(dialog, static_cast<WORD>(GetDlgCtrlID(control)));
    return;
  }
  LRESULT code = DlgCode(control, nullptr);
  SetDlgFocus(dialog, control);
  if ((code & (DLGC_BUTTON | DLGC_RADIOBUTTON)) != 0) SendSpace(control);
}

}  // namespace dialog

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  using namespace dialog;
  if (!IsWindow(dialog)) return 0;
  std::vector<HWND> list = Controls(dialog);
  if (list.empty()) return 0;
  bool includeStart = false;
  int start = Anchor(list, control, previous != 0, includeStart);
  int found = Step(list, start, previous != 0, includeStart,
                   [](HWND h) { return Usable(h) && (Style(h) & WS_TABSTOP) != 0; });
  return found >= 0 ? list[static_cast<std::size_t>(found)] : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  using namespace dialog;
  if (!IsWindow(dialog)) return 0;
  std::vector<HWND> list = Controls(dialog);
  int at = IndexOf(list, control);
  if (at < 0) return 0;
  // The group runs from the control with WS_GROUP at or before this one up to the next one.
  int first = at;
  while (first > 0 && (Style(list[static_cast<std::size_t>(first)]) & WS_GROUP) == 0) --first;
  int end = at + 1;
  int n = static_cast<int>(list.size());
  while (end < n && (Style(list[static_cast<std::size_t>(end)]) & WS_GROUP) == 0) ++end;
  std::vector<HWND> group(list.begin() + first, list.begin() + end);
  int found = Step(group, at - first, previous != 0, false, Usable);
  return found < 0 ? control : group[static_cast<std::size_t>(found)];
}
