// What every standard control shares: its per-window state, notifications to the parent,
// colour requests, its font and a device context set up for drawing it.
#pragma once

#include <memory>
#include <unordered_map>

#include "gdi/fill.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/window.h"

namespace controls {

// The state of the controls of one class, one entry per window, made at WM_NCCREATE and dropped
// at WM_NCDESTROY.
template <class State>
class StateTable {
 public:
  State* Find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
  }
  State& Make(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  void Drop(HWND hwnd) { states_.erase(hwnd); }

 private:
  std::unordered_map<HWND, std::unique_ptr<State>> states_;
};

inline DWORD Style(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

RECT ClientRect(HWND hwnd);

// WM_COMMAND to the parent: wParam the id, lParam MAKELPARAM(hwnd, code).
void Notify(HWND hwnd, int code);

// Asks the parent for the control's colours (WM_CTLCOLOR) and returns the brush it answered,
// or the system brush of `fallback` when it answered none.
HBRUSH CtlColor(HWND hwnd, HDC hdc, int type, int fallback);

// The font a control draws with: the one WM_SETFONT gave it, else ANSI_VAR_FONT.
HFONT FontOf(HFONT set);

// A device context of the control's client area with its font selected, released on
// destruction.
class ControlDC {
 public:
  ControlDC(HWND hwnd, HFONT font);
  ~ControlDC();
  ControlDC(const ControlDC&) = delete;
  ControlDC& operator=(const ControlDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ oldFont_;
};

// The controls paint their faces with the layer's own fills.
using gdi::FillSys;
using gdi::SysBrush;

// The bevel of a raised face: highlight on the top and left, `shadow` lines of shadow on the
// bottom and right, inside r.
void RaisedBevel(HDC hdc, const RECT& r, int shadow);

}  // namespace controls
