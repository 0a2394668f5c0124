// Templates to windows: the dialog window sized so that its client area has the template's size,
// the controls in template order with the dialog font, then WM_INITDIALOG and the focus.
#include "dialog/create.h"

#include <algorithm>

#include "controls/ctl3d_state.h"
#include "dialog/navigate.h"
#include "dialog/state.h"
#include "dialog/units.h"
#include "resource/registry.h"
#include "win/controls.h"
#include "win/ctl3d.h"
#include "win/menu.h"
#include "win/window.h"

namespace dialog {
namespace {

LRESULT DialogWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(hwnd, message, wParam, lParam);
}

RECT ToPixels(int x, int y, int cx, int cy, const FontUnits& u) {
  int left = UnitsToPixelsX(x, u.baseX);
  int top = UnitsToPixelsY(y, u.baseY);
  return RECT{left, top, left + UnitsToPixelsX(cx, u.baseX), top + UnitsToPixelsY(cy, u.baseY)};
}

// Grows the window around its client area until the client has the wanted size (a menu bar may
// wrap to another row once the width changes, hence the second round).
void FitClient(HWND hwnd, int clientX, int clientY, int width, int height) {
  for (int round = 0; round < 2; ++round) {
    RECT window{};
    RECT client{};
    GetWindowRect(hwnd, &window);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    int left = origin.x - window.left;
    int top = origin.y - window.top;
    int extraX = (window.right - window.left) - client.right;
    int extraY = (window.bottom - window.top) - client.bottom;
    int x = clientX - left;
    int y = clientY - top;
    if (round > 0 && client.right == width && client.bottom == height) return;
    SetWindowPos(hwnd, 0, x, y, width + extraX, height + extraY,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

// Keeps a top-level dialog on the screen when it fits there.
void KeepOnScreen(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  int x = std::max(0, std::min(static_cast<int>(r.left), screenW - (r.right - r.left)));
  int y = std::max(0, std::min(static_cast<int>(r.top), screenH - (r.bottom - r.top)));
  if (x != r.left || y != r.top) {
    SetWindowPos(hwnd, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

bool CreateControls(HWND dialog, HINSTANCE instance, const resource::Dialog& tmpl,
                    const FontUnits& units) {
  for (const resource::DialogItem& item : tmpl.items) {
    RECT r = ToPixels(item.x, item.y, item.cx, item.cy, units);
    DWORD style = item.style | WS_CHILD;
    HWND control =
        CreateWindowEx(0, item.className, item.text, style, r.left, r.top, r.right - r.left,
                       r.bottom - r.top, dialog, static_cast<HMENU>(item.id), instance, nullptr);
    if (control == 0) return false;
    SendMessage(control, WM_SETFONT, units.font, FALSE);
  }
  return true;
}

}  // namespace

const char kDialogClass[] = "#32770";

LPCSTR DialogClass() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogWndProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    return RegisterClass(&wc) != 0;
  }();
  return registered ? kDialogClass : nullptr;
}

HWND CreateFromTemplate(HINSTANCE instance, const resource::Dialog& tmpl, HWND owner, DLGPROC proc,
                        LPARAM init) {
  LPCSTR className = tmpl.className != nullptr ? tmpl.className : DialogClass();
  if (className == nullptr) return 0;
  FontUnits units = TemplateFont(tmpl);
  RECT r = ToPixels(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy, units);
  if ((tmpl.style & DS_ABSALIGN) == 0 && IsWindow(owner)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&r, origin.x, origin.y);
  }
  DWORD style = tmpl.style & ~static_cast<DWORD>(WS_VISIBLE);
  DWORD exStyle = (tmpl.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0;
  HMENU menu = (style & WS_CHILD) == 0 && tmpl.menu != nullptr ? LoadMenu(instance, tmpl.menu) : 0;
  HWND dialog = CreateWindowEx(exStyle, className, tmpl.caption, style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, owner, menu, instance, nullptr);
  if (dialog == 0) {
    if (menu != 0) DestroyMenu(menu);
    return 0;
  }
  State* state = Attach(dialog);
  if (state == nullptr) {
    DestroyWindow(dialog);
    return 0;
  }
  state->font = units.font;
  state->baseX = units.baseX;
  state->baseY = units.baseY;
  SetProcedure(dialog, proc);
  FitClient(dialog, r.left, r.top, r.right - r.left, r.bottom - r.top);
  if ((style & WS_CHILD) == 0) KeepOnScreen(dialog);
  SendMessage(dialog, WM_SETFONT, units.font, FALSE);
  if (!CreateControls(dialog, instance, tmpl, units)) {
    DestroyWindow(dialog);
    return 0;
  }
  // Auto-subclassing gives every new dialog the recessed edits and list boxes of the 3-D look.
  if (ctl3d::Enabled()) Ctl3dSubclassDlg(dialog, CTL3D_ALL);
  // The initial default button is the first that says it is one.
  for (HWND h : Controls(dialog)) {
    if ((DlgCode(h, nullptr) & DLGC_DEFPUSHBUTTON) != 0) {
      state->defId = static_cast<WORD>(GetDlgCtrlID(h));
      break;
    }
  }
  HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
  LRESULT focusFirst = SendMessage(dialog, WM_INITDIALOG, first, init);
  if (!IsWindow(dialog)) return 0;
  if ((state = Find(dialog)) != nullptr) state->initializing = false;
  if (focusFirst != 0 && first != 0) SetDlgFocus(dialog, first);
  if ((state = Find(dialog)) != nullptr) {
    HWND focus = GetFocus();
    if (IsChild(dialog, focus)) state->lastFocus = focus;
  }
  if ((tmpl.style & WS_VISIBLE) != 0) ShowWindow(dialog, SW_SHOWNORMAL);
  return IsWindow(dialog) ? dialog : 0;
}

}  // namespace dialog

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
  const resource::Dialog* tmpl = resource::FindDialog(instance, name);
  if (tmpl == nullptr) return 0;
  return dialog::CreateFromTemplate(instance, *tmpl, owner, proc, init);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, name, owner, proc, 0);
}
