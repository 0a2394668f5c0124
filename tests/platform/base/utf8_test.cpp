// UTF-8 cuts, copies and decoding, valid and invalid input alike.
#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"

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
    EXPECT_EQ(utf8::CutPoint(c.text, c.limit), c.cut);
  }
}

TEST(NextCodePointTest, DecodesAndReplacesBadBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"a\xc3\xa9", U"a\u00e9"},
      {"\xf0\x9f\x8e\xb5", U"\U0001F3B5"},
      {"\xc3", U"\uFFFD"},                      // cut short
      {"\xe0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},  // overlong
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\x80x", U"\uFFFDx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    std::u32string got;
    for (const char* p = c.text.data(); p < c.text.data() + c.text.size();) {
      got.push_back(utf8::NextCodePoint(p, c.text.data() + c.text.size()));
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(EncodeTest, RoundTripsThroughTheDecoder) {
  for (char32_t cp : {U'a', U'\u00e9', U'\u20ac', U'\uFFFD'}) {
    std::string bytes = utf8::Encode(cp);
    const char* p = bytes.data();
    EXPECT_EQ(utf8::NextCodePoint(p, bytes.data() + bytes.size()), cp);
    EXPECT_EQ(p, bytes.data() + bytes.size());
  }
}

TEST(CopyOutTest, CutsAtACharacterBoundary) {
  char buffer[5];
  EXPECT_EQ(utf8::CopyOut("caf\xc3\xa9!", buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "caf");
  EXPECT_EQ(utf8::CopyOut("abc", buffer, 1), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(utf8::CopyOut("abc", nullptr, 4), 0);
}

}  // namespace
