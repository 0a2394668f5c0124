// Registers the standard control classes when the program starts. This object file is linked
// into every program that uses the controls (see CMakeLists.txt), so the classes exist before
// WinMain runs.
#include "controls/procs.h"
#include "controls/scroll_bar.h"
#include "user/frame_ext.h"

namespace controls {
namespace {

void Register(const char* name, WNDPROCPTR proc, UINT style, LPCSTR cursor) {
  WNDCLASS wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(0, cursor);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

bool RegisterAll() {
  Register("button", ButtonProc, CS_DBLCLKS, IDC_ARROW);
  Register("static", StaticProc, 0, IDC_ARROW);
  Register("edit", EditProc, CS_DBLCLKS, IDC_IBEAM);
  Register("listbox", ListBoxProc, CS_DBLCLKS, IDC_ARROW);
  Register("scrollbar", ScrollBarProc, CS_DBLCLKS, IDC_ARROW);
  user::FrameExtensions& ext = user::Extensions();
  ext.paintScrollBars = PaintWindowScrollBars;
  ext.scrollBarPress = WindowScrollBarPress;
  user::AddWindowGoneHandler(ForgetWindowScrollBars);
  return true;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
}  // namespace controls
