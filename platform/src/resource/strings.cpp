// LoadString.
#include <cstring>

#include "resource/registry.h"
#include "win/resource.h"

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const char* text = resource::FindString(instance, id);
  std::size_t n = text != nullptr ? std::strlen(text) : 0;
  if (n > static_cast<std::size_t>(size - 1)) {
    n = static_cast<std::size_t>(size - 1);
    // Back off to the start of the sequence the cut would split.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  if (n > 0) std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}
