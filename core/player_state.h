// The one record of player state: the disc and its table of contents, the play list and its
// shuffled copy, where playback stands, the device connection, the window mode and the windows
// the other subsystems address. Flags hold 0 or 1; track indexes are 0-based.
#pragma once

#include <cstdint>

#include "win/windows.h"

// Room for the 99 tracks of an audio disc plus one; play orders have one more slot for the -1.
inline constexpr int kMaxTracks = 100;
inline constexpr int kOrderSlots = kMaxTracks + 1;

struct PlayerStateFields {
  // Disc and table of contents.
  std::int16_t discReady = 0;
  std::int16_t trackCount = 0;
  std::int16_t trackSeconds[kMaxTracks] = {};
  std::int16_t discSeconds = 0;
  std::uint32_t discId = 0;

  // Play orders: programLength entries, then -1.
  std::int16_t programOrder[kOrderSlots] = {};
  std::int16_t programLength = 0;
  std::int16_t shuffleOrder[kOrderSlots] = {};
  std::int16_t shuffle = 0;
  std::int16_t continuousPlay = 1;
  std::int16_t playIndex = 0;
  std::int16_t nextIndex = 0;
  std::int16_t currentTrack = 0;

  // Playback.
  std::int16_t isPlaying = 0;
  std::int16_t playRequested = 0;
  std::uint32_t pausePosition = 0;  // TMSF; 0 holds no position
  std::int16_t resyncIndex = 1;

  // Device connection.
  std::int16_t deviceOpen = 0;
  std::int16_t openError = 0;
  std::uint16_t deviceId = 0;
  std::int16_t retryTicks = 0;

  // Mode and windows.
  std::int16_t miniMode = -1;
  std::int16_t modeSwitchPending = 0;
  std::int16_t miniOnTop = 0;
  HWND mainDialog = 0;
  HWND miniWindow = 0;
  HWND programDialog = 0;
  HWND titleDialog = 0;
};

extern PlayerStateFields PlayerState;
