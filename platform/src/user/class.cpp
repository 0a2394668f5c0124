// Window classes: registration and lookup by name, without regard to case.
#include <strings.h>

#include <cstring>

#include "base/utf8.h"
#include "user/wnd.h"

namespace user {
namespace {

std::vector<std::unique_ptr<WindowClass>>& Classes() {
  static std::vector<std::unique_ptr<WindowClass>> classes;
  return classes;
}

}  // namespace

const WindowClass* FindClass(LPCSTR name) {
  if (name == nullptr) return nullptr;
  for (const auto& c : Classes()) {
    if (strcasecmp(c->name.c_str(), name) == 0) return c.get();
  }
  return nullptr;
}

}  // namespace user

ATOM RegisterClass(const WNDCLASS* wc) {
  if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) return 0;
  if (user::FindClass(wc->lpszClassName) != nullptr) return 0;
  static ATOM nextAtom = 0xC000;
  auto c = std::make_unique<user::WindowClass>();
  c->name = wc->lpszClassName;
  c->atom = nextAtom++;
  c->info = *wc;
  if (wc->lpszMenuName != nullptr && !IS_INTRESOURCE(wc->lpszMenuName)) {
    c->menuName = wc->lpszMenuName;
  }
  c->info.lpszClassName = c->name.c_str();
  c->info.lpszMenuName = c->menuName.empty() ? wc->lpszMenuName : c->menuName.c_str();
  ATOM atom = c->atom;
  user::Classes().push_back(std::move(c));
  return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto& classes = user::Classes();
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (className != nullptr && strcasecmp((*it)->name.c_str(), className) == 0) {
      // A class stays while windows of it exist: they point at it.
      for (HWND h = 2; h < 0xFFFE; ++h) {
        if (const user::Window* w = user::Find(h); w != nullptr && w->cls == it->get())
          return FALSE;
      }
      classes.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wc) {
  const user::WindowClass* c = user::FindClass(className);
  if (c == nullptr || wc == nullptr) return FALSE;
  *wc = c->info;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  const user::Window* w = user::Find(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  return utf8::CopyOut(w->cls->name, buffer, size);
}
