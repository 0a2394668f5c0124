// Reading the values of script words, and writing texts the way a script quotes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// A decimal integer (optional minus) within [low, high]; nothing for anything else.
std::optional<long long> ParseInteger(std::string_view word, long long low, long long high);

// A track length `M:SS` or `M:SS.FF` (minutes may exceed 59, seconds below 60, frames below 75)
// in frames of 1/75 s; nothing when malformed.
std::optional<std::uint32_t> ParseLength(std::string_view word);

// The text in double quotes, with `"` and `\` written as `\"` and `\\`.
std::string Quote(std::string_view text);

}  // namespace scenario
