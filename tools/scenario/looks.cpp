/*
 * Looks up the program's windows, controls and menus and describes them as values or lines of
 * text. Each call queries the current state and nothing is kept between calls. Most answers come
 * from the Windows functions; the topmost flag and the framebuffer are read from the user::Window
 * record instead.
 */
#include "looks.h"

#include <strings.h>

#include "dialog/message_box.h"
#include "gdi/png.h"
#include "user/wnd.h"
#include "win/dialog.h"
#include "win/menu.h"
#include "win/window.h"
#include "words.h"

namespace scenario {
namespace {

std::string ClassName(HWND hwnd) {
  char name[256] = "";
  GetClassName(hwnd, name, sizeof name);
  return name;
}

// Windows of the platform itself that are never the program's main window.
bool IsPlatformWindow(HWND hwnd) {
  std::string cls = ClassName(hwnd);
  for (const char* name : {dialog::kMessageBoxClass, "MenuPopup", "HelpViewer"}) {
    if (strcasecmp(cls.c_str(), name) == 0) return true;
  }
  return false;
}

const char* Bit(bool on) {
  return on ? "1" : "0";
}

// Adds one line per item, depth first: the items of a pop-up follow its own line before the next
// item of the outer menu.
void AddMenu(HMENU menu, std::vector<std::string>& out) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    // For an item that opens a pop-up, GetMenuState puts an item count in the high byte. The
    // checked and grayed flags are in the low byte, so the masks below suit both kinds.
    UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    HMENU sub = GetSubMenu(menu, i);
    char text[256] = "";
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    int id = sub != 0 ? -1 : static_cast<int>(GetMenuItemID(menu, i));
    out.push_back("item " + std::to_string(id) + " checked=" + Bit((state & MF_CHECKED) != 0) +
                  " grayed=" + Bit((state & MF_GRAYED) != 0) + " " + Quote(text));
    if (sub != 0) AddMenu(sub, out);
  }
}

}  // namespace

// The first visible candidate is returned at once. The first hidden one is only remembered, and is
// used if the walk finds no visible one.
HWND MainWindow() {
  HWND hidden = 0;
  for (HWND h : user::TopLevelWindows()) {
    if (GetWindow(h, GW_OWNER) != 0 || IsPlatformWindow(h)) continue;
    if (IsWindowVisible(h)) return h;
    if (hidden == 0) hidden = h;
  }
  return hidden;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  if (parent == 0) return out;
  for (HWND h = GetWindow(parent, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    out.push_back(h);
  }
  return out;
}

int ControlId(HWND control) {
  // An identifier of -1 becomes 65535 here. FindControl masks its argument too, so either spelling
  // matches.
  return GetDlgCtrlID(control) & 0xFFFF;
}

HWND FindControl(HWND parent, int id) {
  for (HWND h : Children(parent)) {
    if (ControlId(h) == (id & 0xFFFF)) return h;
  }
  return 0;
}

std::string WindowText(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  // GetWindowText writes a closing NUL, hence the extra character; the resize drops it and
  // whatever was not filled.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  int n = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  return text;
}

POINT Centre(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string FocusValue() {
  HWND focus = GetFocus();
  if (focus == 0) return "none";
  // Only a child window has a control identifier, so a focused window without WS_CHILD is reported
  // by a word.
  if ((static_cast<DWORD>(GetWindowLong(focus, GWL_STYLE)) & WS_CHILD) == 0) return "window";
  return std::to_string(ControlId(focus));
}

std::vector<std::string> WindowLines() {
  std::vector<std::string> out;
  HWND active = GetActiveWindow();
  for (HWND h : user::TopLevelWindows()) {
    RECT r{};
    GetWindowRect(h, &r);
    const user::Window* w = user::Find(h);
    out.push_back("window " + ClassName(h) + " " + Quote(WindowText(h)) + " " +
                  std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                  std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top) +
                  " visible=" + Bit(IsWindowVisible(h) != 0) +
                  " topmost=" + Bit(w != nullptr && w->topmost) +
                  " iconic=" + Bit(IsIconic(h) != 0) + " active=" + Bit(h == active));
  }
  return out;
}

std::vector<std::string> MenuLines(HWND window) {
  std::vector<std::string> out;
  if (window == 0) return out;
  if (HMENU bar = GetMenu(window); bar != 0) AddMenu(bar, out);
  if ((static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & WS_SYSMENU) != 0) {
    // FALSE asks for the menu as it is now; TRUE would reset it to the default and lose the
    // program's changes.
    if (HMENU sys = GetSystemMenu(window, FALSE); sys != 0) AddMenu(sys, out);
  }
  return out;
}

bool WriteSnapshot(HWND window, const std::string& path, std::string& error) {
  const user::Window* w = user::Find(window);
  // The surface may be absent or have no width, and there is then nothing to write as an image.
  if (w == nullptr || !w->surface || w->surface->width == 0) {
    error = "the window has no framebuffer";
    return false;
  }
  if (!gdi::WritePng(*w->surface, path.c_str())) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace scenario
