// The 3-D look: registration, auto-subclassing and the per-dialog subclass that draws the
// recesses after the dialog has painted.
#include <strings.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "controls/control.h"
#include "controls/ctl3d_state.h"
#include "win/ctl3d.h"

namespace ctl3d {
namespace {

struct State {
  // Each instance at most once, so a single Ctl3dUnregister removes it however often it was
  // registered.
  std::vector<HINSTANCE> registered;
  bool autoSubclass = false;
  std::unordered_map<HWND, WNDPROCPTR> subclassed;  // dialog -> its own procedure
};

State& S() {
  static State s;
  return s;
}

bool Recessed(HWND child) {
  char name[16] = {};
  GetClassName(child, name, sizeof name);
  bool kind = strcasecmp(name, "edit") == 0 || strcasecmp(name, "listbox") == 0;
  return kind && (controls::Style(child) & WS_BORDER) != 0 && IsWindowVisible(child);
}

// Runs the dialog's own procedure first and draws the recesses on top of what it painted. Once no
// instance is registered it only passes messages on.
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = S().subclassed.find(hwnd);
  if (it == S().subclassed.end()) return DefWindowProc(hwnd, message, wParam, lParam);
  WNDPROCPTR own = it->second;
  // The last message of the window: own is already copied, so the entry can go before the call.
  if (message == WM_NCDESTROY) S().subclassed.erase(it);
  LRESULT result = CallWindowProc(own, hwnd, message, wParam, lParam);
  // The dialog's procedure may have destroyed the window, hence the IsWindow check.
  if (message == WM_PAINT && IsWindow(hwnd) && !S().registered.empty()) {
    HDC hdc = GetDC(hwnd);
    if (hdc != 0) {
      PaintRecesses(hwnd, hdc);
      ReleaseDC(hwnd, hdc);
    }
  }
  return result;
}

}  // namespace

bool Enabled() {
  return S().autoSubclass && !S().registered.empty();
}

void PaintRecesses(HWND dialog, HDC hdc) {
  for (HWND c = GetWindow(dialog, GW_CHILD); c != 0; c = GetWindow(c, GW_HWNDNEXT)) {
    if (!Recessed(c)) continue;
    RECT r{};
    GetWindowRect(c, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    // One pixel larger than the child on each side: a child at (10, 10, 50, 30) gives (9, 9, 51,
    // 31), so the lines are at x 9 and 50 and y 9 and 30, outside the child.
    RECT o{tl.x - 1, tl.y - 1, br.x + 1, br.y + 1};
    controls::FillSys(hdc, RECT{o.left, o.top, o.right - 1, o.top + 1}, COLOR_BTNSHADOW);
    controls::FillSys(hdc, RECT{o.left, o.top, o.left + 1, o.bottom - 1}, COLOR_BTNSHADOW);
    controls::FillSys(hdc, RECT{o.left, o.bottom - 1, o.right, o.bottom}, COLOR_BTNHIGHLIGHT);
    controls::FillSys(hdc, RECT{o.right - 1, o.top, o.right, o.bottom}, COLOR_BTNHIGHLIGHT);
  }
}

}  // namespace ctl3d

BOOL Ctl3dRegister(HINSTANCE instance) {
  auto& r = ctl3d::S().registered;
  if (std::find(r.begin(), r.end(), instance) == r.end()) r.push_back(instance);
  return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
  auto& r = ctl3d::S().registered;
  auto it = std::find(r.begin(), r.end(), instance);
  if (it == r.end()) return FALSE;
  r.erase(it);
  // Registering again later does not bring the look back; Ctl3dAutoSubclass has to be called anew.
  if (r.empty()) ctl3d::S().autoSubclass = false;
  return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
  auto& r = ctl3d::S().registered;
  if (std::find(r.begin(), r.end(), instance) == r.end()) return FALSE;
  ctl3d::S().autoSubclass = true;
  return TRUE;
}

BOOL Ctl3dSubclassDlg(HWND dialog, WORD) {
  if (!IsWindow(dialog) || ctl3d::S().registered.empty()) return FALSE;
  // A second subclassing would store SubclassProc as the dialog's own procedure, and it would then
  // call itself without end.
  if (ctl3d::S().subclassed.count(dialog) != 0) return TRUE;
  WNDPROCPTR own = GetWindowProc(dialog);
  if (own == nullptr) return FALSE;
  // The entry is made before the procedure is swapped, because SubclassProc sends windows it does
  // not find to DefWindowProc.
  ctl3d::S().subclassed[dialog] = own;
  SetWindowProc(dialog, ctl3d::SubclassProc);
  InvalidateRect(dialog, nullptr, TRUE);
  return TRUE;
}
