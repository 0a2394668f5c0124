/*
 * Sends the player's MCI commands to the opened device. The parameter records are shared globals,
 * so a call overwrites what the previous one of its kind left there.
 */
#include "core/cd_device.h"

#include "core/player_state.h"

MCI_OPEN_PARMS openParms;
MCI_SET_PARMS setParms;
MCI_STATUS_PARMS statusParms;
MCI_PLAY_PARMS playParms;
MCI_SYSINFO_PARMS sysinfoParms;

DWORD QueryStatus(DWORD item, DWORD track) {
  statusParms.dwItem = item;
  statusParms.dwTrack = track;
  // Cleared so that an earlier query's answer cannot pass for this one.
  statusParms.dwReturn = 0;
  DWORD flags = MCI_WAIT | MCI_STATUS_ITEM | (track != 0 ? MCI_TRACK : 0);
  if (mciSendCommand(PlayerState.deviceId, MCI_STATUS, flags,
                     reinterpret_cast<DWORD_PTR>(&statusParms)) != 0) {
    return 0;
  }
  return statusParms.dwReturn;
}

MCIERROR PlayRange(HWND window, DWORD from, DWORD to) {
  playParms.dwCallback = window;
  playParms.dwFrom = from;
  DWORD flags = MCI_NOTIFY | MCI_FROM;
  // Without MCI_TO the driver disregards dwTo, so the value left from an earlier call has no
  // effect.
  if (to != 0) {
    playParms.dwTo = to;
    flags |= MCI_TO;
  }
  return mciSendCommand(PlayerState.deviceId, MCI_PLAY, flags,
                        reinterpret_cast<DWORD_PTR>(&playParms));
}

void StopDevice() {
  mciSendCommand(PlayerState.deviceId, MCI_STOP, MCI_WAIT, 0);
}

void SetDoor(bool open) {
  mciSendCommand(PlayerState.deviceId, MCI_SET, open ? MCI_SET_DOOR_OPEN : MCI_SET_DOOR_CLOSED, 0);
}

void CloseDevice() {
  mciSendCommand(PlayerState.deviceId, MCI_CLOSE, 0, 0);
}
