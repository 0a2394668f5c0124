// Writing, replacing and deleting values: the bytes of the file before and after.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "profile_fixture.h"
#include "win/profile.h"

namespace {

using namespace std::string_literals;

// Checks profile writes by the bytes they leave in the file. A table of single edits fixes where
// lines are replaced, inserted or deleted; the later tests cover refused names, how a file name
// finds its file, folders, permissions, links, failures and size. A test puts a file in place with
// WriteRaw or plain file calls, calls WritePrivateProfileString, then compares through ReadRaw,
// Get or the file system. The Windows folder does not exist at the start, so a test that makes its
// own entry there without WriteRaw must create the folder first.
class WriteTest : public ProfileTest {};

// One write call with the file before and after it. A null value deletes the key, a null key
// deletes the section, while an empty value is still written, as "k=".
struct EditCase {
  const char* what;
  std::optional<std::string> before;  // nullopt: no file
  const char* section;
  const char* key;
  const char* value;
  // nullopt: the call must not create a file, as when deleting from an absent one.
  std::optional<std::string> after;
};

// A new key goes straight after the last key line of its section: in "[a] k=1 odd ; note" it lands
// between k=1 and odd. New lines take the ending of the file's first line, so "[a]\nk=1\r\n" gains
// "new=v\n". Only the first section of a name gets a new key, but a delete reaches each one.
TEST_F(WriteTest, EditsChangeOnlyTheirOwnLines) {
  // The s suffix keeps the bytes after a NUL; built from a plain literal, "k=old\0junk" would end
  // at "old" and its case would test nothing.
  const EditCase cases[] = {
      {"replace in place, spelling and other lines kept",
       "; top\n[Sec]\n  MyKey = old value  \nother=1\n odd line\n\n[Next]\nMyKey=x"s, "sec",
       "MYKEY", "new", "; top\n[Sec]\n  MyKey = new\nother=1\n odd line\n\n[Next]\nMyKey=x"s},
      {"replace an empty value", "[s]\nk=\nj=1\n"s, "s", "k", "v", "[s]\nk=v\nj=1\n"s},
      {"replace with the empty value", "[s]\nk=old\n"s, "s", "k", "", "[s]\nk=\n"s},
      {"replace drops what followed a NUL", "[s]\nk=old\0junk\nj=1\n"s, "s", "k", "new",
       "[s]\nk=new\nj=1\n"s},
      {"same value leaves the file as it was", "[s]\nk = v \n"s, "s", "k", "v", "[s]\nk = v \n"s},
      {"new key after the last key, before trailing comments and blanks",
       "[a]\nk=1\nodd\n; note\n\n[b]\nz=2\n"s, "a", "new", "v",
       "[a]\nk=1\nnew=v\nodd\n; note\n\n[b]\nz=2\n"s},
      {"new key in a section without keys", "[a]\n\n[b]\n"s, "a", "new", "v",
       "[a]\nnew=v\n\n[b]\n"s},
      {"new key at the end of a file without final newline", "[a]\nk=1"s, "a", "new", "v",
       "[a]\nk=1\nnew=v"s},
      {"new key after a header without final newline", "[a]"s, "a", "new", "v", "[a]\nnew=v"s},
      {"new key in the first of two sections of one name", "[a]\nk=1\n[A]\nj=2\n"s, "a", "n", "v",
       "[a]\nk=1\nn=v\n[A]\nj=2\n"s},
      {"new section after a blank line", "[a]\nk=1\n"s, "n", "new", "v",
       "[a]\nk=1\n\n[n]\nnew=v\n"s},
      {"new section after an existing blank line", "[a]\nk=1\n \n"s, "n", "new", "v",
       "[a]\nk=1\n \n[n]\nnew=v\n"s},
      {"new section after a file without final newline", "[a]\nk=1"s, "n", "new", "v",
       "[a]\nk=1\n\n[n]\nnew=v\n"s},
      {"new section in an empty file", ""s, "n", "new", "v", "[n]\nnew=v\n"s},
      {"new section after comments only", "; only a comment\n"s, "n", "k", "v",
       "; only a comment\n\n[n]\nk=v\n"s},
      {"new file", std::nullopt, " n ", " new ", "v", "[n]\nnew=v\n"s},
      {"CR LF file: new key", "[a]\r\nk=1\r\n"s, "a", "new", "v", "[a]\r\nk=1\r\nnew=v\r\n"s},
      {"CR LF file: new section", "[a]\r\nk=1\r\n"s, "n", "new", "v",
       "[a]\r\nk=1\r\n\r\n[n]\r\nnew=v\r\n"s},
      {"CR LF file: replace", "[a]\r\nk=1\r\nj=2\r\n"s, "a", "k", "22", "[a]\r\nk=22\r\nj=2\r\n"s},
      {"mixed file follows its first line", "[a]\nk=1\r\n"s, "a", "new", "v",
       "[a]\nk=1\r\nnew=v\n"s},
      {"CR and LF in a value become blanks", "[a]\n"s, "a", "k", "one\r\ntwo\n[x]\nz=1",
       "[a]\nk=one  two [x] z=1\n"s},
      {"trailing blanks of a value are written", "[a]\n"s, "a", "playlist", "0 2 1 ",
       "[a]\nplaylist=0 2 1 \n"s},
      {"delete every line of a key", "[a]\nk=1\nj=2\n K =3\n[b]\nk=4\n"s, "a", "k", nullptr,
       "[a]\nj=2\n[b]\nk=4\n"s},
      {"delete the last line without newline", "[a]\nj=2\nk=1"s, "a", "k", nullptr, "[a]\nj=2\n"s},
      {"delete an absent key", "[a]\nj=2\n"s, "a", "k", nullptr, "[a]\nj=2\n"s},
      {"delete a key of an absent file", std::nullopt, "a", "k", nullptr, std::nullopt},
      {"delete every section of a name with its lines",
       "; top\n[a]\nk=1\n; about a\n\n[b]\nz=2\n\n[ A ]\nq=1\n"s, "a", nullptr, nullptr,
       "; top\n[b]\nz=2\n\n"s},
      {"delete an absent section", "[a]\nk=1\n"s, "b", nullptr, nullptr, "[a]\nk=1\n"s},
      {"delete a section of an absent file", std::nullopt, "a", nullptr, nullptr, std::nullopt},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's file must go, or a case that starts without a file would find it.
    std::remove(Path("spindex.ini").c_str());
    if (c.before) WriteRaw("spindex.ini", *c.before);
    // Deletes that find nothing succeed too, even where there is no file.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "spindex.ini"));
    // Both sides are optional, so this also tells an absent file from an empty one.
    EXPECT_EQ(ReadRaw("spindex.ini"), c.after);
  }
}

// Four writes build one section, with title set twice, to show that the second replaces the first
// in its old place.
TEST_F(WriteTest, WrittenValuesReadBack) {
  ASSERT_TRUE(WritePrivateProfileString("580", "title", "Live at the Hall", "spindex.ini"));
  ASSERT_TRUE(WritePrivateProfileString("580", "Track 01", "Opening", "spindex.ini"));
  ASSERT_TRUE(WritePrivateProfileString("580", "playlist", "2 0 1 ", "spindex.ini"));
  ASSERT_TRUE(WritePrivateProfileString("580", "title", "", "spindex.ini"));
  EXPECT_EQ(ReadRaw("spindex.ini"), "[580]\ntitle=\nTrack 01=Opening\nplaylist=2 0 1 \n");
  // A key that is there with an empty value gives the empty string, not the default; only a
  // missing key gives "Untitled".
  ReadResult title = Get("580", "title", "Untitled", 350);
  EXPECT_EQ(title.count, 0);
  EXPECT_EQ(title.text, "");
  // The blank after the last 1 is in the file, as the bytes above show, but reading drops it.
  EXPECT_EQ(Get("580", "playlist", "", 350).text, "2 0 1");
  ASSERT_TRUE(WritePrivateProfileString("580", nullptr, nullptr, "spindex.ini"));
  EXPECT_EQ(Get("580", "Track 01", "gone", 350).text, "gone");
}

// A name holding a line break, "]" or "=", or a key starting with ";" or "[", would be read back
// as something else. Blank names count as empty, and " ;k" is refused since blanks before a key do
// not count. The last case deletes a section, so names are checked there as well.
TEST_F(WriteTest, RefusesNamesThatWouldAddLines) {
  const std::string before = "[a]\nk=1\n";
  struct Case {
    const char* section;
    const char* key;
  };
  const Case cases[] = {
      {"a]b", "k"},   {"a=b", "k"}, {"a\rb", "k"}, {"a\nb", "k"}, {"", "k"},       {"  ", "k"},
      {nullptr, "k"}, {"a", "k]"},  {"a", "k=v"},  {"a", "k\r"},  {"a", "k\nj"},   {"a", ";k"},
      {"a", " ;k"},   {"a", "[k"},  {"a", ""},     {"a", " "},    {"a]", nullptr},
  };
  for (const Case& c : cases) {
    // PrintToString writes CR and LF as escapes, which keeps the trace readable; the null test
    // comes first because some cases have no section or key.
    SCOPED_TRACE(::testing::PrintToString(c.section ? c.section : "(null)") + " / " +
                 ::testing::PrintToString(c.key ? c.key : "(null)"));
    WriteRaw("spindex.ini", before);
    std::remove(Path("new.ini").c_str());
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v", "spindex.ini"));
    EXPECT_EQ(ReadRaw("spindex.ini"), before);
    // The same refusal for an absent file: it must come before anything is created.
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, "v", "new.ini"));
    EXPECT_EQ(ReadRaw("new.ini"), std::nullopt);
  }
  // File names that name no file: null, empty, and a path ending in its folder.
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", nullptr));
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", ""));
  EXPECT_FALSE(WritePrivateProfileString("a", "k", "v", (root_ + "/").c_str()));
}

