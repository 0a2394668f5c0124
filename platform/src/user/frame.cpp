// The classic frame of standard windows: layout, hit testing, painting and the caption boxes.
#include "gdi/fill.h"
#include "user/frame_ext.h"
#include "user/internal.h"
#include "win/gdi.h"

namespace user {

// Lays out, hit-tests and paints the frame of a window from its style bits, its size and the
// system metrics. One layout step yields the rectangles of the caption, its boxes, the menu bar
// and the scroll bars; the client rectangle, hit testing and painting start from it and so agree
// on where the parts lie. The menu bar and scroll bars are painted by registered hooks, or filled
// plainly without them. Two modal loops hold the mouse capture, one while a caption box is pressed
// and one while a window is moved, and both find the window again by its handle, since it may be
// gone.
FrameExtensions& Extensions() {
  static FrameExtensions ext;
  return ext;
}

namespace {

using gdi::FillColor;
using gdi::FillSys;
using gdi::HLine;
using gdi::SysBrush;
using gdi::VLine;

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

bool HasCaption(DWORD style) {
  // WS_CAPTION combines WS_BORDER and WS_DLGFRAME, so both bits must be set; a test for nonzero
  // would give a caption to a window with only a border.
  return (style & WS_CAPTION) == WS_CAPTION;
}

// The whole client area of a window, laid out in its own window coordinates.
RECT ClientInWindow(const Window& w, const FrameParts& f, int width, int height) {
  RECT c{f.frameX, f.frameY, width - f.frameX, height - f.frameY};
  // The extra row is the line under the caption. A menu bar lies lower still, so its bottom then
  // replaces this value.
  if (!IsRectEmpty(&f.caption)) c.top = f.caption.bottom + 1;
  if (!IsRectEmpty(&f.menuBar)) c.top = f.menuBar.bottom;
  if ((w.style & WS_VSCROLL) != 0) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if ((w.style & WS_HSCROLL) != 0) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // In a window smaller than its frame and bars the edges would cross; the client area becomes
  // empty instead of inverted.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

FrameParts Layout(const Window& w, int width, int height) {
  FrameParts f;
  DWORD style = w.style;
  bool top = IsTopLevel(w);
  // The first matching style decides: a sizing frame wins over a dialog frame, and that over a
  // thin border.
  if ((style & WS_THICKFRAME) != 0) {
    f.frameX = GetSystemMetrics(SM_CXFRAME);
    f.frameY = GetSystemMetrics(SM_CYFRAME);
  } else if (top && ((style & DS_MODALFRAME) != 0 || (w.exStyle & WS_EX_DLGMODALFRAME) != 0)) {
    f.frameX = GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXDLGFRAME);
    f.frameY = GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME);
  } else if ((style & WS_DLGFRAME) != 0 && (style & WS_BORDER) == 0) {
    // Reached only without WS_BORDER; a window with both bits has a caption and, unless an earlier
    // case applies, gets the thin border below.
    f.frameX = GetSystemMetrics(SM_CXDLGFRAME);
    f.frameY = GetSystemMetrics(SM_CYDLGFRAME);
  } else if ((style & WS_BORDER) != 0) {
    f.frameX = GetSystemMetrics(SM_CXBORDER);
    f.frameY = GetSystemMetrics(SM_CYBORDER);
  }
  int y = f.frameY;
  if (HasCaption(style)) {
    // The bar, then one line that separates it from what follows.
    int bar = GetSystemMetrics(SM_CYCAPTION) - 2;
    // With a caption metric of 20 and frameY of 4, the bar is 18 high and fills rows 4 to 21, the
    // line is row 22, and the next part starts at row 23.
    f.caption = RECT{f.frameX, y, width - f.frameX, y + bar};
    int box = GetSystemMetrics(SM_CXSIZE);
    if ((style & WS_SYSMENU) != 0) {
      f.sysBox = RECT{f.caption.left, y, f.caption.left + box, y + bar};
    }
    int right = f.caption.right;
    if ((style & WS_MAXIMIZEBOX) != 0 && top) {
      f.maxBox = RECT{right - box, y, right, y + bar};
      // The extra pixel keeps a column free between the two boxes, where DefNcPaint() draws a
      // dividing line.
      right -= box + 1;
    }
    if ((style & WS_MINIMIZEBOX) != 0 && top) {
      f.minBox = RECT{right - box, y, right, y + bar};
    }
    y = f.caption.bottom + 1;
  }
  if (top && w.menu != 0) {
    int inner = width - 2 * f.frameX;
    // The hook is given the width inside the frame, since the height may depend on it. The extra
    // row in the fallback holds the line drawn along the bottom of the bar.
    int h = Extensions().menuBarHeight ? Extensions().menuBarHeight(w.handle, w.menu, inner)
                                       : GetSystemMetrics(SM_CYMENU) + 1;
    f.menuBar = RECT{f.frameX, y, width - f.frameX, y + h};
  }
  // The scroll bars fill the strips that ClientInWindow() cut off the client area. With both
  // present, the corner where they meet belongs to neither.
  RECT c = ClientInWindow(w, f, width, height);
  if ((style & WS_VSCROLL) != 0) {
    f.vScroll = RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  }
  if ((style & WS_HSCROLL) != 0) {
    f.hScroll = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  }
  return f;
}

// A solid triangle of rows: the apex row is one pixel wide, each row two pixels wider.
void Arrow(HDC hdc, int cx, int apexY, int rows, bool up) {
  // Four rows are 1, 3, 5 and 7 pixels wide. An upward arrow grows down from its apex, a downward
  // one grows up from it.
  for (int i = 0; i < rows; ++i) {
    int y = up ? apexY + i : apexY - i;
    FillColor(hdc, RECT{cx - i, y, cx + i + 1, y + 1}, RGB(0, 0, 0));
  }
}

void PaintBox(HDC hdc, const RECT& box, int kind, bool pressed) {
  FillSys(hdc, box, COLOR_BTNFACE);
  // A pressed box has its arrow moved one pixel right and down, together with a shadow on the top
  // and left edges in place of the highlight.
  int off = pressed ? 1 : 0;
  if (pressed) {
    HLine(hdc, box.left, box.right, box.top, COLOR_BTNSHADOW);
    VLine(hdc, box.left, box.top, box.bottom, COLOR_BTNSHADOW);
  } else {
    HLine(hdc, box.left, box.right - 1, box.top, COLOR_BTNHIGHLIGHT);
    VLine(hdc, box.left, box.top, box.bottom - 1, COLOR_BTNHIGHLIGHT);
    HLine(hdc, box.left + 1, box.right, box.bottom - 1, COLOR_BTNSHADOW);
    // The second shadow line starts one pixel further in than the first, which bevels the corners
    // where it meets the highlight.
    HLine(hdc, box.left + 2, box.right, box.bottom - 2, COLOR_BTNSHADOW);
    VLine(hdc, box.right - 1, box.top + 1, box.bottom, COLOR_BTNSHADOW);
    VLine(hdc, box.right - 2, box.top + 2, box.bottom, COLOR_BTNSHADOW);
  }
  int cx = (box.left + box.right - 1) / 2 + off;
  int cy = (box.top + box.bottom - 1) / 2 + off;
  switch (kind) {
    case 0:  // minimize: down arrow
      Arrow(hdc, cx, cy + 2, 4, false);
      break;
    case 1:  // maximize: up arrow
      Arrow(hdc, cx, cy - 2, 4, true);
      break;
    default:  // restore: up and down arrows
      // The upward arrow covers rows cy - 5 to cy - 2 and the downward one cy + 2 to cy + 5,
      // leaving three rows free between them.
      Arrow(hdc, cx, cy - 5, 4, true);
      Arrow(hdc, cx, cy + 5, 4, false);
      break;
  }
}

void PaintSysBox(HDC hdc, const RECT& box) {
  FillSys(hdc, box, COLOR_BTNFACE);
  int cy = (box.top + box.bottom) / 2;
  RECT bar{box.left + 3, cy - 2, box.right - 4, cy + 1};
  FillColor(hdc, RECT{bar.left + 1, bar.top + 1, bar.right + 1, bar.bottom + 1},
            RGB(128, 128, 128));
  FillColor(hdc, RECT{bar.left - 1, bar.top - 1, bar.right + 1, bar.bottom + 1}, RGB(0, 0, 0));
  // Painted last, so that the larger black rectangle beneath shows as a one-pixel outline around a
  // white bar three rows high.
  FillColor(hdc, bar, RGB(255, 255, 255));
}

void PaintTitle(HDC hdc, const Window& w, const FrameParts& f, bool active) {
  RECT area = f.caption;
  if (!IsRectEmpty(&f.sysBox)) area.left = f.sysBox.right + 1;
  // The minimize box lies left of the maximize box, so when present it alone limits the title. The
  // text is centred in the space left between the boxes, not in the whole caption.
  if (!IsRectEmpty(&f.minBox)) {
    area.right = f.minBox.left - 1;
  } else if (!IsRectEmpty(&f.maxBox)) {
    area.right = f.maxBox.left - 1;
  }
  if (IsRectEmpty(&area) || w.text.empty()) return;
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  RECT r = area;
  DrawText(hdc, w.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The DC belongs to the caller, who gets it back with its earlier font selected.
  SelectObject(hdc, oldFont);
}

}  // namespace

FrameParts ComputeFrame(const Window& w) {
  return Layout(w, Width(w.rect), Height(w.rect));
}

// Works from the proposed rectangle and not from w.rect, so it can answer for a size the window
// doesn't have yet. The result is in the same coordinates as windowRect.
RECT DefaultClientRect(const Window& w, const RECT& windowRect) {
  FrameParts f = Layout(w, Width(windowRect), Height(windowRect));
  RECT c = ClientInWindow(w, f, Width(windowRect), Height(windowRect));
  OffsetRect(&c, windowRect.left, windowRect.top);
  return c;
}

bool IsActiveFrame(const Window& w) {
  return w.ncActive;
}

LRESULT DefNcHitTest(Window& w, POINT screen) {
  RECT wr = WindowRectOnScreen(w);
  if (!PtInRect(&wr, screen)) return HTNOWHERE;
  // A minimized window has no separate parts to hit; all of it acts as caption.
  if ((w.style & WS_MINIMIZE) != 0) return HTCAPTION;
  POINT p{screen.x - wr.left, screen.y - wr.top};
  // Both stored rectangles share one coordinate space, so subtracting the window's origin gives
  // window coordinates. The stored client area is used, which respects a window that answered
  // WM_NCCALCSIZE in its own way.
  RECT client = w.client;
  OffsetRect(&client, -w.rect.left, -w.rect.top);
  if (PtInRect(&client, p)) return HTCLIENT;
  FrameParts f = ComputeFrame(w);
  int width = Width(wr);
  int height = Height(wr);
  RECT inner{f.frameX, f.frameY, width - f.frameX, height - f.frameY};
  if (!PtInRect(&inner, p)) {
    if ((w.style & WS_THICKFRAME) == 0) return HTBORDER;
    // Corners reach one caption height along each edge, so they are easier to grab than the thin
    // frame alone. With a corner of 20 and a frame of 4, the points (10, 2) and (2, 10) both give
    // HTTOPLEFT, while (100, 2) in a window 200 wide gives HTTOP.
    int corner = GetSystemMetrics(SM_CYCAPTION);
    bool left = p.x < corner, right = p.x >= width - corner;
    bool topEdge = p.y < corner, bottom = p.y >= height - corner;
    if (p.y < f.frameY) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (p.y >= height - f.frameY) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (p.x < f.frameX) return topEdge ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return topEdge ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
  }
  RECT strip = f.caption;
  // Takes in the line under the caption, which would otherwise belong to no part.
  strip.bottom += 1;
  if (!IsRectEmpty(&f.caption) && PtInRect(&strip, p)) {
    if (PtInRect(&f.sysBox, p)) return HTSYSMENU;
    if (PtInRect(&f.minBox, p)) return HTMINBUTTON;
    if (PtInRect(&f.maxBox, p)) return HTMAXBUTTON;
    return HTCAPTION;
  }
  if (PtInRect(&f.menuBar, p)) return HTMENU;
  if (PtInRect(&f.vScroll, p)) return HTVSCROLL;
  if (PtInRect(&f.hScroll, p)) return HTHSCROLL;
  return HTNOWHERE;
}

void DefNcPaint(Window& w, bool active) {
  // The client area covers the whole window, so there is no frame to paint.
  if (EqualRect(&w.rect, &w.client)) return;
  HDC hdc = ::GetWindowDC(w.handle);
  if (hdc == 0) return;
  FrameParts f = ComputeFrame(w);
  int width = Width(w.rect);
  int height = Height(w.rect);
  if (f.frameX > 0 || f.frameY > 0) {
    RECT outer{0, 0, width, height};
    FrameRect(hdc, &outer, SysBrush(COLOR_WINDOWFRAME));
    RECT band{1, 1, width - 1, height - 1};
    if ((w.style & WS_THICKFRAME) != 0) {
      int border = active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
      // The outer and inner lines take one pixel each, and the border colour fills the rest: a
      // frame of 4 has two coloured rings.
      for (int i = 0; i < f.frameX - 2; ++i) {
        FrameRect(hdc, &band, SysBrush(border));
        InflateRect(&band, -1, -1);
      }
      FrameRect(hdc, &band, SysBrush(COLOR_WINDOWFRAME));
    } else {
      int bandColor = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
      // Counting starts at 1 because the outer line is already drawn. A frame of 1 gets no
      // coloured ring, a frame of 5 gets four.
      for (int i = 1; i < f.frameX; ++i) {
        FrameRect(hdc, &band, SysBrush(bandColor));
        InflateRect(&band, -1, -1);
      }
    }
  }
  if (!IsRectEmpty(&f.caption)) {
    FillSys(hdc, f.caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    HLine(hdc, f.caption.left, f.caption.right, f.caption.bottom, COLOR_WINDOWFRAME);
    if (!IsRectEmpty(&f.sysBox)) {
      PaintSysBox(hdc, f.sysBox);
      VLine(hdc, f.sysBox.right, f.caption.top, f.caption.bottom, COLOR_WINDOWFRAME);
    }
    if (!IsRectEmpty(&f.maxBox)) {
      PaintBox(hdc, f.maxBox, (w.style & WS_MAXIMIZE) != 0 ? 2 : 1, false);
      VLine(hdc, f.maxBox.left - 1, f.caption.top, f.caption.bottom, COLOR_WINDOWFRAME);
    }
    if (!IsRectEmpty(&f.minBox)) {
      PaintBox(hdc, f.minBox, 0, false);
      VLine(hdc, f.minBox.left - 1, f.caption.top, f.caption.bottom, COLOR_WINDOWFRAME);
    }
    PaintTitle(hdc, w, f, active);
  }
  if (!IsRectEmpty(&f.menuBar)) {
    if (Extensions().paintMenuBar) {
      Extensions().paintMenuBar(w.handle, hdc, f.menuBar);
    } else {
      FillSys(hdc, f.menuBar, COLOR_MENU);
      HLine(hdc, f.menuBar.left, f.menuBar.right, f.menuBar.bottom - 1, COLOR_WINDOWFRAME);
    }
  }
  // One call serves both bars, so a hook must expect either rectangle to be empty.
  if (!IsRectEmpty(&f.vScroll) || !IsRectEmpty(&f.hScroll)) {
    if (Extensions().paintScrollBars) {
      Extensions().paintScrollBars(w.handle, hdc, f.vScroll, f.hScroll);
    } else {
      FillSys(hdc, f.vScroll, COLOR_SCROLLBAR);
      FillSys(hdc, f.hScroll, COLOR_SCROLLBAR);
    }
  }
  ::ReleaseDC(w.handle, hdc);
}

// Follows a press on the minimize or maximize box and returns true only if the button is released
// over it and the window still exists. The caller carries out the command. Any hit other than
// HTMINBUTTON is treated as the maximize box.
bool TrackFrameButton(Window& w, int hit) {
  HWND h = w.handle;
  // The box is worked out anew for each message, since the window may have moved, changed or gone.
  // A window that is gone gives an empty rectangle, which contains no point.
  auto boxOnScreen = [h, hit]() {
    Window* again = Find(h);
    if (again == nullptr) return RECT{};
    FrameParts f = ComputeFrame(*again);
    RECT box = hit == HTMINBUTTON ? f.minBox : f.maxBox;
    RECT wr = WindowRectOnScreen(*again);
    OffsetRect(&box, wr.left, wr.top);
    return box;
  };
  auto draw = [h, hit](bool pressed) {
    Window* again = Find(h);
    if (again == nullptr) return;
    FrameParts f = ComputeFrame(*again);
    HDC hdc = ::GetWindowDC(h);
    int kind = hit == HTMINBUTTON ? 0 : (again->style & WS_MAXIMIZE) != 0 ? 2 : 1;
    PaintBox(hdc, hit == HTMINBUTTON ? f.minBox : f.maxBox, kind, pressed);
    ::ReleaseDC(h, hdc);
  };
  bool pressed = true;
  draw(true);
  ::SetCapture(h);
  bool inside = false;
  // Losing the capture ends the press, and inside then stays false, so nothing is reported as
  // clicked.
  while (::GetCapture() == h) {
    MSG m;
    if (!::GetMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST)) break;
    RECT box = boxOnScreen();
    bool over = PtInRect(&box, m.pt) != 0;
    // Redraws only when the pointer crosses the edge of the box; pressed holds the state last
    // drawn.
    if (m.message == WM_MOUSEMOVE && over != pressed) {
      pressed = over;
      draw(pressed);
    } else if (m.message == WM_LBUTTONUP) {
      inside = over;
      break;
    }
  }
  if (pressed) draw(false);
  // Another window may hold the capture by now, and it must keep it.
  if (::GetCapture() == h) ::ReleaseCapture();
  return inside && Find(h) != nullptr;
}

void MoveLoop(Window& w, POINT start) {
  HWND h = w.handle;
  // Every position is this rectangle plus the pointer's distance from start, so rounding or missed
  // moves can't add up, and Escape can go back to it.
  RECT orig = w.rect;
  ::SetCapture(h);
  auto moveTo = [h, &orig](int dx, int dy) {
    ::SetWindowPos(h, 0, orig.left + dx, orig.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  POINT last = start;
  for (;;) {
    MSG m;
    // GetMessage() returns zero on WM_QUIT and has then removed it, so it is posted again for the
    // outer message loop.
    if (!::GetMessage(&m, 0, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (::CallMsgFilter(&m, MSGF_MOVE)) continue;
    bool done = false;
    switch (m.message) {
      case WM_MOUSEMOVE:
        last = m.pt;
        moveTo(last.x - start.x, last.y - start.y);
        break;
      case WM_LBUTTONUP:
        last = m.pt;
        moveTo(last.x - start.x, last.y - start.y);
        done = true;
        break;
      case WM_KEYDOWN:
        if (m.wParam == VK_ESCAPE) {
          // A zero offset puts the window back where the move began. Return, in contrast, leaves
          // it where it is.
          moveTo(0, 0);
          done = true;
        } else if (m.wParam == VK_RETURN) {
          done = true;
        } else if (m.wParam >= VK_LEFT && m.wParam <= VK_DOWN) {
          // The key codes run left, up, right, down without a gap, so the range test covers
          // exactly the arrows. Moving start instead of last keeps the step when the mouse moves
          // again: with start.x 100 and last.x 130 the offset is 30, and the right arrow makes
          // start.x 92 and the offset 38.
          int step = 8;
          if (m.wParam == VK_LEFT) start.x += step;
          if (m.wParam == VK_RIGHT) start.x -= step;
          if (m.wParam == VK_UP) start.y += step;
          if (m.wParam == VK_DOWN) start.y -= step;
          moveTo(last.x - start.x, last.y - start.y);
        }
        break;
      // Other keys and button presses are dropped, so that no window acts on them during the move.
      case WM_KEYUP:
      case WM_CHAR:
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
      case WM_SYSCHAR:
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        break;
      // Everything else is dispatched, so that painting and timers go on while the loop runs.
      default:
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
        break;
    }
    // A dispatched message may have destroyed the window or taken the capture away; either ends
    // the move.
    if (done || Find(h) == nullptr || ::GetCapture() != h) break;
  }
  if (::GetCapture() == h) ::ReleaseCapture();
}

}  // namespace user
