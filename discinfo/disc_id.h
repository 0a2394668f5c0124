// Disc identities computed from a table of contents: the MusicBrainz disc id and the freedb id,
// as the look-up services name discs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace discinfo {

// A table of contents in frames from 00:00:00 (the first track usually starts at 150).
struct TableOfContents {
  int first = 1;
  int last = 0;
  int leadOut = 0;           // where the audio ends
  std::vector<int> offsets;  // the start of each track, first to last
};

struct DiscIds {
  std::string musicBrainz;  // 28 characters
  std::string freedb;       // 8 hexadecimal digits
};

// Nothing for a table that cannot belong to a disc (no tracks, more than 99, offsets out of
// order or past the lead-out), or when libdiscid cannot be loaded.
std::optional<DiscIds> ComputeDiscIds(const TableOfContents& toc);

// Whether identities can be worked out at all: false, with why set to a sentence, when libdiscid
// cannot be loaded.
bool CanComputeDiscIds(std::string& why);

// Reads the text form of MCI_INFO_CD_TOC: first, last, lead-out, then one start per track.
std::optional<TableOfContents> ParseTocText(const std::string& text);

}  // namespace discinfo
