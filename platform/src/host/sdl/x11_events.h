// What the X events behind SDL's own events tell.
#pragma once

#include <SDL.h>

namespace host {

// Asks SDL to hand out each X event it reads, before the events it makes of it, so that the
// host can tell the key presses SDL makes up from the ones the server reports. Does nothing
// unless `videoDriver` is X11.
void FollowX11Events(const char* videoDriver);

// True for the X event of a window getting the keyboard focus (FocusIn, or the KeymapNotify that
// follows it): SDL then reports a press of every modifier still held, with no X key event of its
// own, so a press that comes next with no X event between is one of those.
bool ArrivesWithFocus(const SDL_SysWMmsg& message);

}  // namespace host
