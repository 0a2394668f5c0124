// Copies part of a framebuffer into an SDL surface, each pixel as a k x k block.
#pragma once

#include <SDL_surface.h>

#include "gdi/surface.h"

namespace host {

// Copies `rect` of `src` to (rect.left * k, rect.top * k) of `dst`, converting 0x00RRGGBB to the
// surface's pixel format. Callers must clip: rect inside src, rect scaled by k inside dst.
void CopyScaled(const gdi::Surface& src, const RECT& rect, int k, SDL_Surface* dst);

}  // namespace host
