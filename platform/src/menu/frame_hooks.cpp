/*
 * Connects the menus to window frames by storing callbacks in user::Extensions(), through which
 * the frame code measures, paints, runs, loads and frees them.
 */
#include "menu/frame_hooks.h"

#include "menu/layout.h"
#include "menu/loop.h"
#include "menu/paint.h"
#include "user/frame_ext.h"
#include "win/menu.h"
#include "win/window.h"

namespace menu {
namespace {

int BarHeight(HWND, HMENU handle, int width) {
  const Menu* m = Find(handle);
  return m != nullptr ? LayoutBar(*m, width).height : ::GetSystemMetrics(SM_CYMENU) + 1;
}

void PaintMenuBar(HWND hwnd, HDC hdc, const RECT& bar) {
  const Menu* m = Find(::GetMenu(hwnd));
  // A handle that names no menu still gets a bar: one empty row, matching the SM_CYMENU + 1 that
  // BarHeight reports for it.
  if (m == nullptr) {
    Menu empty;
    PaintBar(hdc, bar, empty, -1);
    return;
  }
  PaintBar(hdc, bar, *m, SelectedBarItem(hwnd));
}

void DestroyWindowMenu(HMENU handle) {
  ::DestroyMenu(handle);
}

}  // namespace

void RegisterFrameHooks() {
  user::FrameExtensions& ext = user::Extensions();
  ext.menuBarHeight = BarHeight;
  ext.paintMenuBar = PaintMenuBar;
  ext.menuCommand = RunMenuMode;
  ext.loadMenu = ::LoadMenu;
  ext.destroyMenu = DestroyWindowMenu;
}

}  // namespace menu
