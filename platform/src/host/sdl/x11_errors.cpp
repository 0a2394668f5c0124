#include "host/sdl/x11_errors.h"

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

void IgnoreStaleWakeups(const char* videoDriver) {
  if (videoDriver == nullptr || std::strcmp(videoDriver, "x11") != 0) return;
  // Installing it again (a second start) must not make it its own predecessor.
  XErrorHandler found = XSetErrorHandler(OnError);
  if (found != OnError) previous = found;
}

}  // namespace host
