// Disc identities from a table of contents, and the table's text form from the driver.

#include <gtest/gtest.h>

#include "discinfo/disc_id.h"

namespace {

using discinfo::ComputeDiscIds;
using discinfo::ParseTocText;
using discinfo::TableOfContents;

// Tables whose ids other software publishes: libdiscid's 22-track example and a two-track table
// from a binding's documentation (its freedb id worked out by hand: digit sums 2 + 4, 24 seconds,
// 2 tracks).
TEST(DiscIdTest, KnownTablesGiveTheirPublishedIds) {
  struct Case {
    TableOfContents toc;
    const char* musicBrainz;
    const char* freedb;
  };
  const Case cases[] = {
      {{1, 22, 303602, {150,    9700,   25887,  39297,  53795,  63735,  77517,  94877,
                        107270, 123552, 135522, 148422, 161197, 174790, 192022, 205545,
                        218010, 228700, 239590, 255470, 266932, 288750}},
       "xUp1F2NkfP8s8jaeFn_Av3jNEI4-",
       "370fce16"},
      {{1, 2, 2000, {150, 1000}}, "YPv1TJ03f7pu6fgwp1cpr3cVsf0-", "06001802"},
  };
  for (const Case& c : cases) {
    auto ids = ComputeDiscIds(c.toc);
    ASSERT_TRUE(ids.has_value()) << c.musicBrainz;
    EXPECT_EQ(ids->musicBrainz, c.musicBrainz);
    EXPECT_EQ(ids->freedb, c.freedb);
  }
}

// Two discs whose track lengths give the same 16-bit disc id (1 x 60 + 2 x 120 = 1 x 180 + 2 x
// 60 seconds) have different identities.
TEST(DiscIdTest, DiscsSharingADiscIdDiffer) {
  auto first = ComputeDiscIds({1, 2, 150 + 180 * 75, {150, 150 + 60 * 75}});
  auto second = ComputeDiscIds({1, 2, 150 + 240 * 75, {150, 150 + 180 * 75}});
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->musicBrainz, second->musicBrainz);
}

TEST(DiscIdTest, ImpossibleTablesGiveNoIds) {
  const TableOfContents cases[] = {
      {1, 0, 1000, {}},          // no tracks
      {1, 2, 1000, {150, 150}},  // a track of no length
      {1, 2, 1000, {500, 300}},  // out of order
      {1, 2, 400, {150, 450}},   // the last track past the lead-out
      {1, 3, 1000, {150, 300}},  // fewer starts than tracks
      {0, 1, 1000, {150}},       // no track 0
  };
  for (const TableOfContents& toc : cases) {
    EXPECT_FALSE(ComputeDiscIds(toc).has_value()) << toc.first << "-" << toc.last;
  }
}

TEST(DiscIdTest, TocText) {
  auto toc = ParseTocText("1 3 600 150 300 450");
  ASSERT_TRUE(toc.has_value());
  EXPECT_EQ(toc->first, 1);
  EXPECT_EQ(toc->last, 3);
  EXPECT_EQ(toc->leadOut, 600);
  EXPECT_EQ(toc->offsets, (std::vector<int>{150, 300, 450}));
  for (const char* bad : {"", "1 3 600 150 300", "1 1 600 150 x", "one"}) {
    EXPECT_FALSE(ParseTocText(bad).has_value()) << bad;
  }
}

}  // namespace
