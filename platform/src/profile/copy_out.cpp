#include "profile/copy_out.h"

#include <cstring>
#include <string>

namespace profile {

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence that lead starts, 1 for anything that does not start one.
std::size_t SequenceLength(char lead) {
  unsigned char c = static_cast<unsigned char>(lead);
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::size_t CutPoint(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  if (!IsContinuation(text[limit])) return limit;
  // Back up to the lead byte; a cut there keeps the sequence whole only if it reaches past limit.
  std::size_t lead = limit;
  while (lead > 0 && limit - lead < 3 && IsContinuation(text[lead])) --lead;
  if (!IsContinuation(text[lead]) && lead + SequenceLength(text[lead]) > limit) return lead;
  return limit;
}

int CopyValue(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::size_t n = CutPoint(text, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int CopyList(const std::vector<std::string_view>& names, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string list;
  for (std::string_view name : names) {
    list.append(name);
    list.push_back('\0');
  }
  std::size_t capacity = static_cast<std::size_t>(size);
  if (list.size() + 1 <= capacity) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && capacity > 1) buffer[1] = '\0';
    return static_cast<int>(list.size());
  }
  if (capacity < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t cut = CutPoint(list, capacity - 2);
  std::memcpy(buffer, list.data(), cut);
  std::memset(buffer + cut, 0, capacity - cut);
  return size - 2;
}

}  // namespace profile
