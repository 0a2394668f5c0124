// The latest player view the program published, for the desktop additions' own threads.
#pragma once

#include <functional>

#include "win/playerview.h"

namespace desktop {

// A copy of the latest view (all zero before the first).
PLAYERVIEW LatestView();

// Whether the elapsed time of next did not run on from previous as the clock does (the time
// shown counts whole seconds, so one second either way is allowed).
bool TimeJumped(const PLAYERVIEW& previous, const PLAYERVIEW& next);

// Whether next differs from previous in more than the elapsed time running on as the clock
// does: another field, or a jump of the time (a seek).
bool Differs(const PLAYERVIEW& previous, const PLAYERVIEW& next);

// Called on the program's thread, after the copy is taken, whenever a published view Differs
// from the one before. One listener; an empty function removes it.
void SetViewListener(std::function<void()> listener);

}  // namespace desktop
