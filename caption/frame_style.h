// What the small caption reads of a window: its style bits, its thickness and the move from
// screen to window coordinates.
#pragma once

#include "caption/small_caption.h"

namespace caption {

inline constexpr char kSizeProp[] = "ibSize";
inline constexpr char kFlagProp[] = "ibFlag";

inline DWORD StyleOf(HWND hwnd) {
  return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
inline bool HasSmallCaption(DWORD style) {
  return (style & (SMCAP_LEFT | SMCAP_TOP)) != 0;
}
inline bool IsLeftCaption(DWORD style) {
  return (style & SMCAP_LEFT) != 0;
}
// The caption's thickness s ("ibSize"); 0 before WM_NCCREATE and after WM_NCDESTROY.
inline int Thickness(HWND hwnd) {
  return GetProp(hwnd, kSizeProp);
}
// A screen rectangle moved into the window's own coordinates.
inline RECT InWindow(HWND hwnd, RECT r) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  OffsetRect(&r, -wr.left, -wr.top);
  return r;
}

}  // namespace caption
