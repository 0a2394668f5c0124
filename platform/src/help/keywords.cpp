/*
 * Gathers the keywords of a document into a sorted index and searches that index. Two keywords are
 * equal when their bytes match after Fold, and building, sorting and both lookups share that rule.
 * MatchPrefix and FindKeyword go through the entries one by one, so they do not depend on the sort
 * order.
 */
#include "help/keywords.h"

#include <algorithm>
#include <cctype>

namespace help {
namespace {

// tolower takes an unsigned char value or EOF, so a negative char, such as a byte of a UTF-8
// sequence, must be cast first.
char Fold(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualFolded(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Fold(x) == Fold(y); });
}

bool LessFolded(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Fold(x) < Fold(y); });
}

}  // namespace

std::vector<KeywordEntry> KeywordIndex(const Document& doc) {
  std::vector<KeywordEntry> index;
  for (const Topic& t : doc.topics) {
    for (const std::string& k : t.keywords) {
      auto it = std::find_if(index.begin(), index.end(),
                             [&](const KeywordEntry& e) { return EqualFolded(e.keyword, k); });
      // The first spelling stays: "disc" after "Disc" adds its topic to that entry, and once even
      // when one topic lists both.
      if (it == index.end()) {
        index.push_back({k, {t.context}});
      } else if (std::find(it->contexts.begin(), it->contexts.end(), t.context) ==
                 it->contexts.end()) {
        it->contexts.push_back(t.context);
      }
    }
  }
  std::stable_sort(index.begin(), index.end(), [](const KeywordEntry& a, const KeywordEntry& b) {
    return LessFolded(a.keyword, b.keyword);
  });
  return index;
}

std::vector<KeywordEntry> MatchPrefix(const std::vector<KeywordEntry>& index,
                                      std::string_view prefix) {
  std::vector<KeywordEntry> out;
  for (const KeywordEntry& e : index) {
    // The size test comes first because EqualFolded compares texts of equal length.
    if (e.keyword.size() >= prefix.size() &&
        EqualFolded(std::string_view(e.keyword).substr(0, prefix.size()), prefix)) {
      out.push_back(e);
    }
  }
  return out;
}

const KeywordEntry* FindKeyword(const std::vector<KeywordEntry>& index, std::string_view keyword) {
  for (const KeywordEntry& e : index) {
    if (EqualFolded(e.keyword, keyword)) return &e;
  }
  return nullptr;
}

}  // namespace help
