// Copying text into the caller's buffers, cut to the buffer without splitting a UTF-8 sequence.
#pragma once

#include <string_view>

namespace user {

// Copies at most size - 1 bytes of text and a terminator; returns the bytes copied.
int CopyText(std::string_view text, char* buffer, int size);

}  // namespace user