// Names without a slash ignore case. The first write creates the file as spelled there and the
// second finds it, so one file holds both sections. The lock file has the lower-case name
// whichever spelling is used.
TEST_F(WriteTest, BothSpellingsOfANameReachOneFile) {
  ASSERT_TRUE(
      WritePrivateProfileString("Position Information", "MiniOnTop", "FALSE", "SPINDEX.INI"));
  ASSERT_TRUE(WritePrivateProfileString("580", "title", "Disc", "spindex.ini"));
  EXPECT_EQ(Get("Position Information", "MiniOnTop", "", 350, "spindex.ini").text, "FALSE");
  EXPECT_EQ(Get("580", "title", "", 350, "SPINDEX.INI").text, "Disc");
  EXPECT_EQ(ListDir(), ".spindex.ini.lock SPINDEX.INI ");  // created as first named
}

// The file on disk matches neither the caller's spelling nor the lower-case one, so a write that
// made a new file would show up in the listing.
TEST_F(WriteTest, AnExistingSpellingIsKept) {
  WriteRaw("Spindex.Ini", "[s]\nk=1\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "SPINDEX.INI"));
  EXPECT_EQ(ReadRaw("Spindex.Ini"), "[s]\nk=2\n");
  EXPECT_EQ(ListDir(), ".spindex.ini.lock Spindex.Ini ");
}

// A slash makes the name a plain path, in which case counts: Other.INI and other.ini are two files
// here, and the first is not seen through the second name.
TEST_F(WriteTest, NamesWithASlashAreUsedAsGiven) {
  std::string upper = root_ + "/Other.INI";
  std::string lower = root_ + "/other.ini";
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "upper", upper.c_str()));
  EXPECT_EQ(Get("s", "k", "none", 350, lower.c_str()).text, "none");
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "lower", lower.c_str()));
  EXPECT_EQ(Get("s", "k", "", 350, upper.c_str()).text, "upper");
  EXPECT_EQ(Get("s", "k", "", 350, lower.c_str()).text, "lower");
  // No Windows directory was needed.
  struct stat st;
  EXPECT_NE(stat(dir().c_str(), &st), 0);
  // The folder of such a path is not created for the caller, unlike the Windows folder.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", (root_ + "/missing/x.ini").c_str()));
}

