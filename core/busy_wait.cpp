/*
 * Spins in BusyWaitSlice until enough ticks have passed; 0 returns at once.
 */
#include "core/busy_wait.h"

void WaitMilliseconds(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) BusyWaitSlice();
}
