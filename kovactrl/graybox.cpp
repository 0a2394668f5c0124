// "KOVAGrayBox": a recessed frame, dark grey on the top and left and white on the bottom and
// right, around a black interior.
#include "kovactrl/kovactrl.h"
#include "win/gdi.h"

namespace kovactrl {
namespace {

void Fill(HDC hdc, const RECT& r, int color) {
  FillRect(hdc, &r, static_cast<HBRUSH>(color + 1));
}

}  // namespace

LRESULT GrayBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r{};
      GetClientRect(hwnd, &r);
      RECT inside{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
      FillRect(hdc, &inside, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      Fill(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, COLOR_BTNSHADOW);
      Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, COLOR_BTNSHADOW);
      Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, COLOR_BTNHIGHLIGHT);
      Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, COLOR_BTNHIGHLIGHT);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace kovactrl
