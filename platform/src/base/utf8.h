// UTF-8 text as the platform's buffers hold it: cuts that never split a sequence, copies into
// caller buffers, and decoding one code point at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

inline bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest prefix of text no longer than limit bytes that does not end inside a UTF-8
// sequence. Bytes that belong to no valid sequence are cut wherever the limit falls.
std::size_t CutPoint(std::string_view text, std::size_t limit);

// Copies text cut to size - 1 bytes (at a character boundary) and a terminator; returns the bytes
// copied. Nothing is written when buffer is null or size is not positive.
int CopyOut(std::string_view text, char* buffer, int size);

// The UTF-8 bytes of a code point of the Basic Multilingual Plane (what WM_CHAR carries).
std::string Encode(char32_t cp);

// Decodes the code point at p (p < end) and advances p past it. A malformed or cut sequence
// yields U+FFFD and advances by one byte.
char32_t NextCodePoint(const char*& p, const char* end);

}  // namespace utf8
