// The "button" control: push buttons, owner-drawn buttons, check boxes, radio buttons and group
// boxes, with mouse tracking and the Space key.
#include <algorithm>
#include <string>

#include "controls/control.h"
#include "controls/procs.h"

namespace controls {
namespace {

// What a button remembers between messages, from WM_NCCREATE to WM_NCDESTROY.
struct Button {
  WORD check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the mouse is captured since a press
  // Space is held down; kept apart from tracking because a key press captures no mouse.
  bool spaceDown = false;
  HFONT font = 0;
};

StateTable<Button>& Buttons() {
  static StateTable<Button> buttons;
  return buttons;
}

// The kinds are numbers in the low four bits, not flags, so they must be compared whole:
// BS_AUTOCHECKBOX is 3 and contains the bit of BS_CHECKBOX, 2.
DWORD Kind(HWND hwnd) {
  return Style(hwnd) & 0x0F;
}

bool IsCheck(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}

bool IsRadio(DWORD kind) {
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

std::string Text(HWND hwnd) {
  // One more than the length, for the terminating zero; the resize to the copied count then drops
  // it.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Leaves the drawing to the parent, with action telling why it is needed. dis can live on the
// stack because SendMessage returns only once the parent has handled it.
void DrawOwner(HWND hwnd, const Button& b, HDC hdc, UINT action) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = GetWindowWord(hwnd, GWW_ID);
  dis.itemID = 0;
  dis.itemAction = action;
  dis.itemState = (b.pushed ? ODS_SELECTED : 0) | (b.focused ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
  dis.hwndItem = hwnd;
  dis.hDC = hdc;
  dis.rcItem = ClientRect(hwnd);
  HWND parent = GetParent(hwnd);
  if (parent != 0)
    SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID),
                reinterpret_cast<LPARAM>(&dis));
}

// The text of a button, centred in r (or left-aligned), grey when disabled; returns where it went.
RECT DrawLabel(HWND hwnd, HDC hdc, RECT r, UINT align) {
  std::string text = Text(hwnd);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  RECT box = r;
  // DT_CALCRECT only measures: it sets box to the text's size and draws nothing.
  DrawText(hdc, text.c_str(), -1, &box, align | DT_SINGLELINE | DT_CALCRECT);
  int w = box.right - box.left, h = box.bottom - box.top;
  // With r from 10 to 90 and a text 30 wide, x is (100 - 30) / 2 = 35.
  int x = align == DT_CENTER ? (r.left + r.right - w) / 2 : r.left;
  int y = (r.top + r.bottom - h) / 2;
  RECT at{x, y, x + w, y + h};
  DrawText(hdc, text.c_str(), -1, &at, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
  return at;
}

void PaintPush(HWND hwnd, const Button& b, HDC hdc) {
  RECT r = ClientRect(hwnd);
  if (IsRectEmpty(&r)) return;
  int outline = Kind(hwnd) == BS_DEFPUSHBUTTON ? 2 : 1;
  // The black outline, its corners left out.
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (int i = 0; i < outline; ++i) {
    RECT top{r.left + 1, r.top + i, r.right - 1, r.top + i + 1};
    RECT bottom{r.left + 1, r.bottom - 1 - i, r.right - 1, r.bottom - i};
    RECT left{r.left + i, r.top + 1, r.left + i + 1, r.bottom - 1};
    RECT right{r.right - 1 - i, r.top + 1, r.right - i, r.bottom - 1};
    for (const RECT* e : {&top, &bottom, &left, &right}) FillRect(hdc, e, black);
  }
  RECT face{r.left + outline, r.top + outline, r.right - outline, r.bottom - outline};
  FillSys(hdc, face, COLOR_BTNFACE);
  // A pressed face has a shadow at the top and left only, and its label moves one pixel right and
  // down, so it looks sunken.
  if (b.pushed) {
    FillSys(hdc, RECT{face.left, face.top, face.right, face.top + 1}, COLOR_BTNSHADOW);
    FillSys(hdc, RECT{face.left, face.top, face.left + 1, face.bottom}, COLOR_BTNSHADOW);
  } else {
    RaisedBevel(hdc, face, 2);
  }
  RECT textArea = face;
  if (b.pushed) OffsetRect(&textArea, 1, 1);
  RECT at = DrawLabel(hwnd, hdc, textArea, DT_CENTER);
  // DrawFocusRect inverts pixels, so it must follow a fresh fill of the face: drawn twice over the
  // same pixels it would vanish. Clipping to the face keeps it off the outline.
  if (b.focused && !IsRectEmpty(&at)) {
    InflateRect(&at, 1, 1);
    IntersectRect(&at, &at, &face);
    DrawFocusRect(hdc, &at);
  }
}

void PaintCheck(HWND hwnd, const Button& b, HDC hdc, bool radio) {
  RECT r = ClientRect(hwnd);
  FillRect(hdc, &r, CtlColor(hwnd, hdc, CTLCOLOR_BTN, COLOR_WINDOW));
  int box = 12;
  int top = (r.top + r.bottom - box) / 2;
  RECT mark{r.left, top, r.left + box, top + box};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HBRUSH fill = static_cast<HBRUSH>(GetStockObject(b.pushed ? GRAY_BRUSH : WHITE_BRUSH));
  if (radio) {
    // A disc: pixels within the circle filled, its rim black, the dot when checked.
    int c2 = box - 1;  // centre at (c2 / 2, c2 / 2), doubled coordinates
    for (int y = 0; y < box; ++y) {
      for (int x = 0; x < box; ++x) {
        // Doubling puts the centre, 5.5, at the whole number 11. In row 5, x = 0 gives 121 + 1 =
        // 122, within 81 to 144 and so rim; x = 2 gives 50, fill; x = 3 gives 26, within the dot's
        // limit of 32. The corner's 242 is outside the circle and stays background.
        int dx = 2 * x - c2, dy = 2 * y - c2;
        int d = dx * dx + dy * dy;
        RECT px{mark.left + x, mark.top + y, mark.left + x + 1, mark.top + y + 1};
        if (d <= box * box && d > (box - 3) * (box - 3)) {
          FillRect(hdc, &px, black);
        } else if (d <= (box - 3) * (box - 3)) {
          FillRect(hdc, &px, b.check != 0 && d <= 4 * 4 * 2 ? black : fill);
        }
      }
    }
  } else {
    FillRect(hdc, &mark, fill);
    FrameRect(hdc, &mark, black);
    if (b.check != 0) {
      HBRUSH ink =
          b.check == BST_INDETERMINATE ? static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)) : black;
      // Two diagonals form the cross; starting at 1 and ending before box - 1 keeps them inside
      // the frame.
      for (int i = 1; i < box - 1; ++i) {
        RECT a{mark.left + i, mark.top + i, mark.left + i + 1, mark.top + i + 1};
        RECT c{mark.right - 1 - i, mark.top + i, mark.right - i, mark.top + i + 1};
        FillRect(hdc, &a, ink);
        FillRect(hdc, &c, ink);
      }
    }
  }
  RECT textArea{mark.right + 4, r.top, r.right, r.bottom};
  RECT at = DrawLabel(hwnd, hdc, textArea, DT_LEFT);
  if (b.focused && !IsRectEmpty(&at)) {
    InflateRect(&at, 1, 1);
    IntersectRect(&at, &at, &r);
    DrawFocusRect(hdc, &at);
  }
}

void PaintGroup(HWND hwnd, HDC hdc) {
  RECT r = ClientRect(hwnd);
  HBRUSH back = CtlColor(hwnd, hdc, CTLCOLOR_BTN, COLOR_WINDOW);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  // The top line runs through the middle of the caption's height.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  FrameRect(hdc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string text = Text(hwnd);
  if (text.empty()) return;
  RECT label{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
  RECT box = label;
  DrawText(hdc, text.c_str(), -1, &box, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // Clears the frame line behind the caption with two pixels to spare on each side, but no further
  // than the label area; drawing the text first would wipe it out.
  box.right = std::min(box.right + 2, label.right);
  box.left = label.left - 2;
  FillRect(hdc, &box, back);
  DrawLabel(hwnd, hdc, label, DT_LEFT);
}

void Paint(HWND hwnd, Button& b, HDC hdc, UINT action) {
  // Selected before anything is measured, since label sizes depend on the font, and put back at
  // the end because the caller's hdc outlives this call.
  HGDIOBJ oldFont = SelectObject(hdc, FontOf(b.font));
  DWORD kind = Kind(hwnd);
  if (kind == BS_OWNERDRAW) {
    DrawOwner(hwnd, b, hdc, action);
  } else if (IsCheck(kind)) {
    PaintCheck(hwnd, b, hdc, false);
  } else if (IsRadio(kind)) {
    PaintCheck(hwnd, b, hdc, true);
  } else if (kind == BS_GROUPBOX) {
    PaintGroup(hwnd, hdc);
  } else {
    PaintPush(hwnd, b, hdc);
  }
  SelectObject(hdc, oldFont);
}

// Paints at once instead of waiting for WM_PAINT, so a press shows immediately, and passes action
// on for owner-drawn buttons.
void Redraw(HWND hwnd, Button& b, UINT action) {
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == 0) return;
  Paint(hwnd, b, hdc, action);
  ReleaseDC(hwnd, hdc);
}

void SetPushed(HWND hwnd, Button& b, bool pushed) {
  // Mouse moves call this repeatedly; only a real change is drawn.
  if (b.pushed == pushed) return;
  b.pushed = pushed;
  Redraw(hwnd, b, ODA_SELECT);
}

// Unchecks the other automatic radio buttons of hwnd's group.
void UncheckGroup(HWND hwnd) {
  HWND parent = GetParent(hwnd);
  if (parent == 0) return;
  // The group runs from the nearest WS_GROUP sibling at or before hwnd to the next one after it.
  HWND first = hwnd;
  for (HWND h = hwnd; h != 0; h = GetWindow(h, GW_HWNDPREV)) {
    first = h;
    if ((Style(h) & WS_GROUP) != 0) break;
  }
  for (HWND h = first; h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
    // The first sibling usually carries WS_GROUP itself and must not end the walk.
    if (h != first && (Style(h) & WS_GROUP) != 0) break;
    // The low style bits mean something else in other window classes, so only windows with button
    // state are asked for their kind.
    if (h != hwnd && Buttons().Find(h) != nullptr && Kind(h) == BS_AUTORADIOBUTTON) {
      SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

// Only the automatic kinds change their own check; for the others the parent has to do it. The
// check is set before the notification, so a parent that asks during BN_CLICKED gets the new
// value.
void Click(HWND hwnd, Button& b) {
  switch (Kind(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessage(hwnd, BM_SETCHECK, b.check ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:
      // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate.
      SendMessage(hwnd, BM_SETCHECK, static_cast<WPARAM>((b.check + 1) % 3), 0);
      break;
    case BS_AUTORADIOBUTTON:
      UncheckGroup(hwnd);
      SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      break;
    default:
      break;
  }
  Notify(hwnd, BN_CLICKED);
}

// Ends a mouse or Space press without clicking; the callers decide on that. Capture is released
// only if this window holds it, since a Space press takes none and another window may have it.
void EndTracking(HWND hwnd, Button& b) {
  b.tracking = false;
  b.spaceDown = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  SetPushed(hwnd, b, false);
}

LRESULT DlgCode(HWND hwnd) {
  DWORD kind = Kind(hwnd);
  if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (kind == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

}  // namespace

// A press begins with the mouse or Space, shows through SetPushed and ends in EndTracking. Click
// follows when the mouse is released over the button or Space comes up; losing the focus ends the
// press without one.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) Buttons().Make(hwnd);
  Button* b = Buttons().Find(hwnd);
  // Windows receive some messages before WM_NCCREATE, when no state exists yet.
  if (b == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  bool interactive = Kind(hwnd) != BS_GROUPBOX;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, *b, hdc, ODA_DRAWENTIRE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background as erased, so it is not wiped before each paint.
      return 1;
    case WM_GETDLGCODE:
      return DlgCode(hwnd);
    case WM_NCHITTEST:
      // A group box lies over the controls it frames; clicks go through it to them.
      if (!interactive) return HTTRANSPARENT;
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; treated as a press, it still
    // gives a click of its own.
    case WM_LBUTTONDBLCLK:
      if (!interactive) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Moving the focus runs other handlers, which may destroy this window, so the state is
      // looked up again.
      if ((b = Buttons().Find(hwnd)) == nullptr) return 0;
      // With the capture, moves and the release arrive here even from outside the window.
      SetCapture(hwnd);
      b->tracking = true;
      SetPushed(hwnd, *b, true);
      return 0;
    case WM_MOUSEMOVE:
      if (b->tracking) {
        RECT r = ClientRect(hwnd);
        // Dragging off the button lifts it and dragging back presses it again.
        SetPushed(hwnd, *b, PtInRect(&r, MAKEPOINT(lParam)) != 0);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b->tracking) {
        // Read first, because EndTracking clears pushed.
        bool inside = b->pushed;
        EndTracking(hwnd, *b);
        if (inside) Click(hwnd, *b);
      }
      return 0;
    case WM_KEYDOWN:
      // A held key repeats WM_KEYDOWN; spaceDown lets only the first one through.
      if (wParam == VK_SPACE && interactive && !b->tracking && !b->spaceDown) {
        b->spaceDown = true;
        SetPushed(hwnd, *b, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b->spaceDown) {
        EndTracking(hwnd, *b);
        Click(hwnd, *b);
      }
      return 0;
    case WM_SETFOCUS:
      b->focused = true;
      Redraw(hwnd, *b, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      b->focused = false;
      if (b->tracking || b->spaceDown) EndTracking(hwnd, *b);
      Redraw(hwnd, *b, ODA_FOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // The new text must be stored before the repaint reads it.
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_SETFONT:
      b->font = static_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return b->font;
    case BM_GETCHECK:
      return b->check;
    case BM_SETCHECK:
      if (IsCheck(Kind(hwnd)) || IsRadio(Kind(hwnd))) {
        // Anything above 2 counts as BST_INDETERMINATE, which keeps check within 0 to 2.
        WORD check = static_cast<WORD>(std::min<WPARAM>(wParam, BST_INDETERMINATE));
        if (check != b->check) {
          b->check = check;
          InvalidateRect(hwnd, nullptr, FALSE);
        }
      }
      return 0;
    case BM_GETSTATE:
      // The check fills the low two bits, below the flags: checked, pushed and focused give 1 + 4
      // + 8 = 13.
      return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      // Changes the look only: tracking stays as it was, so this alone leads to no click.
      SetPushed(hwnd, *b, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // Replaces just the kind; WS_GROUP and the other style bits stay.
      DWORD style = (Style(hwnd) & ~0x0FUL) | (wParam & 0x0F);
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style));
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_NCDESTROY:
      // b is not to be used after this.
      Buttons().Drop(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace controls
