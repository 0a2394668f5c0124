/*
 * Cuts, copies, encodes and decodes UTF-8, telling lead and continuation bytes apart by their high
 * bits. CopyOut leaves it to CutPoint to choose the length and then adds the terminator.
 * NextCodePoint moves the caller's pointer on by at least one byte per call, so a decoding loop
 * ends even on malformed text.
 */
#include "base/utf8.h"

#include <cstring>

namespace utf8 {
namespace {

// Bytes of the sequence that lead starts, 1 for anything that does not start one.
std::size_t SequenceLength(char lead) {
  auto c = static_cast<unsigned char>(lead);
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
  // For "aé" (61 C3 A9) and limit 2, lead backs up to 1 and 1 + 2 > 2, so the cut falls at 1.
  if (!IsContinuation(text[lead]) && lead + SequenceLength(text[lead]) > limit) return lead;
  return limit;
}

int CopyOut(std::string_view text, char* buffer, int size) {
  // Checked before the cast below, where a size of 0 would turn into a huge limit.
  if (buffer == nullptr || size <= 0) return 0;
  std::size_t n = CutPoint(text, static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

std::string Encode(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | ((cp >> 12) & 0x0F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

char32_t NextCodePoint(const char*& p, const char* end) {
  auto b0 = static_cast<unsigned char>(*p);
  if (b0 < 0x80) {
    ++p;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++p;
    return 0xFFFD;
  }
  // The sequence takes extra + 1 bytes; without this the loop below could read past end.
  if (end - p <= extra) {
    ++p;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    auto b = static_cast<unsigned char>(p[i]);
    if ((b & 0xC0) != 0x80) {
      ++p;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms (C0 80 gives 0, below the min of 0x80), values past the last code point and
  // surrogates count as malformed too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++p;
    return 0xFFFD;
  }
  p += extra + 1;
  return cp;
}

}  // namespace utf8
