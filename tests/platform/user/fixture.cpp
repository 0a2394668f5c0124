/*
 * Supplies the window class and the message log that the window-manager tests share. RecordProc
 * appends each message to the log before DefWindowProc handles it, so messages sent from inside
 * that default handling land after their cause. SetUp registers the class before a test can create
 * windows with TopLevel or Child.
 */
#include "fixture.h"

namespace test {
namespace {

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
  DesktopTest::SetUp();
  ASSERT_TRUE(RegisterTestClass(kRecorder, RecordProc, COLOR_WINDOW, CS_DBLCLKS));
  Log().clear();
}

void UserTest::TearDown() {
  DesktopTest::TearDown();
  // Emptied after the base teardown, so that messages recorded up to that point do not reach the
  // next test.
  Log().clear();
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
