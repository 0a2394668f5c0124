// Reading values, defaults, lists and numbers from files of every shape.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "profile_fixture.h"
#include "win/profile.h"

namespace {

using namespace std::string_literals;

struct LookupCase {
  const char* section;
  const char* key;
  int count;
  const char* text;
};

class ReadTest : public ProfileTest {};

TEST_F(ReadTest, FindsValuesIgnoringCaseAndBlanks) {
  WriteRaw("spindex.ini",
           "; settings of the player\n"
           "orphan=before any section\n"
           "[Position Information]\n"
           "MiniOnTop=TRUE   \n"
           "  Shuffle\t=  FALSE  \n"
           "Empty=\n"
           "Blank=   \t\n"
           "NoEquals line\n"
           ";Commented=1\n"
           "Formula=a=b\n"
           "MiniOnTop=second\n"
           "[ 580 ]\n"
           "title=Live at the Hall\n"
           "Track 01=Opening\n"
           "[580]\n"
           "title=Second copy\n"
           "Track 02=Only here\n"
           "[unterminated\n"
           "key=inside\n");
  const LookupCase cases[] = {
      {"Position Information", "MiniOnTop", 4, "TRUE"},  // trailing blanks dropped, first wins
      {"position information", "miniontop", 4, "TRUE"},
      {"POSITION INFORMATION", "SHUFFLE", 5, "FALSE"},
      {" Position Information ", " Shuffle ", 5, "FALSE"},
      {"Position Information", "Empty", 0, ""},  // present but empty: not the default
      {"Position Information", "Blank", 0, ""},
      {"Position Information", "Formula", 3, "a=b"},
      {"Position Information", "NoEquals line", 4, "dflt"},
      {"Position Information", ";Commented", 4, "dflt"},
      {"Position Information", "title", 4, "dflt"},
      {"580", "title", 16, "Live at the Hall"},
      {"580", "Track 02", 4, "dflt"},  // the first section of a name is the one read
      {"unterminated", "key", 6, "inside"},
      {"Missing", "title", 4, "dflt"},
      {"", "orphan", 4, "dflt"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE("["s + c.section + "] " + c.key);
    ReadResult r = Get(c.section, c.key, "dflt", 350);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(ReadTest, ReadsPastMalformedInput) {
  struct Case {
    const char* what;
    std::string content;
    const char* section;
    const char* key;
    std::string text;
  };
  const std::string garbage = "\x89PNG\r\n\x1a\n\x00\xff\xfe[=]\x80\x80=\x01"s;
  const Case cases[] = {
      {"CR LF line ends", "[s]\r\nk=v\r\nj=w\r\n", "s", "j", "w"},
      {"no final newline", "[s]\nk=v", "s", "k", "v"},
      {"NUL ends the value", "[s]\nk=ab\0cd\nj=2\n"s, "s", "k", "ab"},
      {"NUL line skipped", "[s]\n\0k=x\nj=2\n"s, "s", "j", "2"},
      {"key after NUL not seen", "[s]\n\0k=x\nj=2\n"s, "s", "k", "dflt"},
      {"line without '='", "[s]\nnoequals\nk=v\n", "s", "noequals", "dflt"},
      {"section line without ']'", "[s\nk=v\n", "s", "k", "v"},
      {"binary garbage first", garbage + "\n[s]\nk=v\n", "s", "k", "v"},
      {"lone CR at the end", "[s]\nk=v\r", "s", "k", "v"},
      {"blank and comment lines", "\n\n  \n[s]\n;x\n\nk=v\n\n", "s", "k", "v"},
      {"empty file", "", "s", "k", "dflt"},
      {"only a header", "[s]", "s", "k", "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw("spindex.ini", c.content);
    EXPECT_EQ(Get(c.section, c.key, "dflt", 350).text, c.text);
  }
}

TEST_F(ReadTest, LongLinesAreCutToTheBuffer) {
  WriteRaw("spindex.ini", "[s]\nk=" + std::string(100000, 'x') + "\nnext=2\n");
  ReadResult r = Get("s", "k", "", 350);
  EXPECT_EQ(r.count, 349);
  EXPECT_EQ(r.text, std::string(349, 'x'));
  EXPECT_EQ(Get("s", "next", "", 350).text, "2");
}

TEST_F(ReadTest, CutsValuesAndDefaultsToTheBufferOnCharacterBoundaries) {
  WriteRaw("spindex.ini", "[s]\nascii=abcdef\ntwo=a\xc3\xa9z\nthree=\xe2\x82\xac\xe2\x82\xac\n");
  struct Case {
    const char* key;  // absent keys read the default
    const char* def;
    int size;
    int count;
    const char* text;
  };
  const Case cases[] = {
      {"ascii", "", 7, 6, "abcdef"},
      {"ascii", "", 4, 3, "abc"},
      {"ascii", "", 1, 0, ""},
      {"two", "", 3, 1, "a"},  // "a" and half of the e-acute fit: only "a" is kept
      {"two", "", 4, 3, "a\xc3\xa9"},
      {"three", "", 6, 3, "\xe2\x82\xac"},
      {"three", "", 3, 0, ""},
      {"absent", "default", 350, 7, "default"},
      {"absent", "default", 4, 3, "def"},
      {"absent", "caf\xc3\xa9", 5, 3, "caf"},
      {"absent", "trailing   ", 350, 8, "trailing"},
      {"absent", nullptr, 350, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " size " + std::to_string(c.size));
    ReadResult r = Get("s", c.key, c.def, c.size);
    EXPECT_EQ(r.count, c.count);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(ReadTest, MissingFileOrFolderGivesTheDefault) {
  EXPECT_EQ(Get("s", "k", "dflt", 350).text, "dflt");  // no folder at all
  WriteRaw("other.ini", "[s]\nk=v\n");
  EXPECT_EQ(Get("s", "k", "dflt", 350).text, "dflt");
  EXPECT_EQ(Get("s", "k", "dflt", 350, nullptr).text, "dflt");
  EXPECT_EQ(Get("s", "k", "dflt", 350, "").text, "dflt");
}

TEST_F(ReadTest, NothingIsWrittenForAnUnusableBuffer) {
  WriteRaw("spindex.ini", "[s]\nk=v\n");
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 0, "spindex.ini"), 0);
  EXPECT_EQ(buffer[0], '#');
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", nullptr, 4, "spindex.ini"), 0);
}

// The count a list read returns and the bytes it leaves: count bytes and the two after them.
std::string ListBytes(const char* section, int size) {
  std::vector<char> buffer(static_cast<std::size_t>(size), '#');
  int count = GetPrivateProfileString(section, nullptr, "dflt", buffer.data(), size, "spindex.ini");
  return std::to_string(count) + ":" +
         std::string(buffer.data(),
                     std::min(static_cast<std::size_t>(size), static_cast<std::size_t>(count) + 2));
}

TEST_F(ReadTest, NullKeyListsKeysAndNullSectionListsSections) {
  WriteRaw("spindex.ini",
           "[s]\nb=1\n; c=2\nA=3\nnoequals\n=orphan\nB=4\n\n[Empty]\n; nothing\n[t]\nz=1\n"
           "[S]\nlater=1\n");
  struct Case {
    const char* section;
    int size;
    std::string bytes;
  };
  // '#' marks a byte the read left alone.
  const Case cases[] = {
      {"s", 100, "4:b\0A\0\0#"s},  // one entry per spelling, comments and odd lines left out
      {"s", 5, "4:b\0A\0\0"s},     // exactly fits
      {"s", 4, "2:b\0\0\0"s},      // cut to size - 2, ended by two NULs
      {"s", 3, "1:b\0\0"s},           {"s", 2, "0:\0\0"s}, {"Empty", 100, "0:\0\0"s},
      {"Missing", 100, "4:dflt\0#"s},  // an absent section gives the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " size " + std::to_string(c.size));
    EXPECT_EQ(ListBytes(c.section, c.size), c.bytes);
  }
  EXPECT_EQ(ListBytes(nullptr, 100), "10:s\0Empty\0t\0\0#"s);
  EXPECT_EQ(ListBytes(nullptr, 6), "4:s\0Em\0\0"s);
}

TEST_F(ReadTest, ListsCutOnCharacterBoundaries) {
  WriteRaw("spindex.ini", "[s]\n\xc3\xa9t\xc3\xa9=1\n");
  // The list is "été" (5 bytes), its NUL and the final NUL; 5 bytes leave room for 3.
  EXPECT_EQ(ListBytes("s", 5), "3:\xc3\xa9t\0\0"s);
  EXPECT_EQ(ListBytes("s", 4), "2:\xc3\xa9\0\0"s);
  EXPECT_EQ(ListBytes("s", 3), "1:\0\0\0"s);
}

TEST_F(ReadTest, IntegersFollowTheLeadingNumber) {
  WriteRaw("spindex.ini",
           "[n]\nplain=42\nsigned=  -17\ntail=12abc\nword=abc\nempty=\nminus=-\nspace=- 3\n"
           "zero=0\n");
  struct Case {
    const char* key;
    int value;
  };
  const Case cases[] = {
      {"plain", 42}, {"signed", -17}, {"tail", 12}, {"word", 99},   {"empty", 99},
      {"minus", 99}, {"space", 99},   {"zero", 0},  {"absent", 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("n", c.key, 99, "spindex.ini")), c.value);
  }
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("absent", "plain", 7, "spindex.ini")), 7);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("n", "plain", 7, "missing.ini")), 7);
}

