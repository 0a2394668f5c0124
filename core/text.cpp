#include "core/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

int Utf8CutLength(const char* text, int limit) {
  int cut = limit;
  // Back up over continuation bytes to the start of the sequence that crosses the limit.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

int FormatText(char* buffer, int size, const char* format, ...) {
  if (buffer == nullptr || size <= 0) return 0;
  va_list args;
  va_start(args, format);
  int full = std::vsnprintf(buffer, static_cast<std::size_t>(size), format, args);
  va_end(args);
  if (full < 0) {
    buffer[0] = '\0';
    return 0;
  }
  if (full < size) return full;
  // vsnprintf kept size - 1 bytes; the byte after them tells whether a sequence was split, so
  // format once more into room for it.
  char* whole = new char[static_cast<std::size_t>(full) + 1];
  va_start(args, format);
  std::vsnprintf(whole, static_cast<std::size_t>(full) + 1, format, args);
  va_end(args);
  int cut = Utf8CutLength(whole, size - 1);
  std::memcpy(buffer, whole, static_cast<std::size_t>(cut));
  buffer[cut] = '\0';
  delete[] whole;
  return cut;
}

int CopyText(char* buffer, int size, const char* source) {
  if (buffer == nullptr || size <= 0) return 0;
  if (source == nullptr) source = "";
  int length = static_cast<int>(std::strlen(source));
  int cut = length < size ? length : Utf8CutLength(source, size - 1);
  std::memmove(buffer, source, static_cast<std::size_t>(cut));
  buffer[cut] = '\0';
  return cut;
}
