// The maker's control library: the window classes "KOVADigital" (a one-character digital
// read-out) and "KOVAGrayBox" (a recessed frame with a black interior). Programs use the classes
// by name only; they are registered when the program starts (see CMakeLists.txt).
#pragma once

#include "win/window.h"

namespace kovactrl {

// Shows the first character of its window text as a seven-segment figure: digits 0-9, ':' as
// two dots, '-' as the middle segment; any other character as all segments unlit.
LRESULT DigitalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT GrayBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The segment colours of the read-out.
inline constexpr COLORREF kLit = RGB(0, 255, 255);
inline constexpr COLORREF kUnlit = RGB(0, 72, 72);

}  // namespace kovactrl
