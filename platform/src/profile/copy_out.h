// Copying profile text into the caller's buffers the way the profile functions return it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace profile {

// Copies text, cut to size - 1 bytes, and a NUL; returns the bytes copied before the NUL.
// Nothing is written when buffer is null or size is not positive.
int CopyValue(std::string_view text, char* buffer, int size);

// Copies names, each ended by a NUL, and a final NUL; returns the bytes before the final NUL.
// A list that does not fit is cut to size - 2 bytes, ended by two NULs, and size - 2 is returned.
int CopyList(const std::vector<std::string_view>& names, char* buffer, int size);

}  // namespace profile
