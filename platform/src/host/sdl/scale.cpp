/*
 * A valid setting wins; otherwise the dpi decides.
 */
#include "host/sdl/scale.h"

#include <cstdlib>

namespace host {

int ChooseScale(const char* setting, float dpi) {
  if (setting != nullptr && *setting != '\0') {
    char* end = nullptr;
    long k = std::strtol(setting, &end, 10);
    // Leftover text rejects the setting: "2x" stops at the x and falls through to the dpi.
    if (*end == '\0' && k >= 1 && k <= kMaxScale) return static_cast<int>(k);
  }
  return dpi >= 192.0f ? 2 : 1;
}

}  // namespace host
