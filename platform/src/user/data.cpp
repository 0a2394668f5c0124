// Window data: styles, identifiers, extra bytes, procedures, properties and text.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/host.h"
#include "user/internal.h"

namespace user {
namespace {

template <typename T>
bool ExtraRange(const Window& w, int index) {
  return index >= 0 && static_cast<std::size_t>(index) + sizeof(T) <= w.extra.size();
}

// The value of the window's extra bytes at index; 0 when they do not reach that far.
template <typename T>
T ReadExtra(const Window& w, int index) {
  if (!ExtraRange<T>(w, index)) return 0;
  T v;
  std::memcpy(&v, w.extra.data() + index, sizeof v);
  return v;
}

// Stores value in the window's extra bytes at index; the value it replaced, 0 (and nothing
// stored) when they do not reach that far.
template <typename T>
T ExchangeExtra(Window& w, int index, T value) {
  if (!ExtraRange<T>(w, index)) return 0;
  T old;
  std::memcpy(&old, w.extra.data() + index, sizeof old);
  std::memcpy(w.extra.data() + index, &value, sizeof value);
  return old;
}

}  // namespace
}  // namespace user

LONG GetWindowLong(HWND hwnd, int index) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    default:
      break;
  }
  return user::ReadExtra<LONG>(*w, index);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(std::exchange(w->style, static_cast<DWORD>(value)));
    case GWL_EXSTYLE:
      return static_cast<LONG>(std::exchange(w->exStyle, static_cast<DWORD>(value)));
    default:
      break;
  }
  return user::ExchangeExtra<LONG>(*w, index, value);
}

WORD GetWindowWord(HWND hwnd, int index) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWW_ID:
      return w->id;
    case GWW_HINSTANCE:
      return w->instance;
    case GWW_HWNDPARENT:
      return user::IsTopLevel(*w) ? w->owner : w->parent;
    default:
      break;
  }
  return user::ReadExtra<WORD>(*w, index);
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWW_ID:
      return std::exchange(w->id, value);
    case GWW_HINSTANCE:
      return std::exchange(w->instance, value);
    default:
      break;
  }
  return user::ExchangeExtra<WORD>(*w, index, value);
}

WNDPROCPTR GetWindowProc(HWND hwnd) {
  const user::Window* w = user::Find(hwnd);
  return w != nullptr ? w->proc : nullptr;
}

WNDPROCPTR SetWindowProc(HWND hwnd, WNDPROCPTR proc) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || proc == nullptr) return nullptr;
  WNDPROCPTR old = w->proc;
  w->proc = proc;
  return old;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || name == nullptr) return FALSE;
  for (auto& p : w->props) {
    if (strcasecmp(p.first.c_str(), name) == 0) {
      p.second = data;
      return TRUE;
    }
  }
  w->props.emplace_back(name, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr || name == nullptr) return 0;
  for (const auto& p : w->props) {
    if (strcasecmp(p.first.c_str(), name) == 0) return p.second;
  }
  return 0;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || name == nullptr) return 0;
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (strcasecmp(it->first.c_str(), name) == 0) {
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  }
  return 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (user::Find(hwnd) == nullptr) return FALSE;
  return ::SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""))
             ? TRUE
             : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  if (user::Find(hwnd) == nullptr || buffer == nullptr || size <= 0) return 0;
  return static_cast<int>(
      ::SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (user::Find(hwnd) == nullptr) return 0;
  return static_cast<int>(::SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND GetParent(HWND hwnd) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr || hwnd == user::Desktop()) return 0;
  return user::IsTopLevel(*w) ? w->owner : w->parent;
}

HWND SetParent(HWND child, HWND newParent) {
  user::Window* w = user::Find(child);
  user::Window* p = user::Find(newParent != 0 ? newParent : user::Desktop());
  if (w == nullptr || p == nullptr || user::IsTopLevel(*w)) return 0;
  HWND old = w->parent;
  if (user::Window* op = user::Find(old)) std::erase(op->children, child);
  w->parent = p->handle;
  p->children.push_back(child);
  user::InvalidateWhole(*w);
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr) return 0;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (relation == GW_OWNER) return user::IsTopLevel(*w) ? w->owner : 0;
  const user::Window* p = user::Find(w->parent);
  if (p == nullptr) return 0;
  const auto& sib = p->children;
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return sib.front();
    case GW_HWNDLAST:
      return sib.back();
    case GW_HWNDNEXT:
      return (it == sib.end() || it + 1 == sib.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV:
      return (it == sib.end() || it == sib.begin()) ? 0 : *(it - 1);
    default:
      return 0;
  }
}

HWND GetTopWindow(HWND hwnd) {
  return GetWindow(hwnd != 0 ? hwnd : user::Desktop(), GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation) {
  return GetWindow(hwnd, relation);
}

BOOL IsChild(HWND parent, HWND hwnd) {
  const user::Window* w = user::Find(hwnd);
  while (w != nullptr && !user::IsTopLevel(*w)) {
    if (w->parent == parent) return TRUE;
    w = user::Find(w->parent);
  }
  return FALSE;
}

HWND GetDesktopWindow() {
  return user::Desktop();
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  const user::Window* w = user::Find(parent);
  if (w == nullptr) return 0;
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  if (!PtInRect(&client, pt)) return 0;
  for (HWND c : w->children) {
    const user::Window* cw = user::Find(c);
    if (cw != nullptr && (cw->style & WS_VISIBLE) != 0 && PtInRect(&cw->rect, pt)) return c;
  }
  return parent;
}

HWND WindowFromPoint(POINT screen) {
  HWND found = user::RouteMouse(screen, nullptr);
  return found;
}

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  for (HWND h : user::TopLevelWindows()) {
    const user::Window* w = user::Find(h);
    if (w == nullptr) continue;
    if (className != nullptr && strcasecmp(w->cls->name.c_str(), className) != 0) continue;
    if (windowName != nullptr && w->text != windowName) continue;
    return h;
  }
  return 0;
}

HMENU GetMenu(HWND hwnd) {
  const user::Window* w = user::Find(hwnd);
  return w != nullptr && user::IsTopLevel(*w) ? w->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || !user::IsTopLevel(*w)) return FALSE;
  w->menu = menu;
  return SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                      SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void DrawMenuBar(HWND hwnd) {
  if (user::Find(hwnd) != nullptr) SendMessage(hwnd, WM_NCPAINT, 1, 0);
}
