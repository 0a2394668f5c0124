// What the dialog manager keeps about each dialog window, found through the private part of the
// window's extra bytes, and the table behind DWL_DLGPROC.
#pragma once

#include "win/dialog.h"
#include "win/window.h"

namespace dialog {

// A modal loop in progress: EndDialog and the window's destruction end it.
struct ModalRun {
  bool ended = false;
  int result = 0;
};

struct State {
  HWND hwnd = 0;
  HFONT font = 0;  // the dialog font (shared, never deleted)
  int baseX = 0;   // base units of that font, in pixels
  int baseY = 0;
  WORD defId = 0;      // set by DM_SETDEFID; 0 until then
  HWND lastFocus = 0;  // the control to give the focus back to on activation
  HWND seenFocus = 0;  // the focus when the default button was last brought up to date
  bool initializing = true;
  bool ended = false;  // EndDialog was called, with result
  int result = 0;
  ModalRun* modal = nullptr;
};

// The state of a dialog window made by this manager; null for any other window.
State* Find(HWND dialog);
// Gives a new dialog window its state; windows whose class has fewer than DLGWINDOWEXTRA extra
// bytes cannot be dialogs (null).
State* Attach(HWND dialog);
// Forgets the state of a dialog (its window is being destroyed).
void Detach(HWND dialog);

// The dialog procedure stored in DWL_DLGPROC (a token of the procedure table).
DLGPROC Procedure(HWND dialog);
void SetProcedure(HWND dialog, DLGPROC proc);

}  // namespace dialog
