/*
 * Builds the text of a synthetic profile in memory; the same count gives the same text, and zero
 * or less gives the settings section alone.
 */
#include "disc_database.h"

#include <cstdio>

namespace bench {

std::string DiscSection(int disc) {
  // Steps of 7919 keep the names distinct: disc 2 gives 100015838.
  return std::to_string(100000000u + static_cast<unsigned>(disc) * 7919u);
}

std::string DiscDatabaseText(int discs) {
  std::string text =
      "[Position Information]\nStandardCDPlayerPosition=64,48\nMiniCDPlayerPosition=64,48\n"
      "MiniOnTop=TRUE\nMiniPlayer=FALSE\nContinuousPlay=FALSE\nShuffle=FALSE\n";
  char line[96];
  for (int disc = 0; disc < discs; ++disc) {
    text += "\n[" + DiscSection(disc) + "]\ntitle=Disc number " + std::to_string(disc) + "\n";
    for (int track = 1; track <= 12; ++track) {
      std::snprintf(line, sizeof line, "Track %02d=Song %d of disc %d\n", track, track, disc);
      text += line;
    }
    // Numbered from 0, where the Track keys run from 01 to 12.
    text += "playlist=0 1 2 3 4 5 6 7 8 9 10 11 \n";
  }
  return text;
}

}  // namespace bench
