#include "user/text_util.h"

#include <cstring>

namespace user {

int CopyText(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::size_t n = text.size();
  if (n > static_cast<std::size_t>(size - 1)) {
    n = static_cast<std::size_t>(size - 1);
    // Back up over continuation bytes so the cut lands on a character boundary.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

}  // namespace user
