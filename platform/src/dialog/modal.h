// The modal loop shared by dialog boxes and message boxes.
#pragma once

#include "win/dialog.h"

namespace dialog {

// Runs dialog modally: the owner is disabled, the dialog shown, and every message offered to
// the message-filter hook with hookCode before the dialog's keyboard interface and dispatch.
// Ends at EndDialog, when the dialog window is destroyed, or at WM_QUIT (put back for the outer
// loop); the owner is then enabled and activated again and the dialog destroyed. Returns the
// EndDialog result, or 0 when the dialog ended without one.
int RunModal(HWND dialog, int hookCode);

// The keyboard interface and dispatch of IsDialogMessage, without the hook.
bool ProcessDialogMessage(HWND dialog, MSG& msg);

}  // namespace dialog
