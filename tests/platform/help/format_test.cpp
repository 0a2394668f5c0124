// The help source parser, its faults, the compiled image and the help compiler.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "help/compiled.h"
#include "help/source.h"

namespace {

using help::Block;
using help::Document;
using help::ParseSource;

// Tests rely on the exact layout: the line of topic 7 is checked as 12, counting the comment and
// blank lines, and its order of blocks is used by index.
constexpr char kGood[] =
    "# a comment\n"
    "title: Test Help\n"
    "contents: 1\n"
    "\n"
    "topic 1: Contents\n"
    "keywords: alpha, Beta two\n"
    "First line\n"
    "  second line.\n"
    "\n"
    "Another paragraph.\n"
    "-> 7 Go to seven\n"
    "topic 7: Seven\n"
    "Text of seven.\n"
    "-> 1   Back home\n";

// Lists the faults in the parser's own order, one "line: text" entry each; an empty result means a
// clean source.
std::string Faults(const char* source) {
  std::string out;
  for (const help::Fault& f : ParseSource(source).faults) {
    out += std::to_string(f.line) + ": " + f.what + "\n";
  }
  return out;
}

TEST(HelpSource, GoodFileGivesTopicsParagraphsAndLinks) {
  const help::ParseResult r = ParseSource(kGood);
  ASSERT_TRUE(r.faults.empty()) << Faults(kGood);
  EXPECT_EQ(r.doc.title, "Test Help");
  EXPECT_EQ(r.doc.contents, 1u);
  // The size is asserted first so that the indexing below stays in bounds.
  ASSERT_EQ(r.doc.topics.size(), 2u);
  const help::Topic& t = r.doc.topics[0];
  EXPECT_EQ(t.context, 1u);
  EXPECT_EQ(t.title, "Contents");
  // Keywords are split at commas only: the space around them goes, while case and inner spaces
  // stay.
  EXPECT_EQ(t.keywords, (std::vector<std::string>{"alpha", "Beta two"}));
  ASSERT_EQ(t.blocks.size(), 3u);
  EXPECT_EQ(t.blocks[0].kind, Block::Kind::Paragraph);
  // Neighbouring source lines join with a single space and lose their indentation; only the blank
  // line starts a new paragraph.
  EXPECT_EQ(t.blocks[0].text, "First line second line.");
  EXPECT_EQ(t.blocks[1].text, "Another paragraph.");
  EXPECT_EQ(t.blocks[2].kind, Block::Kind::Link);
  EXPECT_EQ(t.blocks[2].target, 7u);
  EXPECT_EQ(t.blocks[2].text, "Go to seven");
  // The source has three spaces after the link's number, and none of them reach the text.
  EXPECT_EQ(r.doc.topics[1].blocks[1].text, "Back home");
  EXPECT_EQ(r.doc.topics[1].line, 12);
}

TEST(HelpSource, CarriageReturnsAndMissingFinalNewlineAreFine) {
  const help::ParseResult r =
      ParseSource("title: T\r\ncontents: 3\r\ntopic 3: Three\r\nText\r\nmore");
  ASSERT_TRUE(r.faults.empty());
  EXPECT_EQ(r.doc.topics[0].title, "Three");
  // The carriage return is dropped before the lines are joined, and the last line counts without a
  // newline.
  EXPECT_EQ(r.doc.topics[0].blocks[0].text, "Text more");
}

TEST(HelpSource, FaultsNameTheirLine) {
  // The faults string is the complete expected list, so an extra or repeated fault fails a case as
  // surely as a missing one.
  struct Case {
    const char* name;
    const char* source;
    const char* faults;
  };
  const Case cases[] = {
      {"duplicate context", "title: T\ncontents: 1\ntopic 1: A\nx\ntopic 1: B\ny\n",
       "5: context 1 is already used at line 3\n"},
      {"missing contents", "title: T\ntopic 1: A\nx\n", "1: no contents page\n"},
      {"contents unknown", "title: T\ncontents: 9\ntopic 1: A\nx\n",
       "2: the contents page names unknown context 9\n"},
      {"link to unknown", "title: T\ncontents: 1\ntopic 1: A\nx\n-> 4 Four\n",
       "5: link to unknown context 4\n"},
      {"link without text", "title: T\ncontents: 1\ntopic 1: A\n-> 1\n", "4: a link has no text\n"},
      {"bad link number", "title: T\ncontents: 1\ntopic 1: A\nx\n-> four Four\n",
       "5: bad context number 'four' in a link\n"},
      {"empty title", "title: T\ncontents: 1\ntopic 1:\nx\n", "3: topic 1 has an empty title\n"},
      {"no text", "title: T\ncontents: 1\ntopic 1: A\nkeywords: k\n", "3: topic 1 has no text\n"},
      {"no file title", "contents: 1\ntopic 1: A\nx\n", "1: the file has no title\n"},
      {"second title", "title: T\ntitle: U\ncontents: 1\ntopic 1: A\nx\n",
       "2: a second title (the first is at line 1)\n"},
      {"no topics", "title: T\ncontents: 1\n", "1: the file has no topics\n"},
      {"context zero", "title: T\ncontents: 1\ntopic 0: Z\nx\ntopic 1: A\ny\n",
       "3: bad context number '0'\n4: text before the first topic\n"},
      {"context too large", "title: T\ncontents: 1\ntopic 1: A\nx\ntopic 4294967296: B\n",
       "5: bad context number '4294967296'\n"},
      {"topic without colon", "title: T\ncontents: 1\ntopic 1: A\nx\ntopic 2 B\n",
       "5: a topic line needs 'topic NUMBER: TITLE'\n"},
      {"empty keyword", "title: T\ncontents: 1\ntopic 1: A\nkeywords: a,, b\nx\n",
       "4: empty keyword\n"},
      {"keywords outside", "title: T\nkeywords: a\ncontents: 1\ntopic 1: A\nx\n",
       "2: keywords before the first topic\n"},
      {"text outside", "title: T\nstray\nmore\ncontents: 1\ntopic 1: A\nx\n",
       "2: text before the first topic\n"},
      {"bad contents number", "title: T\ncontents: one\ntopic 1: A\nx\n",
       "1: no contents page\n2: bad context number 'one'\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Faults(c.source), c.faults) << c.name;
  }
}

TEST(CompiledHelp, RoundTripKeepsEverything) {
  const Document doc = ParseSource(kGood).doc;
  Document back;
  std::string error;
  ASSERT_TRUE(help::Decode(help::Compile(doc), back, error)) << error;
  EXPECT_EQ(back.title, doc.title);
  EXPECT_EQ(back.contents, doc.contents);
  // Counts are asserted before the loops, which index both documents with the same numbers.
  ASSERT_EQ(back.topics.size(), doc.topics.size());
  for (size_t i = 0; i < doc.topics.size(); ++i) {
    const help::Topic& a = doc.topics[i];
    const help::Topic& b = back.topics[i];
    EXPECT_EQ(b.context, a.context);
    EXPECT_EQ(b.title, a.title);
    EXPECT_EQ(b.keywords, a.keywords);
    ASSERT_EQ(b.blocks.size(), a.blocks.size());
    for (size_t k = 0; k < a.blocks.size(); ++k) {
      EXPECT_EQ(b.blocks[k].kind, a.blocks[k].kind);
      EXPECT_EQ(b.blocks[k].target, a.blocks[k].target);
      EXPECT_EQ(b.blocks[k].text, a.blocks[k].text);
    }
  }
}

// Rewrites the header's size and checksum so that a changed payload passes those checks.
std::string Reseal(std::string image) {
  // The payload begins after a 16 byte header, so the image must be at least that long. The view
  // stays valid during the writes below, since they change header bytes 8 to 15 in place and never
  // resize the string.
  const std::string_view payload = std::string_view(image).substr(16);
  std::uint32_t h = 2166136261u;
  // Bytes are taken as unsigned, because a negative char would spread its sign over the upper bits
  // of the hash. The loop is 32-bit FNV-1a: xor first, then multiply, with overflow wrapping.
  for (unsigned char c : payload) {
    h ^= c;
    h *= 16777619u;
  }
  const std::uint32_t size = static_cast<std::uint32_t>(payload.size());
  // Both numbers are stored low byte first: a size of 300, or 0x12C, becomes 2C 01 00 00 in bytes
  // 8 to 11.
  for (int i = 0; i < 4; ++i) {
    image[8 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    image[12 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
  }
  return image;
}

TEST(CompiledHelp, DamagedImagesAreRefused) {
  const std::string good = help::Compile(ParseSource(kGood).doc);
  Document dangling = ParseSource(kGood).doc;
  // Block 2 is the link to topic 7. Compile writes the unknown target without complaint, so the
  // image is well formed and only Decode's own link check can refuse it.
  dangling.topics[0].blocks[2].target = 99;
  std::string hugeCount = good;
  // The topic count follows the title (4 + 9 bytes) and the contents context (4 bytes).
  hugeCount[16 + 4 + 9 + 4 + 3] = '\x7F';
  struct Case {
    const char* name;
    std::string image;
  };
  // Images that are not resealed should already fail on the header's size or checksum. The
  // resealed ones and the dangling link pass those checks, so they test the bounds and consistency
  // checks on the payload itself.
  const Case cases[] = {
      {"empty", ""},
      {"other format", "GIF89a" + good.substr(6)},
      {"truncated", good.substr(0, good.size() - 3)},
      {"header only", good.substr(0, 16)},
      {"flipped byte",
       [&] {
         std::string s = good;
         // Changes one bit and keeps the length, so the size check cannot notice it and the
         // checksum has to.
         s[s.size() / 2] ^= 0x20;
         return s;
       }()},
      {"resealed truncation", Reseal(good.substr(0, good.size() - 3))},
      {"huge topic count", Reseal(hugeCount)},
      {"trailing bytes", Reseal(good + "xyz")},
      {"dangling link", help::Compile(dangling)},
  };
  for (const Case& c : cases) {
    Document doc;
    std::string error;
    EXPECT_FALSE(help::Decode(c.image, doc, error)) << c.name;
    // A refusal must also say why.
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Runs the real help compiler as a separate process in a folder made for each test, so that its
// exit status, messages and output file can be checked as a user would see them.
class HelpCompiler : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named by process id, so that tests running in parallel processes do not share files.
    dir_ = std::filesystem::temp_directory_path() / ("helpc_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the compiler on `source`; returns its exit status and what it wrote to stderr.
  int Run(const std::string& source, std::string& diagnostics) {
    // The unnamed stream closes at the end of this statement, so the source is on disk before the
    // compiler starts.
    std::ofstream(dir_ / "in.htx") << source;
    const std::string command = std::string(SPINDEX_HELPC) + " " + (dir_ / "in.htx").string() +
                                " " + Out().string() + " 2> " + (dir_ / "err.txt").string();
    const int status = std::system(command.c_str());
    std::ifstream err(dir_ / "err.txt");
    diagnostics.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    // system() returns a wait status, not the exit code, which has to be extracted. A compiler
    // that was killed by a signal gives -1, so it cannot pass for a normal failure with status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path Out() const { return dir_ / "out.hlp"; }

  std::filesystem::path dir_;
};

TEST_F(HelpCompiler, WritesADecodableFile) {
  std::string diagnostics;
  ASSERT_EQ(Run(kGood, diagnostics), 0) << diagnostics;
  EXPECT_EQ(diagnostics, "");
  std::ifstream in(Out(), std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Document doc;
  std::string error;
  ASSERT_TRUE(help::Decode(image, doc, error)) << error;
  EXPECT_EQ(doc.topics.size(), 2u);
}

TEST_F(HelpCompiler, FaultsFailWithFileAndLineAndWriteNothing) {
  std::string diagnostics;
  // Two bad links in one source: both must be reported in a single run, each with the input path
  // as it was given on the command line.
  EXPECT_EQ(Run("title: T\ncontents: 1\ntopic 1: A\nx\n-> 5 Five\n-> 6 Six\n", diagnostics), 1);
  const std::string in = (dir_ / "in.htx").string();
  EXPECT_EQ(diagnostics,
            in + ":5: link to unknown context 5\n" + in + ":6: link to unknown context 6\n");
  // A source with faults must leave no output, so a build cannot pick up a half good file.
  EXPECT_FALSE(std::filesystem::exists(Out()));
}

// The help files the program ships: they compile, and hold the contexts the program opens.
TEST(ShippedHelp, SourcesAreCleanAndHoldTheContextsAsked) {
  struct Case {
    const char* file;
    std::vector<DWORD> contexts;
  };
  // The numbers are contexts that must exist and carry keywords; an empty list only checks that
  // the file parses without faults.
  const Case cases[] = {{"spindex.htx", {2, 6, 37, 38}}, {"winhelp.htx", {}}};
  for (const Case& c : cases) {
    std::ifstream in(std::string(HELP_SOURCE_DIR) + "/" + c.file);
    // Without this, an unreadable file would give empty text and misleading faults.
    ASSERT_TRUE(in) << c.file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const help::ParseResult r = ParseSource(text);
    EXPECT_TRUE(r.faults.empty()) << c.file << " line " << r.faults.front().line << ": "
                                  << r.faults.front().what;
    for (DWORD context : c.contexts) {
      const help::Topic* t = r.doc.Find(context);
      // Find gives null for an unknown context, so the test stops before the keywords are read.
      ASSERT_NE(t, nullptr) << c.file << " context " << context;
      EXPECT_FALSE(t->keywords.empty()) << c.file << " context " << context;
    }
  }
}

}  // namespace
