// Properties every profile text must keep, whatever its bytes: shared by the fuzz target and the
// replay of its corpus in the unit tests.
#pragma once

#include <string>
#include <string_view>

// Parses text, reads every key of every section through the buffer functions, adds a key to one
// section and checks the edit left every other value as it was. Returns what went wrong, or an
// empty text when all held.
std::string CheckDocument(std::string_view text);
