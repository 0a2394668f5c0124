// The keyboard interface of dialogs: tab and group order, mnemonics, the focus and the default
// push button.
#pragma once

#include <vector>

#include "win/dialog.h"
#include "win/window.h"

namespace dialog {

// The type bits of a button's style (BS_PUSHBUTTON ...).
constexpr DWORD kButtonTypeMask = 0x0F;

// The dialog's controls in tab order (the order of its child list).
std::vector<HWND> Controls(HWND dialog);
// What control answers WM_GETDLGCODE for msg (which may be null).
LRESULT DlgCode(HWND control, const MSG* msg);
// A push button the dialog manager may make the default one (owner-drawn buttons are not).
bool IsPushButton(HWND control);
bool IsStaticControl(HWND control);

// Puts the focus on control as the keyboard does: an edit's whole text is selected first.
void SetDlgFocus(HWND dialog, HWND control);
// Gives the default look to the focused push button, or to the dialog's default button when
// the focus is elsewhere, and the plain look to every other push button.
void TrackDefaultButton(HWND dialog);

// Presses and releases Space on control, which clicks a button that has the focus.
void SendSpace(HWND control);

// The identifier Enter chooses: the default button's (DM_GETDEFID), else IDOK.
WORD DefaultId(HWND dialog);
// Sends the dialog WM_COMMAND as from button id; a disabled button beeps instead.
void PressButton(HWND dialog, WORD id);

// The control whose text marks ch as its mnemonic (&ch), searching after from and wrapping;
// 0 when none.
HWND FindMnemonic(HWND dialog, HWND from, unsigned ch);
// Carries out a mnemonic: a push button is pressed; a static label hands over to the next
// control after it; any other control gets the focus (a radio button or check box is clicked).
void ActivateMnemonic(HWND dialog, HWND control);

}  // namespace dialog
