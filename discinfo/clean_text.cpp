#include "discinfo/clean_text.h"

#include <cstdint>

namespace discinfo {
namespace {

// The length of the valid UTF-8 sequence at the start of text and its code point; 0 when the
// bytes there are no valid sequence (overlong forms and surrogates included).
std::size_t Sequence(std::string_view text, char32_t& code) {
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 < 0x80) {
    code = b0;
    return 1;
  }
  std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  if (length == 0 || b0 > 0xF4 || text.size() < length) return 0;
  code = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

void Append(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string CleanText(std::string_view raw, std::size_t maxBytes) {
  std::string out;
  std::size_t kept = 0;  // the length up to the last character that is not a blank
  while (!raw.empty()) {
    char32_t code = 0;
    std::size_t length = Sequence(raw, code);
    if (length == 0) {
      code = static_cast<unsigned char>(raw[0]);  // Latin-1
      length = 1;
    }
    raw.remove_prefix(length);
    if (IsControl(code)) code = ' ';
    if (code == ' ' && out.empty()) continue;
    std::string character;
    Append(character, code);
    if (out.size() + character.size() > maxBytes) break;
    out += character;
    if (code != ' ') kept = out.size();
  }
  out.resize(kept);
  return out;
}

}  // namespace discinfo
