// Answers of a CDDB server (gnudb) in the CDDB protocol: the matches of a query and the titles
// of an entry read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "discinfo/release.h"

namespace discinfo {

struct CddbMatch {
  std::string category;
  std::string discId;
  std::string title;  // "Artist / Title" as the server lists it
};

// The matches of a query answer: 200 (one exact match), 210 or 211 (a list up to a line "."),
// 202 (none). Nothing for any other answer.
std::optional<std::vector<CddbMatch>> ParseCddbQuery(std::string_view body);

// The titles of a read answer (210, then the entry's lines up to "."): DTITLE as artist and
// title, TTITLEn for track n + 1 (a key on several lines is their text joined). Nothing for any
// other answer.
std::optional<Release> ParseCddbRead(std::string_view body, int trackCount);

}  // namespace discinfo
