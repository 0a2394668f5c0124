/*
 * Gets the X11 handles from SDL and raises the window through Xlib directly.
 */
#include "host/sdl/restack.h"

#include <SDL_syswm.h>

namespace host {

void Restack(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XRaiseWindow(info.info.x11.display, info.info.x11.window);
  // Xlib buffers requests; the flush sends the raise now.
  XFlush(info.info.x11.display);
}

}  // namespace host