// Two folders below root_ are missing as well as the "spindex" folder under them; one write has to
// make all three.
TEST_F(WriteTest, CreatesTheWindowsDirectoryAndItsParents) {
  std::string nested = root_ + "/deeper/config";
  setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "spindex.ini"));
  EXPECT_EQ(Get("s", "k", "", 350).text, "v");
  struct stat st;
  ASSERT_EQ(stat((nested + "/spindex/spindex.ini").c_str(), &st), 0);
}

// 0640 differs from the 0644 that a new file gets under the common umask 022, so a replacement
// file with default permissions would be noticed.
TEST_F(WriteTest, KeepsTheFilePermissions) {
  WriteRaw("spindex.ini", "[s]\nk=1\n");
  ASSERT_EQ(chmod(Path("spindex.ini").c_str(), 0640), 0);
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "spindex.ini"));
  struct stat st;
  ASSERT_EQ(stat(Path("spindex.ini").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(WriteTest, AFailedWriteLeavesTheFileAsItWas) {
  WriteRaw("spindex.ini", "[s]\nk=1\n");
  // A folder where the temporary file would go: it cannot be removed or created.
  ASSERT_EQ(mkdir(Path(".spindex.ini.tmp").c_str(), 0700), 0);
  // The failure must be reported and leave no half-done change: both the bytes and a read still
  // give 1.
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "2", "spindex.ini"));
  EXPECT_EQ(ReadRaw("spindex.ini"), "[s]\nk=1\n");
  EXPECT_EQ(Get("s", "k", "", 350).text, "1");
  ASSERT_EQ(rmdir(Path(".spindex.ini.tmp").c_str()), 0);
  // With the obstacle gone a write works again, so the failed one left nothing behind that blocks
  // the next.
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "3", "spindex.ini"));
  EXPECT_EQ(Get("s", "k", "", 350).text, "3");
}

