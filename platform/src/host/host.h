// The one seam between the platform layer and the machine it runs on: the clock, input, sleep,
// and one native window per visible top-level window.
//
// A host must provide every function below. The window manager calls them on the program's
// thread only, except Wake, which any thread may call. Coordinates are screen pixels of the
// platform (before any high-DPI scaling, which is the host's business).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win/windef.h"

namespace host {

enum class EventKind {
  MouseMove,
  MouseDown,
  MouseUp,
  KeyDown,
  KeyUp,
  Text,          // text typed (UTF-8), without control characters
  CloseRequest,  // the native window's close button, or the desktop session ending
  Quit,          // SIGTERM, SIGINT or logout: close every top-level window as Exit would
  Restore,       // the native window was restored from minimized by the desktop
  Expose,        // the native window's content was lost and must be presented again
};

// Modifier bits of Event::mods.
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAlt = 4;

struct Event {
  EventKind kind = EventKind::MouseMove;
  std::uint32_t time = 0;  // host clock (Ticks) when it happened
  HWND window = 0;         // top-level window the event arrived on, 0 when unknown
  int x = 0;               // pointer position in screen coordinates (mouse events)
  int y = 0;
  int button = 0;   // 1 left, 2 middle, 3 right
  int clicks = 1;   // 2 for the second press of a double click
  unsigned vk = 0;  // virtual-key code (key events)
  unsigned mods = 0;
  bool repeat = false;
  // UTF-8: what was typed (Text), or what this key press typed (KeyDown) when the host reports
  // the two together, so the characters go where the key goes.
  std::string text;
};

class Host {
 public:
  virtual ~Host() = default;

  // Milliseconds on the host clock.
  virtual std::uint32_t Ticks() = 0;
  // Takes the next pending input event, oldest first; false when there is none. Never blocks.
  // The platform takes events one at a time as it needs them, so an event is routed with the
  // capture and focus that the events before it left.
  virtual bool NextEvent(Event& event) = 0;
  // Sleeps until an input event is pending, Wake is called, or timeoutMs passes
  // (kForever: no timeout). The headless host advances its virtual clock instead.
  virtual void WaitEvent(std::uint32_t timeoutMs) = 0;
  // Ends a WaitEvent early; safe from any thread.
  virtual void Wake() = 0;
  // One slice of a busy wait (about a millisecond).
  virtual void BusyWaitSlice() = 0;
  // The screen (desktop) rectangle.
  virtual RECT ScreenRect() = 0;
  // True when a top-level window shown mostly off the screen is to be moved onto it, so that a
  // position kept from a larger or less scaled screen stays in reach (a real desktop). A virtual
  // screen keeps every position exactly as the program gave it.
  virtual bool KeepsWindowsInReach() const = 0;

  // Native windows, one per visible top-level window.
  virtual void ShowWindow(HWND hwnd, const RECT& rect, bool show) = 0;
  virtual void MoveWindow(HWND hwnd, const RECT& rect) = 0;
  virtual void DestroyWindow(HWND hwnd) = 0;
  virtual void SetTopmost(HWND hwnd, bool topmost) = 0;
  // The platform's stacking of its top-level windows, the top one first (hidden ones too); a
  // host that raises native windows itself keeps them in this order.
  virtual void SetStacking(const std::vector<HWND>& topFirst) = 0;
  virtual void SetMinimized(HWND hwnd, bool minimized) = 0;
  virtual void SetTitle(HWND hwnd, const char* utf8) = 0;
  virtual void SetIcon(HWND hwnd, const gdi::Surface& icon) = 0;
  // Raises the window and gives it the keyboard.
  virtual void Activate(HWND hwnd) = 0;
  // Shows the dirty part of the window's framebuffer (surface.dirty, window coordinates).
  virtual void Present(HWND hwnd, const gdi::Surface& surface) = 0;
  // While on, pointer motion and button events are reported even outside every window (move
  // loops, menus, button tracking).
  virtual void CaptureMouse(bool on) = 0;

  static constexpr std::uint32_t kForever = 0xFFFFFFFFu;
};

// The host in use. Install one before the first platform call; the platform never runs without.
Host& Current();
void Install(std::unique_ptr<Host> host);
bool Installed();

}  // namespace host
