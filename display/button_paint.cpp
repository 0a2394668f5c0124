#include "core/player_state.h"
#include "display/buttons.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr int kDisabledPicture = 100;
constexpr int kPressedShift = 2;

void Line(HDC dc, int x0, int y0, int x1, int y1, int x2, int y2) {
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
  LineTo(dc, x2, y2);
}

// The face: a black outline filled with light grey, and the bevel of a raised or pressed button.
void DrawFace(HDC dc, int right, int bottom, bool pressed) {
  HPEN grey = CreatePen(PS_SOLID, 1, kShadow);
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  HGDIOBJ kept = SelectObject(dc, GetStockObject(BLACK_PEN));
  Rectangle(dc, 0, 0, right, bottom);
  if (pressed) {
    SelectObject(dc, grey);
    Line(dc, 1, bottom - 2, 1, 1, right - 1, 1);
  } else {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    Line(dc, 1, bottom - 2, 1, 1, right - 1, 1);
    Line(dc, 2, bottom - 3, 2, 2, right - 2, 2);
    SelectObject(dc, grey);
    Line(dc, right - 2, 2, right - 2, bottom - 2, 1, bottom - 2);
    Line(dc, right - 3, 3, right - 3, bottom - 3, 2, bottom - 3);
  }
  SelectObject(dc, kept);
  DeleteObject(grey);
}

void DrawPicture(HDC dc, HBITMAP picture, int right, int bottom, bool pressed) {
  BITMAP info{};
  GetObject(picture, sizeof info, &info);
  int x = (right - info.bmWidth) / 2;
  int y = (bottom - info.bmHeight) / 2;
  if (pressed) {
    x += kPressedShift;
    y += kPressedShift;
  }
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, picture);
  if (previous != 0) {
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
  }
  DeleteDC(memory);
}

}  // namespace

void DrawPlayerButton(HWND window, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || item->CtlType != ODT_BUTTON) return;
  const int id = static_cast<int>(item->CtlID);
  const bool enabled = IsWindowEnabled(GetDlgItem(window, id)) != 0;
  HBITMAP picture = LoadBitmap(appInstance, MAKEINTRESOURCE(enabled ? id : id + kDisabledPicture));
  if (picture == 0) return;

  const HDC dc = item->hDC;
  const int right = item->rcItem.right;
  const int bottom = item->rcItem.bottom;
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  const bool focusOnly = (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0;
  if (!focusOnly) {
    DrawFace(dc, right, bottom, pressed);
    DrawPicture(dc, picture, right, bottom, pressed);
  }
  DeleteObject(picture);

  // The focus rectangle is an inverting draw: drawn again on a focus loss, it goes away.
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  const bool focusLost = focusOnly && (item->itemAction & ODA_FOCUS) != 0 && !focused;
  if (PlayerState.miniMode == 0 && (focused || focusLost)) {
    RECT r;
    if (pressed) {
      SetRect(&r, 6, 6, right - 2, bottom - 2);
    } else {
      SetRect(&r, 4, 4, right - 4, bottom - 4);
    }
    DrawFocusRect(dc, &r);
  }
}
