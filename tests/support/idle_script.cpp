#include "idle_script.h"

#include <gtest/gtest.h>

#include "win/windows.h"

namespace test {

void IdleScript::Set(std::vector<Step> steps) {
  steps_ = std::move(steps);
  next_ = 0;
  stalled_ = 0;
}

bool IdleScript::OnIdle() {
  if (next_ < steps_.size()) {
    steps_[next_++]();
    return true;
  }
  if (GetCapture() != 0 && ++stalled_ > 200) {
    ADD_FAILURE() << "a loop is still running after its script";
    // Losing the capture ends the loop; the posted message wakes it to notice.
    ReleaseCapture();
    PostMessage(0, WM_NULL, 0, 0);
    return true;
  }
  return false;
}

}  // namespace test
