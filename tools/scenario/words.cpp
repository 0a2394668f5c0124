/*
 * Converts between script words and values: the parsers accept a word only as a whole and give
 * nothing for a malformed one, and Quote writes text in the form SplitWords reads back.
 */
#include "words.h"

#include <charconv>

namespace scenario {
namespace {

// Digits only, at most nine of them (a length field never needs more).
std::optional<std::uint32_t> Digits(std::string_view s) {
  // Nine digits reach at most 999999999, so value cannot overflow.
  if (s.empty() || s.size() > 9) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<long long> ParseInteger(std::string_view word, long long low, long long high) {
  long long value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // from_chars stops at the first character that does not fit, so ptr short of end refuses words
  // like "12x".
  if (ec != std::errc() || ptr != end || word.empty() || word.front() == '+') return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::uint32_t> ParseLength(std::string_view word) {
  std::size_t colon = word.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view secondsPart = word.substr(colon + 1);
  std::string_view framesPart;
  if (std::size_t dot = secondsPart.find('.'); dot != std::string_view::npos) {
    framesPart = secondsPart.substr(dot + 1);
    secondsPart = secondsPart.substr(0, dot);
    // "3:05." is refused here, because an empty framesPart later means that no frames were given.
    if (framesPart.empty()) return std::nullopt;
  }
  auto minutes = Digits(word.substr(0, colon));
  auto seconds = Digits(secondsPart);
  auto frames = framesPart.empty() ? std::optional<std::uint32_t>(0) : Digits(framesPart);
  if (!minutes || !seconds || !frames || secondsPart.size() != 2 || *seconds >= 60 ||
      *frames >= 75 || *minutes > 999) {
    return std::nullopt;
  }
  // "3:05.10" gives (3 * 60 + 5) * 75 + 10 = 13885.
  return (*minutes * 60 + *seconds) * 75 + *frames;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace scenario
