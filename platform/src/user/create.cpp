// Creating and destroying windows, with the classic order of messages.
#include <cstring>

#include "gdi/surface_dc.h"
#include "host/host.h"
#include "user/frame_ext.h"
#include "user/internal.h"

namespace user {
namespace {

constexpr int kDefaultX = 40;
constexpr int kDefaultY = 40;
constexpr int kDefaultWidth = 400;
constexpr int kDefaultHeight = 300;

bool IsOverlapped(DWORD style) {
  return (style & (WS_POPUP | WS_CHILD)) == 0;
}

std::vector<void (*)(HWND)>& GoneHandlers() {
  static std::vector<void (*)(HWND)> handlers;
  return handlers;
}

void SendDestroy(Window& w) {
  HWND h = w.handle;
  ::SendMessage(h, WM_DESTROY, 0, 0);
  Window* again = Find(h);
  if (again == nullptr) return;
  std::vector<HWND> kids = again->children;
  for (HWND c : kids) {
    if (Window* cw = Find(c); cw != nullptr && !cw->destroying) {
      cw->destroying = true;
      SendDestroy(*cw);
    }
  }
}

void FreeTree(HWND h) {
  Window* w = Find(h);
  if (w == nullptr) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) FreeTree(c);
  ::SendMessage(h, WM_NCDESTROY, 0, 0);
  w = Find(h);
  if (w == nullptr) return;
  PurgeWindow(h);
  ForgetInputState(h);
  OnWindowGone(h);
  if (Window* parent = Find(w->parent)) std::erase(parent->children, h);
  if (IsTopLevel(*w) && w->menu != 0 && Extensions().destroyMenu) Extensions().destroyMenu(w->menu);
  for (auto handler : GoneHandlers()) handler(h);
  if (w->surface) {
    gdi::ForgetSurface(w->surface.get());
    host::Current().DestroyWindow(h);
  }
  Release(h);
}

}  // namespace

void AddWindowGoneHandler(void (*handler)(HWND hwnd)) {
  if (handler != nullptr) GoneHandlers().push_back(handler);
}

}  // namespace user

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param) {
  using namespace user;
  const WindowClass* cls = FindClass(className);
  if (cls == nullptr) return 0;
  bool child = (style & WS_CHILD) != 0;
  Window* parentWindow = Find(parent);
  if (child && parentWindow == nullptr) return 0;
  if (!child && parent != 0 && parentWindow == nullptr) return 0;

  Window* w = Allocate();
  if (w == nullptr) return 0;
  HWND h = w->handle;
  w->cls = cls;
  w->proc = cls->info.lpfnWndProc;
  if (IsOverlapped(style)) style |= WS_CAPTION | WS_CLIPSIBLINGS;
  bool visible = (style & WS_VISIBLE) != 0;
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->instance = instance;
  w->text = windowName != nullptr ? windowName : "";
  w->extra.assign(static_cast<std::size_t>(cls->info.cbWndExtra > 0 ? cls->info.cbWndExtra : 0), 0);
  if (child) {
    w->parent = parent;
    w->id = static_cast<WORD>(menu);
  } else {
    w->parent = Desktop();
    // The owner is the top-level window of the window named as parent.
    if (Window* top = TopLevelOf(parentWindow)) w->owner = top->handle;
    if (menu == 0 && cls->info.lpszMenuName != nullptr && Extensions().loadMenu) {
      menu = Extensions().loadMenu(instance, cls->info.lpszMenuName);
    }
    w->menu = menu;
    w->topmost = (exStyle & WS_EX_TOPMOST) != 0;
  }
  if (x == CW_USEDEFAULT) {
    x = child ? 0 : kDefaultX;
    y = child ? 0 : kDefaultY;
  }
  if (width == CW_USEDEFAULT) {
    width = kDefaultWidth;
    height = kDefaultHeight;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;

  // Top-level windows before their first message: placed in front of the others of their kind.
  Window* parentEntry = Find(w->parent);
  if (child) {
    parentEntry->children.push_back(h);
  } else {
    auto& list = parentEntry->children;
    auto it = list.begin();
    if (!InTopmostBand(*w)) {
      while (it != list.end() && Find(*it) != nullptr && InTopmostBand(*Find(*it))) ++it;
    }
    list.insert(it, h);
    w->surface = std::make_unique<gdi::Surface>();
  }

  CREATESTRUCT cs{
      param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
      windowName, className, exStyle};
  if (!child) {
    MINMAXINFO mmi{};
    RECT screen = host::Current().ScreenRect();
    mmi.ptMaxSize = POINT{screen.right - screen.left, screen.bottom - screen.top};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    ::SendMessage(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  w = Find(h);
  if (w == nullptr) return 0;
  w->rect = RECT{x, y, x + width, y + height};
  w->client = w->rect;
  if (w->surface) w->surface->Resize(width, height);

  if (::SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    if (Find(h) != nullptr) FreeTree(h);
    return 0;
  }
  if ((w = Find(h)) == nullptr) return 0;
  w->created = true;
  RecalcClient(*w);
  if (::SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    ::DestroyWindow(h);
    return 0;
  }
  if ((w = Find(h)) == nullptr) return 0;
  ::SendMessage(h, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  if ((w = Find(h)) == nullptr) return 0;
  ::SendMessage(h, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  if (Find(h) == nullptr) return 0;
  if (!child) {
    Restack();
    host::Current().SetTitle(h, w->text.c_str());
    gdi::Surface icon;
    if (cls->info.hIcon != 0 && Extensions().iconPicture != nullptr &&
        Extensions().iconPicture(cls->info.hIcon, icon)) {
      host::Current().SetIcon(h, icon);
    }
  }
  if (visible) ::ShowWindow(h, SW_SHOW);
  return Find(h) != nullptr ? h : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu,
                        instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  using namespace user;
  Window* w = Find(hwnd);
  if (w == nullptr || hwnd == Desktop() || w->destroying) return FALSE;
  w->destroying = true;
  if (IsTopLevel(*w)) {
    // Windows it owns go first.
    std::vector<HWND> owned;
    for (HWND t : TopLevelWindows()) {
      if (Window* tw = Find(t); tw != nullptr && tw->owner == hwnd) owned.push_back(t);
    }
    for (HWND t : owned) ::DestroyWindow(t);
  }
  if ((w = Find(hwnd)) == nullptr) return TRUE;
  if ((w->style & WS_VISIBLE) != 0) {
    ::ShowWindow(hwnd, SW_HIDE);
    if ((w = Find(hwnd)) == nullptr) return TRUE;
  }
  SendDestroy(*w);
  FreeTree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  return user::Find(hwnd) != nullptr && hwnd != user::Desktop() ? TRUE : FALSE;
}
