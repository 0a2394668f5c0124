#include "host/sdl/x11_errors.h"

#include <SDL_video.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace host {

namespace {

XErrorHandler previous = nullptr;

int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous != nullptr ? previous(display, error) : 0;
}

}  // namespace

void IgnoreStaleWakeups() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // SDL puts back the handler it found when its video ends, so each start installs this again.
  XErrorHandler found = XSetErrorHandler(OnError);
  if (found != OnError) previous = found;
}

}  // namespace host
