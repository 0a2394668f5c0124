// Text from outside (a disc's CD-Text, a server's answer) made fit to show and to store: valid
// UTF-8 (bytes that are not are taken as Latin-1, as older CD-Text is), no control characters,
// blanks at either end dropped, and at most a given number of bytes, never cut inside a
// character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace discinfo {

// The disc database's limit for one title, in bytes.
inline constexpr std::size_t kTitleBytes = 349;

std::string CleanText(std::string_view raw, std::size_t maxBytes);

}  // namespace discinfo
