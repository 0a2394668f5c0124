// What the player may know of the disc in a CD-audio device beyond its table of contents, given
// by an addition installed beside the program: the titles the disc carries (CD-Text), an identity
// that tells apart discs whose disc ids are equal, and titles looked up on request. Without an
// addition every query answers FALSE and no look-up button is made.
//
// Call these from the program's thread only.
#pragma once

#include "win/mmsystem.h"
#include "win/windef.h"

#define DISCTEXT_TITLE 0
#define DISCTEXT_PERFORMER 1

// The message a dialog receives when the look-up it started has an answer: lParam names the
// request, for FinishDiscLookup.
#define WM_DISCLOOKUP (WM_USER + 0x200)

// Titles a look-up found: the disc's title and one per track, each at most 349 bytes of UTF-8.
struct DISCLOOKUPRESULT {
  char title[350];
  UINT trackCount;
  char tracks[99][350];
};

// The disc's own text of a field for 1-based track (0: the disc): UTF-8 without control
// characters, at most size - 1 bytes. FALSE when the disc carries none.
BOOL GetDiscText(MCIDEVICEID device, UINT track, UINT field, LPSTR buffer, UINT size);

// The identity of the disc in the device as text; FALSE when none can be given.
BOOL GetDiscIdentity(MCIDEVICEID device, LPSTR buffer, UINT size);

// Makes the look-up button of dialog with identifier id at the place given in dialog units.
// 0 when no look-ups are offered.
HWND CreateDiscLookupButton(HWND dialog, int id, int x, int y, int width, int height);

// The look-up button was pressed: starts looking up the disc in device, or stops the look-up
// that runs. The dialog keeps working meanwhile and receives WM_DISCLOOKUP when it ends.
void PressDiscLookup(HWND dialog, MCIDEVICEID device);

// The answer of request: says in a message box owned by dialog what went wrong, or lets the user
// choose when several releases match. TRUE when result holds titles to show.
BOOL FinishDiscLookup(HWND dialog, LPARAM request, DISCLOOKUPRESULT* result);

// The dialog closes: the look-up it started, if any, is stopped and its answer dropped.
void CancelDiscLookup(HWND dialog);
