// The 3-D look as the dialog manager sees it: whether dialogs get it, and the recesses it draws
// around a dialog's edits and list boxes.
#pragma once

#include "win/windef.h"

namespace ctl3d {

// True from Ctl3dAutoSubclass until the last registered instance is unregistered: dialogs get
// a grey background (COLOR_BTNFACE) and recessed edits and list boxes.
bool Enabled();

// Draws, in the dialog's client area, a one-pixel recess (shadow on the top and left, highlight
// on the bottom and right) just outside each visible edit and list box child with a border.
void PaintRecesses(HWND dialog, HDC hdc);

}  // namespace ctl3d
