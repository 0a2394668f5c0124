// System metrics of the classic VGA configuration and the system colours.
#include "gdi/syscolor.h"
#include "host/host.h"
#include "win/window.h"

// Answers with fixed numbers, except for the screen sizes, which are worked out from the host's
// screen rectangle on each call. An index not listed gives 0, so a caller can't tell an
// unsupported metric from one that is zero.
int GetSystemMetrics(int index) {
  RECT screen = host::Current().ScreenRect();
  int width = screen.right - screen.left;
  int height = screen.bottom - screen.top;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return width;
    case SM_CYSCREEN:
      return height;
    case SM_CYFULLSCREEN:
      // Leaves out the 20 that SM_CYCAPTION returns: a screen 480 high gives 460.
      return height - 20;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 17;
    case SM_CYCAPTION:
      return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 100;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      // PairsAsDoubleClick halves this, so the second press may lie up to 2 pixels away on each
      // axis.
      return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
      return 64;
    default:
      return 0;
  }
}

COLORREF GetSysColor(int index) {
  return gdi::SystemColor(index);
}
