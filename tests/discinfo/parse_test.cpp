// The services' answers read: MusicBrainz JSON and CDDB, from answers written by hand in the
// services' documented formats.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "discinfo/cddb.h"
#include "discinfo/musicbrainz.h"

namespace {

using discinfo::ParseCddbQuery;
using discinfo::ParseCddbRead;
using discinfo::ParseMusicBrainz;

constexpr char kDisc[] = "3MNn5mVuBFIer.DXMn0F8x8vRa4-";

std::string Answer(const std::string& name) {
  std::ifstream in(std::string(ANSWERS_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MusicBrainzTest, OneRelease) {
  auto releases = ParseMusicBrainz(Answer("musicbrainz_one.json"), kDisc, 2);
  ASSERT_TRUE(releases.has_value());
  ASSERT_EQ(releases->size(), 1u);
  const discinfo::Release& r = (*releases)[0];
  EXPECT_EQ(r.title, "Evening Tapes");
  EXPECT_EQ(r.artist, "Ada North & The Quiet Rooms");
  EXPECT_EQ(r.details, "1994-03-07, GB, CD");
  EXPECT_EQ(r.tracks, (std::vector<std::string>{"Lamplight", "Small Hours"}));
}

// Each release gives the medium that holds the disc (not the first medium); a release without
// one is left out; a track without a title takes its recording's.
TEST(MusicBrainzTest, SeveralReleasesTheirMediumOfTheDisc) {
  auto releases = ParseMusicBrainz(Answer("musicbrainz_two.json"), kDisc, 2);
  ASSERT_TRUE(releases.has_value());
  ASSERT_EQ(releases->size(), 2u);
  EXPECT_EQ((*releases)[0].tracks, (std::vector<std::string>{"Lamplight", "Small Hours"}));
  EXPECT_EQ((*releases)[1].title, "Evening Tapes (Remastered)");
  EXPECT_EQ((*releases)[1].tracks,
            (std::vector<std::string>{"Lamplight (2011)", "Small Hours (2011)"}));
}

TEST(MusicBrainzTest, HostileTextIsCleanedAndCut) {
  auto releases = ParseMusicBrainz(Answer("musicbrainz_hostile.json"), kDisc, 2);
  ASSERT_TRUE(releases.has_value());
  ASSERT_EQ(releases->size(), 1u);
  const discinfo::Release& r = (*releases)[0];
  EXPECT_EQ(r.title, "Bell  and tab [2J");
  EXPECT_EQ(r.artist, "Ctl Name");
  ASSERT_EQ(r.tracks.size(), 2u);
  EXPECT_EQ(r.tracks[0].size(), 349u);
  EXPECT_EQ(r.tracks[1], "Line Break");
}

TEST(MusicBrainzTest, AnswersThatAreNotReleaseLists) {
  for (const std::string& body :
       {Answer("malformed.json"), std::string(""), std::string("[1, 2]"),
        std::string(R"({"releases": "none"})"), std::string(R"({"error": "Not found"})"),
        std::string(R"({"releases": [{"title": 5, "media": [{"discs": [{"id": 7}]}]}]})")}) {
    auto releases = ParseMusicBrainz(body, kDisc, 2);
    EXPECT_TRUE(!releases.has_value() || releases->empty()) << body;
  }
  // A well-formed answer without a medium of the disc: no release, but an answer.
  auto none = ParseMusicBrainz(R"({"releases": [{"title": "X", "media": []}]})", kDisc, 2);
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
}

TEST(CddbTest, QueryAnswers) {
  struct Case {
    std::string body;
    bool answer;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {Answer("cddb_query.txt"), true, {"0d00f002", "0f00f003"}},
      {"200 rock 0d00f002 Ada North / Evening Tapes\r\n", true, {"0d00f002"}},
      {Answer("cddb_none.txt"), true, {}},
      // A category or id that could change the next request is left out.
      {"210 Found exact matches\r\nrock+x 1 T\r\nrock 1&cmd=x T\r\n.\r\n", true, {}},
      {"211 list that never ends\r\nrock 0d00f002 T\r\n", false, {}},
      {"403 Database entry is corrupt\r\n", false, {}},
      {"", false, {}},
      {"<html>gateway error</html>", false, {}},
  };
  for (const Case& c : cases) {
    auto matches = ParseCddbQuery(c.body);
    ASSERT_EQ(matches.has_value(), c.answer) << c.body;
    if (!matches) continue;
    std::vector<std::string> ids;
    for (const auto& m : *matches) ids.push_back(m.discId);
    EXPECT_EQ(ids, c.ids) << c.body;
  }
}

TEST(CddbTest, ReadAnswers) {
  auto release = ParseCddbRead(Answer("cddb_read_rock.txt"), 2);
  ASSERT_TRUE(release.has_value());
  EXPECT_EQ(release->artist, "Ada North");
  EXPECT_EQ(release->title, "Evening Tapes");
  EXPECT_EQ(release->tracks, (std::vector<std::string>{"Lamplight", "Small Hours"}));

  // Titles beyond the disc's tracks are ignored, missing ones are empty, a title without an
  // artist stands for both.
  auto partial = ParseCddbRead("210 x y\nDTITLE=Alone\nTTITLE1=Two\nTTITLE7=Eight\n.\n", 3);
  ASSERT_TRUE(partial.has_value());
  EXPECT_EQ(partial->artist, "Alone");
  EXPECT_EQ(partial->tracks, (std::vector<std::string>{"", "Two", ""}));

  for (const char* bad :
       {"401 Specified CDDB entry not found.\r\n", "210 x y\nDTITLE=Never ends\n", ""}) {
    EXPECT_FALSE(ParseCddbRead(bad, 2).has_value()) << bad;
  }
}

}  // namespace
