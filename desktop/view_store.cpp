/*
 * Keeps one copy of the player view and one listener behind a mutex. Publishing compares the new
 * view with the copy, replaces it, and then calls the listener if the two differ.
 */
#include "desktop/view_store.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace desktop {
namespace {

struct Store {
  std::mutex lock;
  PLAYERVIEW view{};
  std::function<void()> listener;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

// With 10 s shown while playing and ticks 2500 apart, 12 is expected: 11 to 13 pass, 14 is a jump.
// When not playing, 10 stays expected.
bool TimeJumped(const PLAYERVIEW& previous, const PLAYERVIEW& next) {
  long expected = previous.elapsedSeconds;
  if (previous.playing) {
    expected += static_cast<long>(next.elapsedTick - previous.elapsedTick) / 1000;
  }
  return std::labs(next.elapsedSeconds - expected) > 1;
}

bool Differs(const PLAYERVIEW& previous, const PLAYERVIEW& next) {
  PLAYERVIEW a = previous;
  PLAYERVIEW b = next;
  a.elapsedSeconds = b.elapsedSeconds = 0;
  a.elapsedTick = b.elapsedTick = 0;
  return std::memcmp(&a, &b, sizeof a) != 0 || TimeJumped(previous, next);
}

PLAYERVIEW LatestView() {
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  return s.view;
}

void SetViewListener(std::function<void()> listener) {
  Store& s = TheStore();
  std::lock_guard<std::mutex> hold(s.lock);
  s.listener = std::move(listener);
}

}  // namespace desktop

void PublishPlayerView(const PLAYERVIEW* view) {
  if (view == nullptr) return;
  desktop::Store& s = desktop::TheStore();
  // Copied under the lock but called after its release: the mutex is not recursive, so a listener
  // that calls LatestView would otherwise deadlock.
  std::function<void()> listener;
  {
    std::lock_guard<std::mutex> hold(s.lock);
    const bool differs = desktop::Differs(s.view, *view);
    s.view = *view;
    if (differs) listener = s.listener;
  }
  if (listener) listener();
}
