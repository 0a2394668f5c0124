// The small-caption tests on the shared headless host (desktop.h), a window class whose default
// processing is SmallCaptionProc, a log of what reaches it, scripted idle steps for the modal
// loops, and pixel access to a window's framebuffer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "caption/small_caption.h"
#include "desktop.h"
#include "idle_script.h"

namespace test {

struct Logged {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD style;  // the window's style when the message arrived
};

// WM_SYSCOMMAND (recorded, and carried out only while CarryOutSysCommands() is true), WM_CLOSE,
// WM_COMMAND and WM_INITMENU.
std::vector<Logged>& Log();
bool& CarryOutSysCommands();
extern const char kCaptionClass[];

// The program's mini window: style and size at creation, at (100, 50) unless told.
inline constexpr DWORD kMiniStyle = WS_SYSMENU | WS_MINIMIZEBOX | SMCAP_TOP;

class CaptionTest : public DesktopTest {
 protected:
  using Step = IdleScript::Step;

  void SetUp() override;
  void TearDown() override;

  // Steps run one per idle turn of a loop (menu, button tracking). When they are used up while
  // the mouse is still captured, the test fails and the capture is taken away.
  void Script(std::vector<Step> steps);

  // A window of the test class, shown and painted.
  HWND Make(DWORD style, RECT r, const char* title = "");
  // The mini window as the program makes it: caption one pixel taller than at creation.
  HWND Mini(int x = 100, int y = 50, const char* title = "");
  // Repaints the whole frame as the platform does on WM_NCPAINT.
  static void Repaint(HWND hwnd);

  // A pixel of the window's framebuffer (window coordinates) as a COLORREF.
  static COLORREF Pixel(HWND hwnd, int x, int y);
  // Checks a block of pixels at (x, y) against rows of letters: '.' face grey (192), 'g' grey
  // (128), 'w' white, 'k' black, 'n' navy (the active caption).
  static void ExpectArt(HWND hwnd, int x, int y, const std::vector<std::string>& rows,
                        const char* what);
  // The WM_SYSCOMMAND codes logged, in order.
  static std::vector<WPARAM> SysCommands();
  // Live GDI objects and device contexts: painting must give back all it takes.
  static int LiveGdi();

 private:
  IdleScript script_;
};

}  // namespace test
