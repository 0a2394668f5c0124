// Decoding UTF-8 text one code point at a time.
#pragma once

namespace font {

// Decodes the code point at p (p < end) and advances p past it. A malformed or cut sequence
// yields U+FFFD and advances by one byte.
char32_t NextCodePoint(const char*& p, const char* end);

}  // namespace font
