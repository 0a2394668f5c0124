// A host without a display: a virtual clock, input queued by a test or a script, and the
// framebuffers kept for inspection.
//
// Time moves only when the platform would sleep (WaitEvent advances the clock to the timeout)
// or a busy wait takes a slice, so a test that waits an hour runs in no real time. An idle
// handler, when set, is called instead whenever the platform has nothing to do; it may queue
// input, advance the clock, or leave the clock alone to let WaitEvent advance it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/host.h"

namespace host {

class HeadlessHost : public Host {
 public:
  struct NativeWindow {
    RECT rect{};
    bool shown = false;
    bool topmost = false;
    bool minimized = false;
    std::string title;
    int presents = 0;
  };

  // The idle handler gets the time the platform would sleep (kForever: no timer pending) and
  // returns false to let the clock advance by it, true when it handled the idle itself.
  using IdleHandler = std::function<bool(std::uint32_t timeoutMs)>;

  HeadlessHost();

  std::uint32_t Ticks() override;
  bool NextEvent(Event& event) override;
  void WaitEvent(std::uint32_t timeoutMs) override;
  void Wake() override;
  void BusyWaitSlice() override;
  RECT ScreenRect() override;
  bool KeepsWindowsInReach() const override { return keepInReach_; }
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

  // Test and script controls. Queue stamps the event with the current virtual time.
  void Queue(Event event);
  // Input at screen points; button 1 is the left one.
  void MouseDown(int x, int y, int button = 1, unsigned mods = 0) {
    QueueMouse(EventKind::MouseDown, x, y, button, mods);
  }
  void MouseUp(int x, int y, int button = 1, unsigned mods = 0) {
    QueueMouse(EventKind::MouseUp, x, y, button, mods);
  }
  void MouseMove(int x, int y) { QueueMouse(EventKind::MouseMove, x, y, 0, 0); }
  // A key press; text is what it types, given with the key as a keyboard's host reports it.
  void KeyDown(unsigned vk, unsigned mods = 0, std::string text = {}) {
    QueueKey(EventKind::KeyDown, vk, mods, std::move(text));
  }
  void KeyUp(unsigned vk, unsigned mods = 0) { QueueKey(EventKind::KeyUp, vk, mods, {}); }
  void Type(std::string utf8);
  void Advance(std::uint32_t ms);
  void SetScreen(int width, int height);
  // Moves windows shown mostly off the screen onto it, as the desktop host does (off by default).
  void SetKeepsWindowsInReach(bool on) { keepInReach_ = on; }
  void SetIdleHandler(IdleHandler handler) { idle_ = std::move(handler); }
  // Caps how far WaitEvent lets the clock run; beyond it WaitEvent returns at once.
  void SetTimeLimit(std::uint32_t ticks) { limit_ = ticks; }
  const std::map<HWND, NativeWindow>& Windows() const { return windows_; }
  bool MouseCaptured() const { return captured_; }
  HWND ActiveNative() const { return active_; }
  // The stacking last given by the platform, the top window first.
  const std::vector<HWND>& Stacking() const { return stacking_; }

 private:
  void QueueMouse(EventKind kind, int x, int y, int button, unsigned mods);
  void QueueKey(EventKind kind, unsigned vk, unsigned mods, std::string text);

  std::mutex mutex_;
  std::deque<Event> events_;
  bool woken_ = false;
  std::uint32_t now_ = 0;
  std::uint32_t limit_ = 0xFFFFFFFFu;
  RECT screen_{0, 0, 640, 480};
  std::map<HWND, NativeWindow> windows_;
  bool captured_ = false;
  bool keepInReach_ = false;
  HWND active_ = 0;
  std::vector<HWND> stacking_;
  IdleHandler idle_;
};

// Installs a fresh headless host as the current host and returns it.
HeadlessHost& InstallHeadless();

}  // namespace host
