// Registers the library's classes when the program starts.
#include "kovactrl/kovactrl.h"

namespace kovactrl {
namespace {

bool RegisterAll() {
  WNDCLASS wc{};
  wc.style = CS_GLOBALCLASS;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpfnWndProc = DigitalProc;
  wc.lpszClassName = "KOVADigital";
  RegisterClass(&wc);
  wc.lpfnWndProc = GrayBoxProc;
  wc.lpszClassName = "KOVAGrayBox";
  RegisterClass(&wc);
  return true;
}

[[maybe_unused]] const bool registered = RegisterAll();

}  // namespace
}  // namespace kovactrl
