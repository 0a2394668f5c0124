// Actions that a test hands to the waits of a modal loop (a dialog box, a message box), one per
// wait. When they run out while the loop waits with nothing due, the test fails and the loop is
// ended, so that no test can hang.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace test {

class ModalScript {
 public:
  using Action = std::function<void()>;

  void Add(Action action);
  // The host's idle handler: runs the next action, if any. With a timer pending the clock may run
  // for a while first; with nothing at all to wait for, the loop under test would never end.
  bool OnIdle(std::uint32_t timeout);
  bool Done() const { return actions_.empty(); }
  // Forgets the actions not run and starts counting the waits afresh.
  void Clear();

 private:
  std::deque<Action> actions_;
  int idleWithout_ = 0;
};

}  // namespace test
