// The player's busy waits: they keep the interface thread to themselves and dispatch nothing.
#pragma once

#include "win/kernel.h"

// Returns once ms milliseconds of the tick count have passed since the call. The elapsed time is
// compared, so a wrap of the tick count cannot make it spin.
void WaitMilliseconds(DWORD ms);
