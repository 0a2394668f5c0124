// Painting the caption: the bar, the frame line, the title, the system-menu box and the
// minimize and maximize boxes with their arrows, all in window coordinates.
#include <cstring>
#include <memory>
#include <new>

#include "caption/frame_style.h"

using namespace caption;

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Fills r with c as an opaque ExtTextOut without text.
void Fill(HDC hdc, const RECT& r, COLORREF c) {
  SetBkColor(hdc, c);
  ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
}

void DrawTitle(HDC hdc, HWND hwnd, const RECT& bar, bool left, int s, COLORREF color) {
  int n = GetWindowTextLength(hwnd);
  // The buffer is zeroed and one larger than GetWindowText may fill, so strlen finds an end even
  // when nothing was copied.
  std::unique_ptr<char[]> text(new (std::nothrow) char[static_cast<std::size_t>(n) + 2]());
  if (!text) return;
  GetWindowText(hwnd, text.get(), n + 1);
  int length = static_cast<int>(std::strlen(text.get()));

  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, color);
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading: s = 12 requests 9
  // pixels.
  lf.lfHeight = -(s - 3);
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfClipPrecision = 0x12;  // CLIP_LH_ANGLES | CLIP_STROKE_PRECIS
  lf.lfWeight = s >= 20 ? FW_BOLD : FW_DONTCARE;
  if (left) {
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    // Angles are in tenths of a degree, so 900 makes the text run upwards.
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
  } else {
    lf.lfPitchAndFamily = FF_SWISS;
  }
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ oldFont = SelectObject(hdc, font);
  SIZE extent{0, 0};
  GetTextExtentPoint(hdc, text.get(), length, &extent);
  if (left) {
    // Rotated text starts at its lower end, so half the spare length is taken off the bottom. For
    // a bar from 20 to 220 and a text 100 long, y is 170 and the text ends at 70.
    int y = bar.bottom - ((bar.bottom - bar.top) - extent.cx) / 2;
    int x = bar.left - 1 + ((bar.right - bar.left) - extent.cy) / 2;
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    // Only an outline font can be rotated.
    if ((tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0) {
      // A title longer than the bar gives negative spare length and a start below the bar; the
      // clamp keeps its beginning visible and lets the clipping cut off the end.
      if (y >= bar.bottom) y = bar.bottom;
      ExtTextOut(hdc, x, y, ETO_CLIPPED, &bar, text.get(), static_cast<UINT>(length), nullptr);
    }
  } else {
    int x = bar.left + ((bar.right - bar.left) - extent.cx) / 2;
    int y = bar.top + ((bar.bottom - bar.top) - extent.cy) / 2;
    // As in the left caption, a title too long for the bar loses its end, not its beginning.
    if (x <= bar.left) x = bar.left;
    ExtTextOut(hdc, x, y, ETO_CLIPPED, &bar, text.get(), static_cast<UINT>(length), nullptr);
  }
  // The font has to be out of the device context before it can be deleted.
  SelectObject(hdc, oldFont);
  DeleteObject(font);
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
}

// The window's own device context when the caller passed none; released on destruction.
class BoxDC {
 public:
  BoxDC(HDC given, HWND hwnd)
      : hwnd_(hwnd), hdc_(given != 0 ? given : GetWindowDC(hwnd)), own_(given == 0) {}
  ~BoxDC() {
    // A context passed in stays with the caller; only one obtained here is given back.
    if (own_ && hdc_ != 0) ReleaseDC(hwnd_, hdc_);
  }
  // A copy would release the same device context twice.
  BoxDC(const BoxDC&) = delete;
  BoxDC& operator=(const BoxDC&) = delete;
  HDC get() const { return hdc_; }

 private:
  HWND hwnd_;
  HDC hdc_;
  bool own_;
};

}  // namespace

