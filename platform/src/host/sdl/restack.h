// Raising a native window in the stacking order only.
#pragma once

#include <SDL_video.h>

namespace host {

// Puts the window above its siblings without asking a window manager to activate it
// (SDL_RaiseWindow also requests activation, which would take the keyboard away). Does nothing
// where the video system is not X11.
void Restack(SDL_Window* window);

}  // namespace host
