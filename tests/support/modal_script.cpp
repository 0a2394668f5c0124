/*
 * Feeds queued actions to a modal loop's idle turns and ends a loop that outlasts them.
 */
#include "modal_script.h"

#include <gtest/gtest.h>

#include "host/host.h"
#include "win/windows.h"

namespace test {

void ModalScript::Add(Action action) {
  actions_.push_back(std::move(action));
}

bool ModalScript::OnIdle(std::uint32_t timeout) {
  if (!actions_.empty()) {
    // Taken off the queue before it runs, so the action may itself add more or start a nested
    // loop.
    Action action = std::move(actions_.front());
    actions_.pop_front();
    idleWithout_ = 0;
    action();
    return true;
  }
  if (timeout != host::Host::kForever && ++idleWithout_ < 100000) return false;
  ADD_FAILURE() << "a modal loop waited with nothing left to do";
  PostQuitMessage(99);
  return true;
}

void ModalScript::Clear() {
  actions_.clear();
  idleWithout_ = 0;
}

}  // namespace test
