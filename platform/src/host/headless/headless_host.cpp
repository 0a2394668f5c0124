/*
 * Stands in for a display by recording what the platform asks of its windows and replaying queued
 * input against a virtual clock. Queue stamps events and NextEvent hands them out in order; when
 * none is left, WaitEvent consults the idle handler or moves the clock. The mutex guards the event
 * queue and the wake flag.
 */
#include "host/headless/headless_host.h"

namespace host {

HeadlessHost::HeadlessHost() = default;

std::uint32_t HeadlessHost::Ticks() {
  return now_;
}

bool HeadlessHost::NextEvent(Event& event) {
  std::lock_guard lock(mutex_);
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  return true;
}

void HeadlessHost::WaitEvent(std::uint32_t timeoutMs) {
  {
    std::lock_guard lock(mutex_);
    // A wake is remembered until a wait consumes it, so one that arrives before the wait still
    // ends it.
    if (!events_.empty() || woken_) {
      woken_ = false;
      return;
    }
  }
  // Called with the mutex released, because the handler may call Queue, which locks it again.
  if (idle_ && idle_(timeoutMs)) return;
  if (timeoutMs == kForever) return;
  // With the clock at 900 and the limit at 1000, a timeout of 250 advances it by only 100.
  std::uint32_t room = limit_ - now_;
  now_ += timeoutMs < room ? timeoutMs : room;
}

void HeadlessHost::Wake() {
  std::lock_guard lock(mutex_);
  woken_ = true;
}

void HeadlessHost::BusyWaitSlice() {
  now_ += 1;
}

RECT HeadlessHost::ScreenRect() {
  return screen_;
}

void HeadlessHost::ShowWindow(HWND hwnd, const RECT& rect, bool show) {
  // Indexing creates the record on first use, so no separate creation call is needed.
  auto& w = windows_[hwnd];
  w.rect = rect;
  w.shown = show;
}

void HeadlessHost::MoveWindow(HWND hwnd, const RECT& rect) {
  windows_[hwnd].rect = rect;
}

void HeadlessHost::DestroyWindow(HWND hwnd) {
  windows_.erase(hwnd);
  if (active_ == hwnd) active_ = 0;
}

void HeadlessHost::SetTopmost(HWND hwnd, bool topmost) {
  windows_[hwnd].topmost = topmost;
}

void HeadlessHost::SetMinimized(HWND hwnd, bool minimized) {
  windows_[hwnd].minimized = minimized;
}

void HeadlessHost::SetTitle(HWND hwnd, const char* utf8) {
  windows_[hwnd].title = utf8 != nullptr ? utf8 : "";
}

void HeadlessHost::SetIcon(HWND, const gdi::Surface&) {}

void HeadlessHost::Activate(HWND hwnd) {
  active_ = hwnd;
}

void HeadlessHost::Present(HWND hwnd, const gdi::Surface&) {
  windows_[hwnd].presents++;
}

void HeadlessHost::CaptureMouse(bool on) {
  captured_ = on;
}

void HeadlessHost::Queue(Event event) {
  // Overwrites any time the caller set.
  event.time = now_;
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

void HeadlessHost::QueueMouse(EventKind kind, int x, int y, int button, unsigned mods) {
  Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  e.mods = mods;
  Queue(std::move(e));
}

void HeadlessHost::QueueKey(EventKind kind, unsigned vk, unsigned mods, std::string text) {
  Event e;
  e.kind = kind;
  e.vk = vk;
  e.mods = mods;
  e.text = std::move(text);
  Queue(std::move(e));
}

void HeadlessHost::Type(std::string utf8) {
  Event e;
  e.kind = EventKind::Text;
  e.text = std::move(utf8);
  Queue(std::move(e));
}

void HeadlessHost::Advance(std::uint32_t ms) {
  now_ += ms;
}

void HeadlessHost::SetScreen(int width, int height) {
  screen_ = RECT{0, 0, width, height};
}

HeadlessHost& InstallHeadless() {
  auto owned = std::make_unique<HeadlessHost>();
  // Taken before the move, after which owned no longer holds the host.
  HeadlessHost& ref = *owned;
  Install(std::move(owned));
  return ref;
}

}  // namespace host
