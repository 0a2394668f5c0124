// GetSystemMenu: each window's copy of the classic system menu, kept in a window property so a
// new window never sees the copy of one that is gone.
#include "menu/system_menu.h"

#include "menu/menu_table.h"
#include "win/window.h"

namespace menu {
namespace {

constexpr char kProperty[] = "#SystemMenu";

// Copies of windows that have been destroyed.
void SweepOrphans() {
  for (HMENU h : AllHandles()) {
    const Menu* m = Find(h);
    if (m == nullptr || m->systemOf == 0) continue;
    if (!::IsWindow(m->systemOf) || ::GetProp(m->systemOf, kProperty) != h) Free(h);
  }
}

HMENU MakeCopy(HWND hwnd) {
  HMENU h = ::CreatePopupMenu();
  if (h == 0) return 0;
  Find(h)->systemOf = hwnd;
  // clang-format off
  ::AppendMenu(h, MF_STRING,    SC_RESTORE,  "&Restore");
  ::AppendMenu(h, MF_STRING,    SC_MOVE,     "&Move");
  ::AppendMenu(h, MF_STRING,    SC_SIZE,     "&Size");
  ::AppendMenu(h, MF_STRING,    SC_MINIMIZE, "Mi&nimize");
  ::AppendMenu(h, MF_STRING,    SC_MAXIMIZE, "Ma&ximize");
  ::AppendMenu(h, MF_SEPARATOR, 0,           nullptr);
  ::AppendMenu(h, MF_STRING,    SC_CLOSE,    "&Close\tAlt+F4");
  // clang-format on
  HWND parent = ::GetParent(hwnd);
  if (parent == 0 || parent == ::GetDesktopWindow()) {
    ::AppendMenu(h, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(h, MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
  }
  ::SetProp(hwnd, kProperty, h);
  return h;
}

void Enable(HMENU h, UINT command, bool on) {
  ::EnableMenuItem(h, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

void UpdateSystemMenu(HWND hwnd, HMENU h) {
  DWORD style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
  bool minimized = ::IsIconic(hwnd) != 0;
  bool maximized = ::IsZoomed(hwnd) != 0;
  bool normal = !minimized && !maximized;
  Enable(h, SC_RESTORE, !normal);
  Enable(h, SC_MOVE, !maximized);
  Enable(h, SC_SIZE, normal && (style & WS_THICKFRAME) != 0);
  Enable(h, SC_MINIMIZE, !minimized && (style & WS_MINIMIZEBOX) != 0);
  Enable(h, SC_MAXIMIZE, !maximized && (style & WS_MAXIMIZEBOX) != 0);
}

}  // namespace menu

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!::IsWindow(hwnd)) return 0;
  menu::SweepOrphans();
  auto current = static_cast<HMENU>(::GetProp(hwnd, menu::kProperty));
  const menu::Menu* m = menu::Find(current);
  bool valid = m != nullptr && m->systemOf == hwnd;
  if (revert) {
    if (valid) menu::Free(current);
    ::RemoveProp(hwnd, menu::kProperty);
    return 0;
  }
  return valid ? current : menu::MakeCopy(hwnd);
}
