/*
 * Fills a caller's buffer with one value or a list of names, cutting what does not fit.
 */
#include "profile/copy_out.h"

#include "base/utf8.h"

#include <cstring>
#include <string>

namespace profile {

int CopyValue(std::string_view text, char* buffer, int size) {
  return utf8::CopyOut(text, buffer, size);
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
    // An empty list also ends in two NULs when there is room for both.
    if (list.empty() && capacity > 1) buffer[1] = '\0';
    return static_cast<int>(list.size());
  }
  if (capacity < 2) {
    buffer[0] = '\0';
    return 0;
  }
  // With size 10 at most 8 list bytes are kept; zeroing the rest leaves two NULs even when the cut
  // falls earlier.
  std::size_t cut = utf8::CutPoint(list, capacity - 2);
  std::memcpy(buffer, list.data(), cut);
  std::memset(buffer + cut, 0, capacity - cut);
  return size - 2;
}

}  // namespace profile
