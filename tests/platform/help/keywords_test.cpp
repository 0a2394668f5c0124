// The keyword index and the search's prefix filter.
#include <gtest/gtest.h>

#include "help/keywords.h"
#include "help/source.h"

namespace {

// Keeps only the spellings, in the order of the entries, so one comparison checks order, merging
// and which spelling survived.
std::vector<std::string> Words(const std::vector<help::KeywordEntry>& entries) {
  std::vector<std::string> out;
  for (const help::KeywordEntry& e : entries) out.push_back(e.keyword);
  return out;
}

// Parsed once and shared by the tests below. Its seven keywords make five entries, since "Play
// List" and "pause" repeat earlier ones in another case.
const help::Document& Doc() {
  static const help::Document doc = help::ParseSource(
                                        "title: T\ncontents: 1\n"
                                        "topic 1: One\nkeywords: play list, Pause, eject\nx\n"
                                        "topic 2: Two\nkeywords: Play List, playing, zoom\nx\n"
                                        "topic 3: Three\nkeywords: pause\nx\n")
                                        .doc;
  return doc;
}

TEST(HelpKeywords, IndexMergesCaseAndSortsWithoutCase) {
  const std::vector<help::KeywordEntry> index = help::KeywordIndex(Doc());
  // The spelling met first is kept, "Pause" from topic 1 rather than "pause" from topic 3, and the
  // space puts "play list" before "playing".
  EXPECT_EQ(Words(index),
            (std::vector<std::string>{"eject", "Pause", "play list", "playing", "zoom"}));
  EXPECT_EQ(index[1].contexts, (std::vector<DWORD>{1, 3}));
  EXPECT_EQ(index[2].contexts, (std::vector<DWORD>{1, 2}));
}

TEST(HelpKeywords, PrefixFilter) {
  const std::vector<help::KeywordEntry> index = help::KeywordIndex(Doc());
  struct Case {
    const char* prefix;
    std::vector<std::string> words;
  };
  // The space in "play " counts, so "playing" drops out, and a prefix longer than its keyword, as
  // "playing!", matches nothing.
  const Case cases[] = {
      {"", {"eject", "Pause", "play list", "playing", "zoom"}},
      {"p", {"Pause", "play list", "playing"}},
      {"PLAY", {"play list", "playing"}},
      {"play ", {"play list"}},
      {"playing!", {}},
      {"x", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Words(help::MatchPrefix(index, c.prefix)), c.words) << "'" << c.prefix << "'";
  }
}

TEST(HelpKeywords, ExactKeyword) {
  const std::vector<help::KeywordEntry> index = help::KeywordIndex(Doc());
  // Stops the test here on null, as the next line dereferences the result.
  ASSERT_NE(help::FindKeyword(index, "EJECT"), nullptr);
  EXPECT_EQ(help::FindKeyword(index, "EJECT")->contexts, (std::vector<DWORD>{1}));
  // A prefix is not enough here, though MatchPrefix finds two entries for "play".
  EXPECT_EQ(help::FindKeyword(index, "play"), nullptr);
}

}  // namespace
