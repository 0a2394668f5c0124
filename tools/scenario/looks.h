// What the script looks at in the program's windows: which window is the main one, controls
// and their texts, the top-level windows, menus, the focus, framebuffers.
#pragma once

#include <string>
#include <vector>

#include "win/windef.h"

namespace scenario {

// The current main window: the front-most top-level window without an owner that is not a
// message box, a pop-up menu or the help window; a visible one when there is one. 0 when none.
HWND MainWindow();

// The direct children of parent, in child order (the first is on top).
std::vector<HWND> Children(HWND parent);
// A control's identifier as the 16-bit value it is; script identifiers are read the same way,
// so -1 and 65535 name one control.
int ControlId(HWND control);
// The direct child of parent with that identifier, 0 when none.
HWND FindControl(HWND parent, int id);
std::string WindowText(HWND hwnd);
// The centre of the window, in screen coordinates.
POINT Centre(HWND hwnd);

// `focus` lines' value: the focused control's identifier, "window" or "none".
std::string FocusValue();

// `window CLASS "TITLE" X Y W H visible=0|1 topmost=0|1 iconic=0|1 active=0|1`, front to back.
std::vector<std::string> WindowLines();

// `item ID checked=0|1 grayed=0|1 "TEXT"` for the menu bar, then the system menu, of window:
// items of a pop-up follow its own line (identifier -1); separators have identifier 0.
std::vector<std::string> MenuLines(HWND window);

// Writes the framebuffer of a top-level window as PNG; false with a message.
bool WriteSnapshot(HWND window, const std::string& path, std::string& error);

}  // namespace scenario
