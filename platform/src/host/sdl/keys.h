// SDL key codes to the platform's virtual-key codes.
#pragma once

#include <SDL_keycode.h>

namespace host {

// The virtual key of `key`, or 0 for a key the platform has no code for. Punctuation keys get
// the codes of their places on the US layout. Keypad digits and the
// keypad point follow `numLock`: digits when on, the cursor keys printed on them when off.
unsigned VirtualKey(SDL_Keycode key, bool numLock);

}  // namespace host
