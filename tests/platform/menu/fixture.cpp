/*
 * Runs menu tests against a recording window: its procedure logs the messages menus send, then
 * lets default handling continue. Setup hands idle time to a script, so a test stores its steps
 * first and then starts the menu, whose loop runs them. The helpers read the outcome from the log,
 * the window order, a window's surface and the menu layout. The log is one static list shared by
 * all tests, emptied in setup, in teardown and after each owner window is created.
 */
#include "fixture.h"

#include "menu/layout.h"
#include "user/wnd.h"

namespace test {
namespace {

LRESULT OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
      Log().push_back(Logged{h, m, w, l});
      // The low four bits of wParam belong to the system, so they are masked off before comparing.
      if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_MOVE) return 0;
      break;
    default:
      break;
  }
  return DefWindowProc(h, m, w, l);
}

}  // namespace

const char kOwner[] = "MenuOwner";

std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

void MenuTest::SetUp() {
  DesktopTest::SetUp();
  ASSERT_TRUE(RegisterTestClass(kOwner, OwnerProc, COLOR_WINDOW));
  Host().SetIdleHandler([this](std::uint32_t) { return script_.OnIdle(); });
  Log().clear();
}

void MenuTest::TearDown() {
  // The handler captures this, so it is removed while the fixture still exists.
  Host().SetIdleHandler(nullptr);
  DesktopTest::TearDown();
  Log().clear();
}

void MenuTest::Script(std::vector<Step> steps) {
  script_.Set(std::move(steps));
}

HWND MenuTest::Owner(DWORD style, RECT r, HMENU menu) {
  HWND h = CreateWindow(kOwner, "Owner", style | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, 0, menu, 1, nullptr);
  Pump();
  // Drops whatever creating the window logged.
  Log().clear();
  return h;
}

std::vector<WPARAM> MenuTest::Commands(UINT message) const {
  std::vector<WPARAM> out;
  for (const Logged& l : Log()) {
    if (l.message == message) out.push_back(l.wParam);
  }
  return out;
}

std::vector<HWND> MenuTest::Popups() {
  std::vector<HWND> out;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    char name[32];
    GetClassName(h, name, sizeof name);
    // The walk goes front to back, so inserting at the beginning leaves the frontmost pop-up last.
    if (std::string(name) == "MenuPopup" && IsWindowVisible(h)) out.insert(out.begin(), h);
  }
  return out;
}

std::uint32_t MenuTest::Pixel(HWND top, int x, int y) {
  const user::Window* w = user::Find(top);
  if (w == nullptr || !w->surface || x < 0 || y < 0 || x >= w->surface->width ||
      y >= w->surface->height) {
    return 0xFF000000u;
  }
  return w->surface->Row(y)[x];
}

POINT MenuTest::ItemCenter(HWND popup, int index) {
  const menu::Menu* m = menu::Find(static_cast<HMENU>(GetWindowWord(popup, 0)));
  if (m == nullptr) return POINT{-100, -100};
  menu::PopupLayout layout = menu::LayoutPopup(*m);
  const RECT& r = layout.items[static_cast<std::size_t>(index)];
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(popup, &p);
  return p;
}

}  // namespace test
