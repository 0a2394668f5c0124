/*
 * Connects the running test to its parent window: SetUp creates the window, input helpers feed the
 * headless host, and ParentProc turns the messages that arrive into notes on the test object. A
 * window procedure has no access to the fixture, so a file-level pointer tells it which test is
 * active. Low-level input helpers leave the queue alone, while Click, Key and Type pump it when
 * they are done.
 */
#include "fixture.h"

namespace test {
namespace {

// Set from SetUp until TearDown. Tests must run one at a time, as there is a single slot.
ControlTest* current = nullptr;
const char kParent[] = "ControlParent";

}  // namespace

// Records control messages for the running test.
LRESULT ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  ControlTest* t = current;
  if (t == nullptr) return DefWindowProc(h, m, w, l);
  DWORD now = GetTickCount();
  switch (m) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The two kinds pack lParam in opposite order: WM_COMMAND has the control in the low word
      // and the code in the high one, scroll requests the position low and the control high.
      t->notes_.push_back(Note{m,
                               w,
                               m == WM_COMMAND ? LOWORD(l) : HIWORD(l),
                               m == WM_COMMAND ? HIWORD(l) : LOWORD(l),
                               {},
                               now});
      return 0;
    case WM_LBUTTONDOWN:
      t->notes_.push_back(Note{m, w, 0, LOWORD(l), {}, now});
      return 0;
    case WM_DRAWITEM: {
      Note n{m, w, 0, 0, {}, now};
      // Copied by value because the pointer is good only while the message is being handled.
      n.draw = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      t->notes_.push_back(n);
      return TRUE;
    }
    case WM_CTLCOLOR:
      t->notes_.push_back(Note{m, w, LOWORD(l), HIWORD(l), {}, now});
      if (t->ctlColorBrush_ != 0) {
        SetTextColor(static_cast<HDC>(w), t->ctlTextColor_);
        SetBkMode(static_cast<HDC>(w), TRANSPARENT);
        return t->ctlColorBrush_;
      }
      return DefWindowProc(h, m, w, l);
    default:
      return DefWindowProc(h, m, w, l);
  }
}

void ControlTest::SetUp() {
  Host().SetScreen(640, 480);
  ASSERT_TRUE(RegisterTestClass(kParent, ParentProc, COLOR_BTNFACE));
  // Set before the window exists, so creation messages are recorded too; they are cleared after
  // the pump.
  current = this;
  parent_ = CreateWindow(kParent, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 1, nullptr);
  Pump();
  notes_.clear();
}

void ControlTest::TearDown() {
  // Windows go first, while the pointer still leads to a live test that can take their last
  // messages.
  ClearDesktop();
  current = nullptr;
}

HWND ControlTest::Make(const char* cls, const char* text, DWORD style, RECT r, int id) {
  // Turns exclusive right and bottom edges into a size and passes the id in the menu argument, as
  // child windows expect.
  HWND h = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent_, static_cast<HMENU>(id), 1, nullptr);
  Pump();
  return h;
}

void ControlTest::Pump() {
  DispatchAll();
  UpdateWindow(parent_);
}

// Modifiers of mouse presses are keys held down around them.
void ControlTest::Down(int x, int y, unsigned mods) {
  if ((mods & host::kShift) != 0) KeyDown(VK_SHIFT, mods);
  if ((mods & host::kCtrl) != 0) KeyDown(VK_CONTROL, mods);
  Host().MouseDown(x, y, 1, mods);
}

void ControlTest::Up(int x, int y, unsigned mods) {
  // The button comes up before the modifier keys, mirroring Down. Pass the same modifiers to both,
  // or a key stays held.
  Host().MouseUp(x, y, 1, mods);
  if ((mods & host::kShift) != 0) KeyUp(VK_SHIFT);
  if ((mods & host::kCtrl) != 0) KeyUp(VK_CONTROL);
}

void ControlTest::Move(int x, int y) {
  Host().MouseMove(x, y);
}

void ControlTest::Click(int x, int y, unsigned mods) {
  Down(x, y, mods);
  Up(x, y, mods);
  Pump();
}

void ControlTest::KeyDown(unsigned vk, unsigned mods) {
  Host().KeyDown(vk, mods);
}

void ControlTest::KeyUp(unsigned vk, unsigned mods) {
  Host().KeyUp(vk, mods);
}

void ControlTest::Key(unsigned vk, unsigned mods) {
  KeyDown(vk, mods);
  KeyUp(vk, mods);
  Pump();
}

void ControlTest::Type(const std::string& utf8) {
  Host().Type(utf8);
  Pump();
}

std::vector<Note> ControlTest::Notes(UINT message) const {
  std::vector<Note> out;
  for (const Note& n : notes_) {
    if (n.message == message) out.push_back(n);
  }
  return out;
}

std::vector<WORD> ControlTest::Codes() const {
  std::vector<WORD> out;
  for (const Note& n : notes_) {
    if (n.message == WM_COMMAND) out.push_back(n.code);
  }
  return out;
}

std::string WindowText(HWND hwnd) {
  // Text beyond 511 bytes is cut, as the last byte is kept for the terminator.
  char buffer[512] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

}  // namespace test
