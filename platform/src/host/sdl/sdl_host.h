// The desktop host: SDL2 windows, input and clock.
//
// Every visible top-level window is one borderless native window that shows the window's
// framebuffer through the SDL window surface (no OpenGL). On a high-DPI screen every native
// window is a whole factor k larger than the platform's window: presents draw each pixel as a
// k x k block and pointer positions are divided by k, so the platform never sees the factor.
//
// Environment:
//   SPINDEX_SCALE        the factor k (1 to 8); without it, 2 when the display has 192 dpi or
//                        more, else 1.
//   SDL_VIDEO_X11_WMCLASS  the X window class of every window; "spindex" when not set.
//   SPINDEX_FIRST_FRAME  when set, the first present that reaches the screen writes
//                        "first-frame <CLOCK_MONOTONIC in ms>" on stderr (start-up benchmarks).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace host {

// The X window class (WM_CLASS) of the native windows.
inline constexpr char kWindowClass[] = "spindex";

// A window given no icon of its own shows the program's icon: the first icon given to any window.
class SdlHost : public Host {
 public:
  // Starts SDL video and events. Returns null and a one-line reason in `error` when there is
  // no display to open.
  static std::unique_ptr<SdlHost> Open(std::string& error);
  ~SdlHost() override;

  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // firstWait is called once, on the program's thread, when it first waits for input.
  void CallOnFirstWait(std::function<void()> firstWait) { firstWait_ = std::move(firstWait); }

  std::uint32_t Ticks() override;
  bool NextEvent(Event& event) override;
  void WaitEvent(std::uint32_t timeoutMs) override;
  void Wake() override;
  void BusyWaitSlice() override;
  RECT ScreenRect() override;
  bool KeepsWindowsInReach() const override { return true; }
  void ShowWindow(HWND hwnd, const RECT& rect, bool show) override;
  void MoveWindow(HWND hwnd, const RECT& rect) override;
  void DestroyWindow(HWND hwnd) override;
  void SetTopmost(HWND hwnd, bool topmost) override;
  void SetStacking(const std::vector<HWND>& topFirst) override { stacking_ = topFirst; }
  void SetMinimized(HWND hwnd, bool minimized) override;
  void SetTitle(HWND hwnd, const char* utf8) override;
  void SetIcon(HWND hwnd, const gdi::Surface& icon) override;
  void Activate(HWND hwnd) override;
  void Present(HWND hwnd, const gdi::Surface& surface) override;
  void CaptureMouse(bool on) override;

  // The whole scale factor between platform pixels and native pixels.
  int Scale() const { return scale_; }
  // The SDL window id of hwnd's native window; 0 while it has none.
  std::uint32_t NativeId(HWND hwnd) const;

 private:
  struct Native {
    SDL_Window* window = nullptr;
    std::uint32_t id = 0;
    RECT rect{};
    bool shown = false;
    bool topmost = false;
    bool minimized = false;
    std::string title;
    std::unique_ptr<gdi::Surface> icon;
    // The window surface last presented to; a different one (lost, resized) needs everything.
    SDL_Surface* presentedTo = nullptr;
    bool needsAll = true;
  };

  SdlHost(int scale, bool reportFirstFrame, std::uint32_t wakeEvent);

  Native* Find(HWND hwnd);
  HWND FromNativeId(std::uint32_t id) const;
  void Create(HWND hwnd, Native& n);
  void ApplyIcon(Native& n);
  // Raises the shown topmost windows, lowest first: those the platform has not stacked, then the
  // others in the platform's order.
  void RaiseTopmost();
  // Called when the window gone, hidden or destroyed, held the keyboard focus: the focus goes
  // back to the active window, as a window manager would do; without one it would go nowhere.
  void HandBackFocus(HWND gone);
  // Turns one SDL event into at most one host event; false when it carries nothing for us.
  bool Translate(const SDL_Event& in, Event& out);
  bool MouseEvent(const SDL_Event& in, Event& out);
  bool ReportedAnew(const SDL_Event& in);
  void TakePending();

  int scale_;
  bool reportFirstFrame_;
  std::uint32_t wakeEvent_;
  std::function<void()> firstWait_;
  std::atomic<bool> wakePending_{false};
  std::map<HWND, Native> windows_;
  std::unique_ptr<gdi::Surface> programIcon_;
  HWND active_ = 0;             // the platform's active window, as last told by Activate
  std::vector<HWND> stacking_;  // the platform's stacking, the top window first
  std::deque<Event> pending_;
  // The pointer in native screen pixels as of the last motion event.
  POINT pointer_{0, 0};
  bool pointerKnown_ = false;
  // When the keyboard focus reaches a window SDL reports the modifiers still held as pressed
  // anew; those presses are not the user's, and only the X events behind them tell them from a
  // new press that comes at once: this is whether the last X event was the focus's arrival.
  bool focusJustArrived_ = false;
};

// Opens the SDL host and installs it as the current host; on failure prints the reason on
// stderr and returns false. firstWait is called once, on the program's thread, when it first
// waits for input: its first window is on the screen by then.
bool InstallSdl(std::function<void()> firstWait = {});

}  // namespace host
