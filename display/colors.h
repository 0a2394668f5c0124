// The main window's answer to its controls' colour requests, and the face of the standard
// window: two separator lines along the top of its client area.
#pragma once

#include "win/windows.h"

// WM_CTLCOLOR: sets the text colour and a transparent background on dc, returns the brush.
HBRUSH ControlColor(HWND window, HDC dc, HWND control, int type);

// WM_PAINT of the standard window.
void PaintWindowFace(HWND window);
