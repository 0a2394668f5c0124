// A player's profile file with many stored discs, for the benchmarks: the settings section, then
// one section per disc with a title, twelve track titles and a play list (about 440 bytes).
#pragma once

#include <string>

namespace bench {

// The section name of the i-th stored disc.
std::string DiscSection(int disc);

// The whole text with discs disc sections.
std::string DiscDatabaseText(int discs);

}  // namespace bench
