// Steps that a test hands to the headless host's idle turns, so that it can act inside a modal
// loop (a menu, a button-tracking loop) while the loop runs.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace test {

class IdleScript {
 public:
  using Step = std::function<void()>;

  // The steps for the next idle turns, one per turn.
  void Set(std::vector<Step> steps);
  // The idle handler: runs the next step, if any. When the steps are used up while a loop still
  // holds the mouse, the test fails and the loop is ended (the capture released and the queue
  // woken), so a script that is too short can never hang the test.
  bool OnIdle();

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int stalled_ = 0;
};

}  // namespace test