BOOL PaintCaption(HDC hdc, HWND hwnd, LPCRECT rect, BOOL left, BOOL sysMenu, BOOL minBox,
                  BOOL maxBox, BOOL active) {
  if (rect == nullptr) return TRUE;
  int s = Thickness(hwnd);
  COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  COLORREF barColor = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  int textIndex = active || newShell != 1 ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT;
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));

  RECT bar = *rect;
  // These references name the two ends along the caption's length, so one set of adjustments
  // serves both orientations. Each box present takes s pixels, its separator included; what
  // remains is the bar for the title.
  int& start = left ? bar.top : bar.left;
  int& end = left ? bar.bottom : bar.right;
  if (sysMenu) start += s;
  if (maxBox) end -= s;
  if (minBox) end -= s;

  const RECT& c = *rect;
  // One frame-coloured line along the edge that faces the client area.
  Fill(hdc,
       left ? RECT{c.right - 1, c.top, c.right, c.bottom}
            : RECT{c.left, c.bottom - 1, c.right, c.bottom},
       frame);

  // A pen-less Rectangle leaves its last row and column: the frame line across stays.
  HBRUSH brush = CreateSolidBrush(barColor);
  HGDIOBJ previous = SelectObject(hdc, brush);
  SelectObject(hdc, GetStockObject(NULL_PEN));
  if (left) {
    // The extra 1 makes up for the row or column a pen-less Rectangle omits, so the bar is filled
    // over its whole length.
    Rectangle(hdc, bar.left, bar.top, bar.right, bar.bottom + 1);
  } else {
    Rectangle(hdc, bar.left, bar.top, bar.right + 1, bar.bottom);
  }
  // Puts the earlier brush back so the solid one is no longer selected when it is deleted.
  SelectObject(hdc, previous);
  DeleteObject(brush);

  if (newShell == 1) DrawTitle(hdc, hwnd, bar, left != 0, s, GetSysColor(textIndex));

  // The boxes find their own places from the window's style, not from rect, so the flags passed in
  // have to agree with that style. They are painted after the bar and the title.
  if (sysMenu) DrawSysMenuBox(hdc, hwnd, FALSE);
  if (minBox) DrawCaptionButton(hdc, hwnd, TRUE, FALSE);
  if (maxBox) DrawCaptionButton(hdc, hwnd, FALSE, FALSE);

  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  SetBkMode(hdc, oldMode);
  return TRUE;
}

void DrawSysMenuBox(HDC given, HWND hwnd, BOOL inverted) {
  RECT box;
  if (!GetSysMenuBoxRect(hwnd, &box)) return;
  BoxDC dc(given, hwnd);
  HDC hdc = dc.get();
  if (hdc == 0) return;
  // The geometry functions answer in screen coordinates, while a window device context counts from
  // the window's corner.
  box = InWindow(hwnd, box);
  int s = Thickness(hwnd);
  const int x0 = box.left, y0 = box.top, x1 = box.right, y1 = box.bottom;

  Fill(hdc, box, GetNearestColor(hdc, kFace));
  // The separator lies just outside the box, on the last of the s pixels, and so is not inverted
  // with it.
  Fill(hdc, IsLeftCaption(StyleOf(hwnd)) ? RECT{x0, y1, x1, y1 + 1} : RECT{x1, y0, x1 + 1, y1},
       GetSysColor(COLOR_WINDOWFRAME));
  if (s > 4) {
    // A bar outlined in black around a white line, with a grey shadow right and below.
    int m = y0 + static_cast<int>(static_cast<unsigned>(s - 1) / 2);
    // Each fill partly covers the one before, so the order matters. With s = 13, m is y0 + 6: grey
    // fills rows m to m + 2, black m - 1 to m + 1 and white row m, leaving grey visible only at
    // the right and below.
    Fill(hdc, RECT{x0 + 3, m, x1 - 1, m + 3}, kShadow);
    Fill(hdc, RECT{x0 + 2, m - 1, x1 - 2, m + 2}, kBlack);
    Fill(hdc, RECT{x0 + 3, m, x1 - 3, m + 1}, kHighlight);
  }
  // The face has just been repainted, so inversion starts from the normal look and a later call
  // with inverted 0 restores it.
  if (inverted) InvertRect(hdc, &box);
}

