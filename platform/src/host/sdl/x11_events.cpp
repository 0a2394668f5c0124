/*
 * Switches on SDL's raw window-system messages under x11 and recognises the ones that come with
 * focus.
 */
#include "host/sdl/x11_events.h"

#include <SDL_syswm.h>

#include <cstring>

namespace host {

void FollowX11Events(const char* videoDriver) {
  if (videoDriver != nullptr && std::strcmp(videoDriver, "x11") == 0) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  }
}

bool ArrivesWithFocus(const SDL_SysWMmsg& message) {
  // The message's msg is a union, so x11 may be read only after this check.
  if (message.subsystem != SDL_SYSWM_X11) return false;
  int type = message.msg.x11.event.type;
  return type == FocusIn || type == KeymapNotify;
}

}  // namespace host
