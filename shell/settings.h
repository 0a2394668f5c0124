// The six values kept from one run to the next in section "Position Information" of SPINDEX.INI:
// both window positions, always-on-top, the window mode and the two play options. Read once at
// start-up, written once at shutdown (only what changed), positions followed while the run lasts.
#pragma once

#include <cstdint>

#include "win/windows.h"

inline constexpr char settingsSection[] = "Position Information";

// Screen position of a main window's top-left corner.
struct WindowPosition {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

extern WindowPosition standardPos;
extern WindowPosition miniPos;

// What LoadSettings read (or defaulted), compared with the live values by SaveSettings.
struct LoadedSettings {
  std::int16_t standardX = 0;
  std::int16_t standardY = 0;
  std::int16_t miniX = 0;
  std::int16_t miniY = 0;
  std::int16_t miniOnTop = 0;
  std::int16_t miniMode = 0;
  std::int16_t continuousPlay = 0;
  std::int16_t shuffle = 0;
};

extern LoadedSettings loadedSettings;

// Reads the six keys with their defaults; "MiniPlayer" only while miniMode is still -1.
void LoadSettings();
// Writes, in a fixed order, each value that differs from what LoadSettings took.
void SaveSettings();
// WM_MOVE of a main window: clientOrigin is the new screen position of its client area. Ignored
// while a window is being placed and while the window is minimized.
void RecordWindowPosition(HWND window, POINT clientOrigin);
