// The 3-D look for dialogs: grey dialog backgrounds and recessed borders around edits and list
// boxes. Registration is per instance; auto-subclassing gives every dialog made afterwards the
// look, and Ctl3dSubclassDlg gives it to one existing dialog window.
#pragma once

#include "win/windef.h"

// clang-format off
#define CTL3D_BUTTONS    0x0001
#define CTL3D_LISTBOXES  0x0002
#define CTL3D_EDITS      0x0004
#define CTL3D_COMBOS     0x0008
#define CTL3D_STATICTEXTS 0x0010
#define CTL3D_STATICFRAMES 0x0020
#define CTL3D_ALL        0xFFFF
// clang-format on

BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dSubclassDlg(HWND dialog, WORD flags);
