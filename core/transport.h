// The user's transport commands and the seek bar. Each acts on the buttons of the given main
// window (the mini window's are the standard identifiers plus 1000) and does nothing while no
// disc is ready, except Stop, Eject and Shuffle.
#pragma once

#include "win/windows.h"

void PlayCommand(HWND window);
// Pauses while playing; resumes from a held position.
void PauseCommand(HWND window);
void StopCommand(HWND window);
void PreviousCommand(HWND window);
void NextCommand(HWND window);
// Opens the tray while a disc is ready, else closes it.
void EjectCommand(HWND window);
// Plays entry index of the active order (command 3000 + index of the track menu).
void TrackMenuCommand(HWND window, int index);
void ShuffleCommand(HWND window);

// WM_HSCROLL of the seek bar: code is the scroll code, thumb the thumb position (0 to 100).
void SeekCommand(HWND window, int code, int thumb);
