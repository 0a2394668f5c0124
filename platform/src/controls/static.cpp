// The "static" control: text labels, icons, and filled or framed rectangles.
#include <cstdlib>
#include <string>

#include "controls/control.h"
#include "controls/procs.h"
#include "win/resource.h"

namespace controls {
namespace {

// Paints static controls as text, an icon or a plain shape, chosen by the type bits of the window
// style. Each window's font and icon live in a table from WM_NCCREATE to WM_NCDESTROY, while the
// text stays with the window and is read back at each paint. For icon statics the text is instead
// a resource name, loaded at creation and again whenever the text is set.
struct Static {
  HFONT font = 0;
  HICON icon = 0;
};

StateTable<Static>& Statics() {
  static StateTable<Static> statics;
  return statics;
}

// The low five bits hold a type number, not flags, so compare the result with ==. SS_CENTER with
// SS_NOPREFIX still gives SS_CENTER.
DWORD Kind(HWND hwnd) {
  return Style(hwnd) & 0x1F & ~SS_NOPREFIX;
}

std::string Text(HWND hwnd) {
  // One extra character leaves room for the terminator; the resize then cuts the string to the
  // length actually copied.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The icon a static's text names: a resource name, or "#n" for a numbered one.
HICON IconNamed(HWND hwnd, const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
  if (name[0] == '#') {
    // "#32" loads the icon with resource number 32.
    return LoadIcon(instance, MAKEINTRESOURCE(std::atoi(name + 1)));
  }
  return LoadIcon(instance, name);
}

UINT TextFormat(HWND hwnd) {
  UINT format = (Style(hwnd) & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
  switch (Kind(hwnd)) {
    case SS_CENTER:
      return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT:
      return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
      return format | DT_LEFT | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      return format | DT_LEFT | DT_EXPANDTABS;
    default:
      return format | DT_LEFT | DT_WORDBREAK;
  }
}

void PaintText(HWND hwnd, const Static& s, HDC hdc) {
  RECT r = ClientRect(hwnd);
  // The font is selected before the parent is asked for its brush, so the parent receives a
  // context already set up with it.
  HGDIOBJ oldFont = SelectObject(hdc, FontOf(s.font));
  // The parent chooses the background brush, and sets text colour and mode on the context.
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_STATIC, COLOR_WINDOW);
  FillRect(hdc, &r, brush);
  // Has to follow CtlColor, or the parent's text colour would replace the grey of a disabled
  // label.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  std::string text = Text(hwnd);
  DrawText(hdc, text.c_str(), -1, &r, TextFormat(hwnd));
  SelectObject(hdc, oldFont);
}

void PaintShape(HWND hwnd, HDC hdc, DWORD kind) {
  RECT r = ClientRect(hwnd);
  int color = COLOR_WINDOWFRAME;
  if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) color = COLOR_BACKGROUND;
  if (kind == SS_WHITERECT || kind == SS_WHITEFRAME) color = COLOR_WINDOW;
  HBRUSH brush = SysBrush(color);
  // Relies on the order of the constants: the three filled types come before the three framed
  // ones.
  if (kind <= SS_WHITERECT) {
    FillRect(hdc, &r, brush);
  } else {
    FrameRect(hdc, &r, brush);
  }
}

void Paint(HWND hwnd, const Static& s, HDC hdc) {
  DWORD kind = Kind(hwnd);
  if (kind == SS_ICON) {
    if (s.icon != 0) DrawIcon(hdc, 0, 0, s.icon);
  } else if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) {
    PaintShape(hwnd, hdc, kind);
  } else {
    PaintText(hwnd, s, hdc);
  }
}

// A real icon resizes the control to the system icon size, while 0 leaves its size alone. The old
// handle is not destroyed here; STM_SETICON returns it to the sender.
void SetIcon(HWND hwnd, Static& s, HICON icon) {
  s.icon = icon;
  if (icon != 0) {
    SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) Statics().Make(hwnd);
  Static* s = Statics().Find(hwnd);
  if (s == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      if (Kind(hwnd) == SS_ICON) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetIcon(hwnd, *s, IconNamed(hwnd, cs != nullptr ? cs->lpszName : nullptr));
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, *s, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      // The default procedure stores the text first, because the next paint reads it back from the
      // window.
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      if (Kind(hwnd) == SS_ICON) {
        SetIcon(hwnd, *s, IconNamed(hwnd, reinterpret_cast<const char*>(lParam)));
      } else {
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      s->font = static_cast<HFONT>(wParam);
      // The low word of lParam tells whether the sender wants a repaint.
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return s->font;
    case STM_SETICON: {
      HICON old = s->icon;
      SetIcon(hwnd, *s, static_cast<HICON>(wParam));
      return old;
    }
    case STM_GETICON:
      return s->icon;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Static controls are transparent to the mouse: a click reaches the window beneath.
      return HTTRANSPARENT;
    case WM_NCDESTROY:
      Statics().Drop(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace controls
