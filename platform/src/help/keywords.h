// The keyword index of a help file, as the search shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/document.h"

namespace help {

struct KeywordEntry {
  std::string keyword;          // as first written in the file
  std::vector<DWORD> contexts;  // the topics that list it, in file order
};

// Every keyword once (the same word in another case is the same keyword), sorted without regard
// to case.
std::vector<KeywordEntry> KeywordIndex(const Document& doc);

// The entries whose keyword begins with `prefix`, case ignored; all of them for "".
std::vector<KeywordEntry> MatchPrefix(const std::vector<KeywordEntry>& index,
                                      std::string_view prefix);

// The entry of exactly `keyword`, case ignored, or null.
const KeywordEntry* FindKeyword(const std::vector<KeywordEntry>& index, std::string_view keyword);

}  // namespace help