// The write must reach the target and not put a regular file in place of the link. It uses the
// other spelling, so the link is also found without regard to case.
TEST_F(WriteTest, ALinkedFileStaysALink) {
  std::string real = root_ + "/dotfiles.ini";
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the profile call reads it.
  std::ofstream(real, std::ios::binary) << "[s]\nk=1\n";
  ASSERT_EQ(mkdir(dir().c_str(), 0700), 0);
  ASSERT_EQ(symlink(real.c_str(), Path("spindex.ini").c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "2", "SPINDEX.INI"));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the regular file.
  ASSERT_EQ(lstat(Path("spindex.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::ifstream in(real, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "[s]\nk=2\n");
  EXPECT_EQ(Get("s", "k", "", 350).text, "2");
}

// Size is no limit: a file is indexed by its sections, not held whole in memory.
TEST_F(WriteTest, AFileOverSixtyFourMegabytesIsReadAndWritten) {
  WriteRaw("spindex.ini", "[s]\nk=1\n");
  // The hole reads as NUL bytes, so the section is followed by 65 MB without a line break.
  ASSERT_EQ(truncate(Path("spindex.ini").c_str(), off_t{65} << 20), 0);  // sparse, cheap
  EXPECT_EQ(Get("s", "k", "dflt", 350).text, "1");
  EXPECT_TRUE(WritePrivateProfileString("s", "k", "2", "spindex.ini"));
  EXPECT_EQ(Get("s", "k", "dflt", 350).text, "2");
  // Reads already give 2 before this call; the file's own bytes are compared only after it.
  ASSERT_TRUE(FoldNow());
  struct stat st;
  ASSERT_EQ(stat(Path("spindex.ini").c_str(), &st), 0);
  // "k=2" is as long as "k=1", so the size must not move, and the tail must not be cut off.
  EXPECT_EQ(st.st_size, off_t{65} << 20);
  std::ifstream in(Path("spindex.ini"), std::ios::binary);
  std::string head(8, '\0');
  in.read(head.data(), 8);
  EXPECT_EQ(head, "[s]\nk=2\n");
}

// The write fails, while a read falls back to the default as it does for an absent file.
TEST_F(WriteTest, AFolderInPlaceOfTheFileIsAnError) {
  ASSERT_EQ(mkdir(dir().c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Path("spindex.ini").c_str(), 0700), 0);
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "spindex.ini"));
  EXPECT_EQ(Get("s", "k", "dflt", 350).text, "dflt");
}

}  // namespace
