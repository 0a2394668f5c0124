/*
 * Registers both main-window classes through one WNDCLASS, setting every field again before the
 * second call so that nothing carries over from the first.
 */
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "shell/window_proc.h"

void RegisterWindowClasses(WNDCLASS* wc, HINSTANCE instance) {
  wc->style = 0;
  wc->lpfnWndProc = WNDPROC;
  wc->cbClsExtra = 0;
  // The dialog manager keeps its own data in these extra bytes when a dialog template names this
  // class.
  wc->cbWndExtra = DLGWINDOWEXTRA;
  wc->hInstance = instance;
  wc->hIcon = LoadIcon(instance, "SPINDEX");
  wc->hCursor = LoadCursor(0, IDC_ARROW);
  // A system colour used as class background is given as its index plus one, so that index 0 is
  // not taken for no brush.
  wc->hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc->lpszMenuName = nullptr;
  wc->lpszClassName = appName;
  RegisterClass(wc);

  wc->style = CS_HREDRAW | CS_VREDRAW;
  wc->lpfnWndProc = WNDPROC;
  wc->cbClsExtra = 0;
  wc->cbWndExtra = 0;
  wc->hInstance = instance;
  wc->hIcon = LoadIcon(instance, "MINIPLAY");
  wc->hCursor = LoadCursor(0, IDC_ARROW);
  wc->hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc->lpszMenuName = nullptr;
  wc->lpszClassName = miniClassName;
  RegisterClass(wc);
}
