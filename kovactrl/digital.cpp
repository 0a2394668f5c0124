// "KOVADigital": a seven-segment read-out of the first character of the window text.
#include <algorithm>
#include <array>

#include "kovactrl/kovactrl.h"
#include "win/gdi.h"

namespace kovactrl {
namespace {

// Segment bits: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
enum : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

// clang-format off
constexpr std::array<unsigned, 10> kDigits = {
    A | B | C | D | E | F,      // 0
    B | C,                      // 1
    A | B | G | E | D,          // 2
    A | B | G | C | D,          // 3
    F | G | B | C,              // 4
    A | F | G | C | D,          // 5
    A | F | G | E | D | C,      // 6
    A | B | C,                  // 7
    A | B | C | D | E | F | G,  // 8
    A | B | C | D | F | G,      // 9
};
// clang-format on

void Fill(HDC hdc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void PaintSegments(HDC hdc, const RECT& client, unsigned lit) {
  int w = client.right - client.left, h = client.bottom - client.top;
  int t = std::max(2, std::min(w, h) / 7);  // segment thickness
  int l = client.left + std::max(1, w / 7), r = client.right - std::max(1, w / 7);
  int top = client.top + 1, bottom = client.bottom - 1;
  int m = client.top + (h - t) / 2;  // top row of the middle segment
  const std::array<std::pair<unsigned, RECT>, 7> segments = {{
      {A, RECT{l + t, top, r - t, top + t}},
      {B, RECT{r - t, top + t, r, m}},
      {C, RECT{r - t, m + t, r, bottom - t}},
      {D, RECT{l + t, bottom - t, r - t, bottom}},
      {E, RECT{l, m + t, l + t, bottom - t}},
      {F, RECT{l, top + t, l + t, m}},
      {G, RECT{l + t, m, r - t, m + t}},
  }};
  for (const auto& [bit, rect] : segments) Fill(hdc, rect, (lit & bit) != 0 ? kLit : kUnlit);
}

void PaintColon(HDC hdc, const RECT& client) {
  int w = client.right - client.left, h = client.bottom - client.top;
  int t = std::max(2, std::min(w - 2, h / 7));
  int x = client.left + (w - t) / 2;
  for (int y : {client.top + h / 3 - t / 2, client.top + (2 * h) / 3 - t / 2}) {
    Fill(hdc, RECT{x, y, x + t, y + t}, kLit);
  }
}

void Paint(HWND hwnd, HDC hdc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  Fill(hdc, client, RGB(0, 0, 0));
  char text[2] = {};
  GetWindowText(hwnd, text, sizeof text);
  char c = text[0];
  if (c == ':') {
    PaintColon(hdc, client);
  } else if (c >= '0' && c <= '9') {
    PaintSegments(hdc, client, kDigits[static_cast<std::size_t>(c - '0')]);
  } else {
    PaintSegments(hdc, client, c == '-' ? unsigned{G} : 0u);
  }
}

}  // namespace

LRESULT DigitalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kovactrl
