// KERNEL: clock, version, mode flags, directories and the busy-wait slice.
#pragma once

#include "win/windef.h"

#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_WIN286 0x0010
#define WF_ENHANCED 0x0020
#define WF_WIN386 0x0020

// Milliseconds since the host started; wraps after 49.7 days.
DWORD GetTickCount();
DWORD GetCurrentTime();

// Low word: major version in the low byte, minor in the high byte (3.10). High word: DOS 5.0.
DWORD GetVersion();
DWORD GetWinFlags();

// Gives up the processor for a short slice without dispatching any message. Busy waits on the
// tick count call it in their loop: the desktop sleeps about a millisecond, the headless host
// advances its virtual clock by one millisecond.
void BusyWaitSlice();

// The Windows directory (where profile files live) and the system directory (where drivers
// live). Both return the length copied, without the terminator, cut to size - 1 bytes.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);
