// Dialog items by identifier, their texts and numbers, check buttons, dialog units and callback
// instances.
#include <cstdint>
#include <cstdio>

#include "dialog/state.h"
#include "dialog/units.h"
#include "win/controls.h"
#include "win/window.h"

HWND GetDlgItem(HWND dialog, int id) {
  if (!IsWindow(dialog)) return 0;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    if (GetWindowWord(h, GWW_ID) == static_cast<WORD>(id)) return h;
  }
  return 0;
}

int GetDlgCtrlID(HWND control) {
  if (!IsWindow(control) || GetParent(control) == 0) return 0;
  return GetWindowWord(control, GWW_ID);
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (HWND item = GetDlgItem(dialog, id); item != 0) SetWindowText(item, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (item == 0) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return GetWindowText(item, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
  }
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  char text[64];
  if (GetDlgItem(dialog, id) == 0) return 0;
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  long value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p - '0');
    if (value > 0xFFFF) return 0;
    ++p;
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return 0;
  if (negative) value = -value;
  if (isSigned ? (value < -32768 || value > 32767) : value > 0xFFFF) return 0;
  if (translated != nullptr) *translated = TRUE;
  return static_cast<UINT>(isSigned ? static_cast<int>(value) : value);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item != 0 ? SendMessage(item, message, wParam, lParam) : 0;
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  dialog::State* state = dialog::Find(dialog);
  if (state == nullptr || rect == nullptr) return FALSE;
  rect->left = dialog::UnitsToPixelsX(rect->left, state->baseX);
  rect->right = dialog::UnitsToPixelsX(rect->right, state->baseX);
  rect->top = dialog::UnitsToPixelsY(rect->top, state->baseY);
  rect->bottom = dialog::UnitsToPixelsY(rect->bottom, state->baseY);
  return TRUE;
}

DWORD GetDialogBaseUnits() {
  dialog::FontUnits u = dialog::SystemFontUnits();
  return static_cast<DWORD>(MAKELONG(u.baseX, u.baseY));
}

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
  return proc;
}

HOOKPROC MakeProcInstance(HOOKPROC proc, HINSTANCE) {
  return proc;
}

void FreeProcInstance(DLGPROC) {}

void FreeProcInstance(HOOKPROC) {}
