#include <gtest/gtest.h>

#include "script.h"
#include "words.h"

namespace scenario {
namespace {

struct SplitCase {
  const char* text;
  std::vector<std::string> words;  // empty with error set: the line is refused
  const char* error;
};

TEST(ScriptWords, SplitsOnBlanksAndQuotes) {
  const SplitCase cases[] = {
      {"expect text 1031 \"Track 1\"", {"expect", "text", "1031", "Track 1"}, nullptr},
      {"  a\t b  ", {"a", "b"}, nullptr},
      {R"(x "say \"hi\"" "back\\slash")", {"x", "say \"hi\"", "back\\slash"}, nullptr},
      {R"(x "a\nb")", {"x", "a\\nb"}, nullptr},  // only \" and \\ are escapes
      {R"(x "")", {"x", ""}, nullptr},
      {R"(x mid"quote)", {"x", "mid\"quote"}, nullptr},
      {R"(x "open)", {}, "unterminated quoted word"},
      {R"(x "ends\")", {}, "unterminated quoted word"},
      {R"(x "a"b)", {}, "text right after a closing quote"},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> words;
    std::string error;
    bool ok = SplitWords(c.text, words, error);
    EXPECT_EQ(ok, c.error == nullptr) << c.text;
    if (ok) {
      EXPECT_EQ(words, c.words) << c.text;
    } else {
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
}

TEST(ScriptParse, SkipsCommentsAndKeepsLineNumbers) {
  std::vector<Line> lines;
  ScriptError error;
  ASSERT_TRUE(
      ParseScript("# comment\r\n\n  # indented comment\nwait 10\r\n\tdump texts\n", lines, error));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 4);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"wait", "10"}));
  EXPECT_EQ(lines[1].number, 5);
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"dump", "texts"}));
}

TEST(ScriptParse, StartKeepsItsCommandLineAsWritten) {
  std::vector<Line> lines;
  ScriptError error;
  ASSERT_TRUE(ParseScript("start  mini \"odd  \n", lines, error));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"start"}));
  EXPECT_EQ(lines[0].rest, "mini \"odd");
}

TEST(ScriptParse, FileBlocksTakeTheirLinesVerbatim) {
  std::vector<Line> lines;
  ScriptError error;
  ASSERT_TRUE(
      ParseScript("file A.INI\ncrlf\n[s]\n# kept\n\n  k = v  \nend\n"
                  "file B.INI\nend\n"
                  "file C.INI\n crlf x\nend\nwait 1\n",
                  lines, error));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].crlf);
  EXPECT_EQ(lines[0].block, (std::vector<std::string>{"[s]", "# kept", "", "  k = v  "}));
  EXPECT_FALSE(lines[1].crlf);
  EXPECT_TRUE(lines[1].block.empty());
  EXPECT_FALSE(lines[2].crlf);
  EXPECT_EQ(lines[2].block, (std::vector<std::string>{" crlf x"}));
  EXPECT_EQ(lines[3].number, 13);
}

TEST(ScriptParse, ReportsTheFaultyLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"wait 1\nexpect text 1 \"open\n", 2, "unterminated quoted word"},
      {"wait 1\n\nfile X.INI\n[a]\n", 3, "file block without a line \"end\""},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines;
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, lines, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

TEST(ScriptValues, TrackLengthsInFrames) {
  struct Case {
    const char* word;
    std::optional<std::uint32_t> frames;
  };
  const Case cases[] = {
      {"0:01", 75}, {"2:00", 9000},  {"2:00.01", 9001}, {"75:10.74", (75 * 60 + 10) * 75 + 74},
      {"0:60", {}}, {"1:5", {}},     {"1:05.75", {}},   {"1:05.", {}},
      {":05", {}},  {"1:05:00", {}}, {"-1:00", {}},     {"1000:00", {}},
      {"1:0x", {}}, {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLength(c.word), c.frames) << c.word;
}

TEST(ScriptValues, IntegersWithinRange) {
  EXPECT_EQ(ParseInteger("-5", -10, 10), -5);
  EXPECT_EQ(ParseInteger("10", -10, 10), 10);
  EXPECT_FALSE(ParseInteger("11", -10, 10));
  EXPECT_FALSE(ParseInteger("+1", -10, 10));
  EXPECT_FALSE(ParseInteger("1x", -10, 10));
  EXPECT_FALSE(ParseInteger("", -10, 10));
}

TEST(ScriptValues, QuoteEscapesWhatSplitReads) {
  const std::string text = "say \"a\\b\" now";
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(SplitWords("x " + Quote(text), words, error));
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1], text);
}

}  // namespace
}  // namespace scenario
