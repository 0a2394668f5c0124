// Outside text made fit to show and store.

#include <gtest/gtest.h>

#include "discinfo/clean_text.h"

namespace {

using discinfo::CleanText;

// Bytes that are not valid UTF-8 are repaired one at a time: in "ab\xE2\x82" the E2 becomes C3 A2,
// while 82 becomes a C1 control, so a blank, which is then dropped at the end.
TEST(CleanTextTest, Cases) {
  struct Case {
    const char* what;
    std::string raw;
    // Counts bytes of the cleaned text, not characters: x and two é need 5 bytes, so under a limit
    // of 4 the second é goes whole and 3 bytes stay.
    std::size_t limit;
    std::string clean;
  };
  const std::string e = "\xC3\xA9";  // é in UTF-8
  const Case cases[] = {
      {"plain text", "Opening", 349, "Opening"},
      {"UTF-8 stays", "Caf" + e + " \xE2\x82\xAC", 349, "Caf" + e + " \xE2\x82\xAC"},
      {"Latin-1 becomes UTF-8", "Caf\xE9 Ol\xE9", 349, "Caf" + e + " Ol" + e},
      {"control characters become blanks",
       "A\tB\x01"
       "C\r\nD\x7F"
       "E",
       349, "A B C  D E"},
      {"C1 controls too",
       "A\xC2\x85"
       "B",
       349, "A B"},
      {"blanks at the ends go", " \t Title \n", 349, "Title"},
      {"an overlong form is Latin-1", "\xC0\xAF", 349, "\xC3\x80\xC2\xAF"},
      {"a surrogate is Latin-1", "\xED\xA0\x80x", 349, "\xC3\xAD\xC2\xA0 x"},
      {"a cut sequence is Latin-1", "ab\xE2\x82", 349, "ab\xC3\xA2"},
      {"cut to the limit", std::string(1024, 'x'), 349, std::string(349, 'x')},
      {"never inside a character", std::string(1, 'x') + e + e, 4, "x" + e},
      {"nothing but controls", "\x01\x02", 349, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanText(c.raw, c.limit), c.clean) << c.what;
}

}  // namespace
