// The shell's globals that the player core, the display and the disc database share: the
// instance, the shared text buffer, the texts loaded at start-up and the two brushes of the
// main window.
#pragma once

#include "win/windows.h"

inline constexpr char appName[] = "SPINDEX";
inline constexpr char settingsFile[] = "SPINDEX.INI";

extern HINSTANCE appInstance;
extern char scratchText[300];

// String resources 16 to 19, loaded at start-up.
extern char trackKeyFormat[31];
extern char trackMenuFormat[31];
extern char untitledText[15];
extern char windowTitle[79];

// Made at the main window's WM_CREATE, deleted at its WM_DESTROY.
extern HBRUSH blackBrush;
extern HBRUSH faceBrush;

// Shows the message box for a device error code, owned by window: the program's own text for
// 263, 275 and 291, otherwise the MCI library's. Returns the box's result.
int ReportMciError(HWND window, DWORD code);
