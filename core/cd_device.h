// The CD-audio device commands the player sends, through one static parameter record per kind.
// Every command addresses PlayerState.deviceId; only the open's result is examined by callers.
#pragma once

#include "win/mmsystem.h"

extern MCI_OPEN_PARMS openParms;
extern MCI_SET_PARMS setParms;
extern MCI_STATUS_PARMS statusParms;
extern MCI_PLAY_PARMS playParms;
extern MCI_SYSINFO_PARMS sysinfoParms;

// MCI_STATUS of item (for a track when track is not 0), with MCI_WAIT. A failed query answers 0.
DWORD QueryStatus(DWORD item, DWORD track = 0);

// MCI_PLAY with notification to window from the TMSF position from, to the TMSF position to or,
// when to is 0, to the end of the disc. Returns the command's result.
MCIERROR PlayRange(HWND window, DWORD from, DWORD to);

// MCI_STOP with MCI_WAIT.
void StopDevice();
// MCI_SET with MCI_SET_DOOR_OPEN or MCI_SET_DOOR_CLOSED, no record.
void SetDoor(bool open);
// MCI_CLOSE, no flags, no record.
void CloseDevice();