void DrawCaptionButton(HDC given, HWND hwnd, BOOL minimize, BOOL pressed) {
  RECT box;
  if (!(minimize ? GetMinBoxRect(hwnd, &box) : GetMaxBoxRect(hwnd, &box))) return;
  BoxDC dc(given, hwnd);
  HDC hdc = dc.get();
  if (hdc == 0) return;
  box = InWindow(hwnd, box);
  int s = Thickness(hwnd);
  int t = s >= 20 ? 2 : 1;

  // The separator before the box; the face leaves out the caption's last line across.
  RECT separator, face;
  if (IsLeftCaption(StyleOf(hwnd))) {
    separator = RECT{box.left, box.top - 1, box.right, box.top};
    face = RECT{box.left, box.top, box.right - 1, box.bottom};
  } else {
    separator = RECT{box.left - 1, box.top, box.left, box.bottom};
    face = RECT{box.left, box.top, box.right, box.bottom - 1};
  }
  Fill(hdc, separator, GetSysColor(COLOR_WINDOWFRAME));
  Fill(hdc, face, kFace);
  const int x0 = face.left, y0 = face.top, x1 = face.right, y1 = face.bottom;

  RECT glyph;
  // A raised box is lit at the left and top and shaded at the right and bottom; the shadow is
  // painted last and takes the shared corners.
  if (!pressed) {
    Fill(hdc, RECT{x0, y0, x0 + 1, y1}, kHighlight);
    Fill(hdc, RECT{x0, y0, x1, y0 + 1}, kHighlight);
    Fill(hdc, RECT{x1 - 1, y0, x1, y1}, kShadow);
    if (s > 20) Fill(hdc, RECT{x1 - 2, y0 + 1, x1 - 1, y1}, kShadow);
    Fill(hdc, RECT{x0, y1 - 1, x1, y1}, kShadow);
    if (s > 20) Fill(hdc, RECT{x0 + 1, y1 - 2, x1, y1 - 1}, kShadow);
    glyph = RECT{x0 + 1, y0 + 1, x1 - t, y1 - t};
  } else {
    Fill(hdc, RECT{x0, y0, x0 + t, y1}, kShadow);
    Fill(hdc, RECT{x0, y0, x1, y0 + t}, kShadow);
    // The pressed area starts further in and reaches the far edges, which moves the arrow right
    // and down. With t = 1 its centre moves by one pixel each way.
    glyph = RECT{x0 + 2 * t, y0 + 2 * t, x1, y1};
  }
  // An area wider than half the system caption shrinks so the arrow keeps its proportions.
  int d = GetSystemMetrics(SM_CYCAPTION) / 2 - (glyph.right - glyph.left);
  // With a system caption of 20 and an area 14 wide, d is 10 - 14 = -4, so each side moves in by 3
  // and the width becomes 8.
  if (d <= 0) InflateRect(&glyph, d / 2 - 1, d / 2 - 1);
  int kind = minimize ? 1 : IsZoomed(hwnd) ? 2 : 0;
  DrawCaptionArrow(hdc, &glyph, kind);
}

void DrawCaptionArrow(HDC hdc, LPCRECT area, int kind) {
  if (area == nullptr) return;
  // Set once for all rows: an opaque ExtTextOut fills with the background colour.
  SetBkColor(hdc, kBlack);
  int h = area->bottom - area->top;
  // For an area 9 by 9 at the origin n is 4 and c is 5: row 1 is the single column 4, row 4 covers
  // columns 1 to 7. A height below 2 gives no rows.
  int n = h >> 1;
  int c = area->left + ((area->right - area->left + 1) >> 1);
  // Row i of a triangle: 2i - 1 pixels centred on column c - 1.
  auto row = [hdc, c](int i, int y) {
    RECT r{c - i, y, c + i - 1, y + 1};
    ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
  };
  auto up = [&row, n](int y0) {
    for (int i = 1; i <= n; ++i) row(i, y0 + i);
  };
  auto down = [&row, n](int y0) {
    for (int i = n; i >= 1; --i) row(i, y0 - i);
  };
  switch (kind) {
    case 0:
      // With h = 9 the offset is 2, so the rows lie at 3 to 6, apex first.
      up(area->top + ((h - 1) >> 2));
      break;
    case 1:
      down(area->bottom - ((h - 1) >> 2));
      break;
    default: {
      int y0 = area->top + ((h - 1) >> 3) - 2;
      // The two triangles sit one row apart. With h = 9 and top 0, y0 is -1: the upper one fills
      // rows 0 to 3, the lower one rows 5 to 8.
      up(y0);
      down(y0 + 2 * (n + 1));
      break;
    }
  }
}