TEST_F(ReadTest, SeesAFileReplacedByAnotherProgram) {
  WriteRaw("spindex.ini", "[s]\nk=first\n");
  EXPECT_EQ(Get("s", "k", "", 350).text, "first");
  WriteRaw("spindex.ini", "[s]\nk=second, longer\n");
  EXPECT_EQ(Get("s", "k", "", 350).text, "second, longer");
  ASSERT_EQ(std::remove(Path("spindex.ini").c_str()), 0);
  EXPECT_EQ(Get("s", "k", "gone", 350).text, "gone");
}

}  // namespace

// A large file's index is kept beside it for the next process; an index that is not the file's
// (the file changed by hand, the index damaged or left from another version) is never used.
TEST_F(ReadTest, ASavedIndexIsUsedOnlyForItsOwnFile) {
  std::string big = "[s]\nk=first\n";
  for (int disc = 0; disc < 60000; ++disc) {  // over a megabyte
    big += "[" + std::to_string(disc) + "]\ntitle=Disc " + std::to_string(disc) + "\n";
  }
  const std::string index = Path(".spindex.ini.index");
  struct Case {
    const char* what;
    std::function<void()> damage;  // run after the index was saved for the first text
    std::string text;              // the file afterwards
  };
  const std::string moved = "; a comment that moves every section\n" + big;
  const Case cases[] = {
      {"the file rewritten in place", [&] { std::ofstream(Path("spindex.ini")) << moved; }, moved},
      {"the index cut short", [&] { ASSERT_EQ(truncate(index.c_str(), 100), 0); }, big},
      {"the index overwritten",
       [&] {
         std::fstream f(index, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(200);
         f << "garbage garbage garbage";
       },
       big},
      // What a write cut off by a crash can leave: the start of the index, then zeros. The
      // sections' table is then all free slots, which without its own check reads as "no such
      // section" for every lookup.
      {"the index zeroed after its first page",
       [&] {
         std::string bytes = *ReadRaw(".spindex.ini.index");
         ASSERT_GT(bytes.size(), 4096u);
         std::fill(bytes.begin() + 4096, bytes.end(), '\0');
         WriteRaw(".spindex.ini.index", bytes);
       },
       big},
      {"the index's last byte cut off",
       [&] {
         std::string bytes = *ReadRaw(".spindex.ini.index");
         WriteRaw(".spindex.ini.index", bytes.substr(0, bytes.size() - 1));
       },
       big},
      // Found only when a lookup reaches the last names, after the write: the write stays.
      {"the index's last byte changed",
       [&] {
         std::string bytes = *ReadRaw(".spindex.ini.index");
         bytes.back() ^= 1;
         WriteRaw(".spindex.ini.index", bytes);
       },
       big},
  };
  // Each step in a process of its own (this one reads nothing), so that none has a copy in
  // memory: only the file and the saved index. A write goes to the journal, folded into the file
  // when the process ends.
  auto in_child = [](const std::function<bool()>& step) {
    pid_t child = fork();
    if (child == 0) std::exit(step() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteRaw("spindex.ini", big);
    ASSERT_TRUE(in_child([&] { return Get("59999", "title", "", 350).text == "Disc 59999"; }));
    ASSERT_TRUE(ReadRaw(".spindex.ini.index").has_value()) << "no index saved";
    c.damage();
    EXPECT_TRUE(in_child([&] {
      return Get("s", "k", "", 350).text == "first" &&
             WritePrivateProfileString("20000", "title", "x", "spindex.ini") &&
             Get("59999", "title", "", 350).text == "Disc 59999" &&
             Get("20000", "title", "", 350).text == "x";
    }));
    // And the index saved for the file as folded is right.
    EXPECT_TRUE(in_child([&] { return Get("59999", "title", "", 350).text == "Disc 59999"; }));
    std::string expected = c.text;
    std::string from = "[20000]\ntitle=Disc 20000\n";
    expected.replace(expected.find(from), from.size(), "[20000]\ntitle=x\n");
    EXPECT_TRUE(ReadRaw("spindex.ini") == expected);
  }
}
