// What the player shows, published for the desktop's media controls: a read-only copy that the
// program refreshes where its state changes. Whoever reads it reaches the player only by posting
// the main window the messages that a click or a menu choice sends.
#pragma once

#include "win/windef.h"

// Bits of PLAYERVIEW::enabledButtons, one for each enabled transport button.
#define PVB_PLAY 0x01
#define PVB_PREVIOUS 0x02
#define PVB_NEXT 0x04
#define PVB_PAUSE 0x08
#define PVB_STOP 0x10
#define PVB_EJECT 0x20

#define PV_TITLE_SIZE 350

typedef struct tagPLAYERVIEW {
  HWND window;         // the main window, standard or mini; 0 while there is none
  BOOL mini;           // the window is the mini window (its buttons are the ids plus 1000)
  BOOL windowEnabled;  // false while a modal dialog holds the window
  BOOL discReady;
  BOOL playing;        // the disc plays
  BOOL paused;         // play was interrupted by Pause and a position is held
  int track;           // 1-based track shown; 0 without a disc
  int trackSeconds;    // its length
  int elapsedSeconds;  // the elapsed time shown
  DWORD elapsedTick;   // GetTickCount when the elapsed time was shown
  BOOL shuffle;
  BOOL continuousPlay;
  WORD enabledButtons;  // PVB_ bits
  DWORD discId;
  char trackTitle[PV_TITLE_SIZE];  // the track's title as shown
  char discTitle[PV_TITLE_SIZE];   // empty when the disc has none
} PLAYERVIEW;

// Takes a copy of view. Cheap and safe to call as often as the state changes.
void PublishPlayerView(const PLAYERVIEW* view);
