// The About box with the version line and the notice, and the Quick Tips box it opens.
#pragma once

#include "win/windows.h"

// The procedures of the dialogs "ABOUTBOX" and "TIPSBOX".
BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TIPSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
