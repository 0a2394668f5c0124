#include "fixture.h"

namespace test {
namespace {

host::HeadlessHost* theHost = nullptr;

LRESULT RecordProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  Log().push_back(Logged{h, m, w, l});
  return DefWindowProc(h, m, w, l);
}

}  // namespace

const char kRecorder[] = "Recorder";

std::vector<Logged>& Log() {
  static std::vector<Logged> log;
  return log;
}

std::vector<std::pair<HWND, UINT>> Filtered(const std::vector<UINT>& interesting) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const Logged& l : Log()) {
    for (UINT m : interesting) {
      if (l.message == m) out.emplace_back(l.hwnd, l.message);
    }
  }
  return out;
}

void UserTest::SetUp() {
  if (theHost == nullptr) {
    theHost = &host::InstallHeadless();
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = RecordProc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kRecorder;
    RegisterClass(&wc);
  }
  theHost->SetScreen(640, 480);
  Log().clear();
}

void UserTest::TearDown() {
  std::vector<HWND> tops;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) tops.push_back(h);
  for (HWND h : tops) DestroyWindow(h);
  ReleaseCapture();
  // Drain what is left, including a pending quit.
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
  }
  Log().clear();
}

host::HeadlessHost& UserTest::Host() {
  return *theHost;
}

int UserTest::Pump() {
  int n = 0;
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
    ++n;
  }
  return n;
}

void UserTest::MouseDown(int x, int y, int button) {
  Host().MouseDown(x, y, button);
}

void UserTest::MouseUp(int x, int y, int button) {
  Host().MouseUp(x, y, button);
}

void UserTest::MouseMove(int x, int y) {
  Host().MouseMove(x, y);
}

void UserTest::Key(unsigned vk, bool down, unsigned mods) {
  if (down) {
    Host().KeyDown(vk, mods);
  } else {
    Host().KeyUp(vk, mods);
  }
}

HWND UserTest::TopLevel(DWORD style, RECT r, const char* title) {
  return CreateWindow(kRecorder, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, 0,
                      0, 1, nullptr);
}

HWND UserTest::Child(HWND parent, int id, RECT r, DWORD extraStyle) {
  return CreateWindow(kRecorder, "", WS_CHILD | WS_VISIBLE | extraStyle, r.left, r.top,
                      r.right - r.left, r.bottom - r.top, parent, static_cast<HMENU>(id), 1,
                      nullptr);
}

}  // namespace test
