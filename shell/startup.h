// Start-up and the window loop: the state they keep for the whole run and the steps WinMain is made
// of.
#pragma once

#include <cstdint>

#include "win/windows.h"

// 1 while a pass of the window loop creates and places its window: moves are not recorded then.
extern std::int16_t creatingWindow;
// 1 when the CD-audio driver file was not found in the system directory.
extern std::int16_t cdaDriverMissing;
// The one-second timer of the current main window.
extern UINT timerId;

// Callable instances of the dialog procedures and of the F1 hook, made once at start-up.
extern DLGPROC programProcInstance;
extern DLGPROC titleProcInstance;
extern DLGPROC aboutProcInstance;
extern DLGPROC tipsProcInstance;
extern HOOKPROC filterProcInstance;
// The hook that installing ours displaced, handed on by FILTERFUNC.
extern HOOKPROC hookHandle;

// Upper-cases the ASCII letters of commandLine in place and sets miniMode from the words MINI and
// STANDARD found anywhere in it (STANDARD wins).
void ReadCommandLine(char* commandLine);

// Registers the standard class "SPINDEX" and the mini class "KOVAPlayMicroWin", both served by
// WNDPROC, filling wc for each.
void RegisterWindowClasses(WNDCLASS* wc, HINSTANCE instance);

// Opens the device; on platforms before version 4 also diagnoses the driver installation. Returns 1
// when the system.ini entry of the last CD-audio device enumerated does not name the CD-audio
// driver file (only looked at after a failed open), else 0.
std::int16_t OpenDeviceAtStartUp();

// The main window of the current mode, made and prepared up to its placement: the mini window with
// its taller caption, topmost state and system-menu items; the standard window from its template
// with its title line, seek bar and check marks. 0 when it cannot be made.
HWND CreateMiniWindow();
HWND CreateStandardWindow();
