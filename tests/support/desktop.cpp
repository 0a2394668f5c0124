#include "desktop.h"

#include <vector>

namespace test {

host::HeadlessHost& TestHost() {
  static host::HeadlessHost& host = host::InstallHeadless();
  return host;
}

int DispatchAll() {
  int n = 0;
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++n;
  }
  return n;
}

void DropQueued() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
  }
}

void ClearDesktop() {
  std::vector<HWND> tops;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
  for (HWND h : tops) DestroyWindow(h);
  ReleaseCapture();
  DropQueued();
}

bool RegisterTestClass(const char* name, WNDPROCPTR proc, int background, UINT style) {
  WNDCLASS wc{};
  if (GetClassInfo(0, name, &wc)) return true;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(background + 1);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

void DesktopTest::SetUp() {
  Host().SetScreen(640, 480);
  Host().SetKeepsWindowsInReach(false);
}

void DesktopTest::TearDown() {
  ClearDesktop();
}

void DesktopTest::Key(unsigned vk, bool down, unsigned mods) {
  if (down) {
    Host().KeyDown(vk, mods);
  } else {
    Host().KeyUp(vk, mods);
  }
}

}  // namespace test
