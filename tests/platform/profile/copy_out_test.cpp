// Cutting text that is not valid UTF-8: the cut stays inside the limit and never backs up past
// the start of a sequence.
#include <gtest/gtest.h>

#include <string>

#include "profile/copy_out.h"

namespace {

using namespace std::string_literals;

TEST(CutPointTest, ValidAndInvalidSequences) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::size_t cut;
  };
  const Case cases[] = {
      {"abc", 5, 3},
      {"abc", 0, 0},
      {"a\xc3\xa9", 2, 1},
      {"\xf0\x9f\x8e\xb5x", 3, 0},  // a four-byte sequence is kept whole
      {"\xf0\x9f\x8e\xb5x", 4, 4},
      {"\x80\x80\x80\x80\x80", 3, 3},  // continuation bytes without a lead: cut as asked
      {"a\xc3\x80\x80\x80", 3, 3},     // a lead followed by too many continuation bytes
      {"a\xe2\x82x", 2, 1},            // a sequence cut short in the text itself
      {"ab\xe2\x82\xac", 4, 2},
      {"\xff\x80\x80", 1, 1},  // 0xFF starts nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(profile::CutPoint(c.text, c.limit), c.cut);
  }
}

}  // namespace
