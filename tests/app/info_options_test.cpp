// --help and --version answer only as whole arguments; every other line is left to the player.
#include "app/info_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One command line and the answer it must get. The program name is left out of args, and
// expectedStart is only the beginning of the text, since the usage runs on after it.
struct Case {
  std::vector<const char*> args;
  bool answered;
  const char* expectedStart;
};

std::string Answer(const Case& c, bool& answered) {
  std::vector<const char*> argv{"spindex"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  char* text = nullptr;
  std::size_t size = 0;
  // The stream sets text and size when it is flushed or closed, so the string is built only after
  // fclose. The buffer then belongs to the caller and has to be freed.
  std::FILE* out = open_memstream(&text, &size);
  answered = app::AnswerInfoOption(static_cast<int>(argv.size()), argv.data(), out);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

TEST(InfoOptions, AnswerOnlyWholeArguments) {
  const Case cases[] = {
      {{"--help"}, true, "Usage: spindex [Mini | Standard]"},
      {{"Mini", "--help"}, true, "Usage: spindex"},
      {{"--version"}, true, "spindex " SPINDEX_VERSION "\n"},
      {{"--version", "--help"}, true, "Usage: spindex"},
      {{}, false, ""},
      {{"Mini"}, false, ""},
      {{"--helpme"}, false, ""},
      {{"-help"}, false, ""},
      {{"--HELP"}, false, ""},
      {{"x--version"}, false, ""},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    bool answered = false;
    const std::string text = Answer(c, answered);
    EXPECT_EQ(answered, c.answered);
    // A search backwards from position 0 can match only at the start, which makes this a prefix
    // test. An empty prefix matches everything, hence the separate check below that unanswered
    // lines print nothing.
    EXPECT_EQ(text.rfind(c.expectedStart, 0), 0u) << text;
    if (!c.answered) {
      EXPECT_EQ(text, "");
    }
  }
}

TEST(InfoOptions, UsageNamesWindowWordsSettingsAndScale) {
  bool answered = false;
  // Answer reads only args, so the other two values have no effect here.
  const std::string text = Answer(Case{{"--help"}, true, ""}, answered);
  for (const char* word : {"Mini", "Standard", "SPINDEX_SCALE", "SPINDEX.INI", "XDG_CONFIG_HOME"}) {
    EXPECT_NE(text.find(word), std::string::npos) << word;
  }
}

}  // namespace
