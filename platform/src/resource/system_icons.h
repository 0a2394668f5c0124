// The pictures of the system icons (IDI_APPLICATION and the message-box icons).
#pragma once

#include "resource/image.h"
#include "win/windef.h"

namespace resource {

// Draws system icon id (32512 to 32516) into image, 32 x 32 with its mask; false for any other
// id.
bool SystemIcon(WORD id, Image& image);

}  // namespace resource
