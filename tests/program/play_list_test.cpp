// The disc database: section and key names, titles, and the play list's text form, loading and
// storing.

#include <string>
#include <vector>

#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "discdb/play_list.h"
#include "fixture.h"
#include "resources/resource.h"

namespace test {
namespace {

class DiscDbTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Fixes the section the tests write and read, [580], without a disc in the drive.
    PlayerState.discId = 580;
  }

  // Reads up to and including index programLength, so the -1 that ends the list is compared too.
  std::vector<int> Order() const {
    std::vector<int> out;
    for (int i = 0; i <= PlayerState.programLength; ++i) out.push_back(PlayerState.programOrder[i]);
    return out;
  }
};

TEST_F(DiscDbTest, SectionAndTrackKeys) {
  EXPECT_STREQ(FormatDiscSection(580), "580");
  // This id is above 2147483647 and would print as -25436 if it were formatted as a signed number.
  EXPECT_STREQ(FormatDiscSection(4294941860u), "4294941860");
  EXPECT_STREQ(FormatTrackKey(1), "Track 01");
  EXPECT_STREQ(FormatTrackKey(12), "Track 12");
}

TEST_F(DiscDbTest, TitlesReadBackAndEmptyValuesCountAsNothingStored) {
  WriteIni("[580]\nTrack 02=\n");
  char text[kDiscValueSize];
  EXPECT_FALSE(ReadTrackTitle(2, text));
  // The buffer receives the default title even though the result is false, so a caller can show it
  // either way.
  EXPECT_STREQ(text, "Track 02");
  EXPECT_FALSE(ReadDiscTitle(text));

  WriteTrackTitle(2, "Rock & Roll");
  WriteDiscTitle("");
  EXPECT_TRUE(ReadTrackTitle(2, text));
  EXPECT_STREQ(text, "Rock & Roll");
  EXPECT_FALSE(ReadDiscTitle(text));
  WriteDiscTitle("Live at the Hall");
  EXPECT_TRUE(ReadDiscTitle(text));
  EXPECT_STREQ(text, "Live at the Hall");
  EXPECT_EQ(ReadIni(), "[580]\nTrack 02=Rock & Roll\ntitle=Live at the Hall\n");
}

TEST_F(DiscDbTest, LoadPlayList) {
  std::string hundredFifty;
  // The values 0 to 4 are all valid on five tracks, so only the length limit can shorten this
  // list: 100 entries are kept and the -1 follows them.
  for (int k = 0; k < 150; ++k) hundredFifty += std::to_string(k % 5) + " ";
  std::vector<int> firstHundred;
  for (int k = 0; k < 100; ++k) firstHundred.push_back(k % 5);
  firstHundred.push_back(-1);

  struct Case {
    const char* what;
    std::string line;  // without "playlist=", or null text for no key
    bool present;
    int tracks;
    std::vector<int> order;
  };
  // Entries are zero-based, so 7 is valid on 8 tracks but not on 5. The last case fits a reader
  // that takes a number and then moves past the next blank: after 1 it stands at " 2" and reads 2,
  // and past that blank it stands at "2" and reads 2 again. With commas there is no blank to move
  // past, so only the 1 is read.
  const Case cases[] = {
      {"absent", "", false, 4, {0, 1, 2, 3, -1}},
      {"empty value", "", true, 3, {0, 1, 2, -1}},
      {"3 1 7 on 5 tracks", "3 1 7 ", true, 5, {3, 1, -1}},
      {"3 1 7 on 8 tracks", "3 1 7 ", true, 8, {3, 1, 7, -1}},
      {"first value invalid gives disc order", "9 0 ", true, 5, {0, 1, 2, 3, 4, -1}},
      {"negative value ends the list", "1 -1 2 ", true, 5, {1, -1}},
      {"150 numbers", hundredFifty, true, 5, firstHundred},
      {"a word reads as 0", "2 x 3 ", true, 5, {2, 0, 3, -1}},
      {"commas", "1,2,3", true, 5, {1, -1}},
      {"no final blank", "4 2", true, 5, {4, 2, -1}},
      {"two blanks repeat the next value", "1  2", true, 5, {1, 2, 2, -1}},
  };
  for (const Case& c : cases) {
    // The absent case still writes the section, with another key in it, so that only the playlist
    // key is lacking.
    WriteIni(c.present ? "[580]\nplaylist=" + c.line + "\n" : "[580]\ntitle=x\n");
    PlayerState.trackCount = static_cast<std::int16_t>(c.tracks);
    LoadPlayList();
    EXPECT_EQ(Order(), c.order) << c.what;
    // programLength counts the entries without the closing -1, hence one less than the expected
    // vector.
    EXPECT_EQ(PlayerState.programLength, static_cast<int>(c.order.size()) - 1) << c.what;
  }
  // Replacing an invalid list writes nothing.
  WriteIni("[580]\nplaylist=9 0 \n");
  PlayerState.trackCount = 5;
  LoadPlayList();
  EXPECT_EQ(ReadIni(), "[580]\nplaylist=9 0 \n");
}

TEST_F(DiscDbTest, FormatAndStoreRoundTrip) {
  const int entries[] = {0, 0, 1};
  for (int k = 0; k < 3; ++k) PlayerState.programOrder[k] = static_cast<std::int16_t>(entries[k]);
  PlayerState.programOrder[3] = -1;
  PlayerState.programLength = 3;
  EXPECT_STREQ(FormatPlayList(), "0 0 1 ");

  WriteIni("");
  EXPECT_TRUE(StorePlayList(FormatPlayList()));
  EXPECT_EQ(Profile("580", "playlist"), "0 0 1");
  // Reading through the profile functions drops the final blank, so the file's own text is
  // searched for it.
  EXPECT_NE(ReadIni().find("playlist=0 0 1 \n"), std::string::npos) << ReadIni();
  // The same text again: not rewritten.
  WriteIni("[580]\nplaylist=0 0 1 \n; kept\n");
  EXPECT_FALSE(StorePlayList("0 0 1 "));
  EXPECT_EQ(ReadIni(), "[580]\nplaylist=0 0 1 \n; kept\n");
  // A different list, or one that differs only in the final blank, is written.
  EXPECT_TRUE(StorePlayList("0 0 "));
  EXPECT_EQ(Profile("580", "playlist"), "0 0");
  EXPECT_TRUE(StorePlayList("0 0"));
}

TEST_F(DiscDbTest, LongStoredListComparesWithinItsBuffer) {
  std::string stored(349, '1');
  WriteIni("[580]\nplaylist=" + stored + "\n");
  // The stored value has no final blank and yet equals the same list with one, because list texts
  // end in a blank that reading back drops. The next call has the same 350 characters in length
  // but differs in the last one, so it must be written.
  EXPECT_FALSE(StorePlayList((stored + " ").c_str()));
  EXPECT_TRUE(StorePlayList((stored + "1").c_str()));
}

TEST_F(DiscDbTest, FullListOfTwoDigitTracksFitsItsText) {
  for (int k = 0; k < 100; ++k) PlayerState.programOrder[k] = 98;
  PlayerState.programOrder[100] = -1;
  PlayerState.programLength = 100;
  // Each entry takes three characters, two digits and a blank: 100 * 3 = 300, before the
  // terminating null.
  EXPECT_EQ(std::string(FormatPlayList()).size(), 300u);
}

}  // namespace
}  // namespace test
