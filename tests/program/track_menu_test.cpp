// The track quick-play menu: item texts, identifiers, columns, the shuffle order and the cuts of
// long titles.

#include <string>
#include <vector>

#include "core/player_state.h"
#include "discdb/disc_db.h"
#include "discdb/track_menu.h"
#include "fixture.h"
#include "win/menu.h"

namespace test {
namespace {

// Builds the track menu for a simulated disc and checks its texts, identifiers and column breaks,
// and how over-long titles are shortened. Titles come from the ini file and the play order from
// PlayerState; the tests set both, then read the menu back through the Win32 menu calls. Orders
// hold zero-based tracks and end with -1, while the texts show one-based numbers.
class TrackMenuTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    MakeStandardWindow();
  }

  std::string Item(HMENU menu, int position) {
    char text[400] = {};
    GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
  }
};

TEST_F(TrackMenuTest, ItemsShowNumberLengthAndTitle) {
  WriteIni("[1234]\nTrack 03=Rock & Roll\nTrack 05=\n");
  InsertDisc({10, 20, 245, 30, 40, 50, 178});
  // Inserting a disc fills in the id and the order, so both are replaced only after it.
  PlayerState.discId = 1234;
  const std::int16_t order[] = {2, 6, 2, 4, -1};
  for (int i = 0; i < 5; ++i) PlayerState.programOrder[i] = order[i];
  PlayerState.programLength = 4;
  HMENU menu = BuildTrackMenu();
  ASSERT_EQ(GetMenuItemCount(menu), 4);
  // Entry 0 is track index 2, shown as T03 with 245 s as 04:05. The ampersand is doubled because a
  // menu would otherwise take it as a mnemonic mark. The empty title of track 5 falls back to the
  // default name, as the missing one of track 7 does.
  const std::vector<std::string> expected = {
      "[T03 - 04:05] Rock && Roll", "[T07 - 02:58] Track  07", "[T03 - 04:05] Rock && Roll",
      "[T05 - 00:40] Track  05"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Item(menu, i), expected[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(3000 + i)) << i;
  }
  DestroyMenu(menu);
}

TEST_F(TrackMenuTest, ShuffleOrderAndColumnsOfTwentyFive) {
  InsertDisc(std::vector<int>(99, 10));
  PlayerState.programLength = 100;
  PlayerState.shuffle = 1;
  // The order counts down from 98 and wraps after 99 entries, so entries 0 and 99 both hold 98
  // (T99).
  for (int i = 0; i < 100; ++i)
    PlayerState.shuffleOrder[i] = static_cast<std::int16_t>(98 - i % 99);
  PlayerState.shuffleOrder[100] = -1;
  HMENU menu = BuildTrackMenu();
  ASSERT_EQ(GetMenuItemCount(menu), 100);
  EXPECT_EQ(Item(menu, 0).substr(0, 13), "[T99 - 00:10]");
  EXPECT_EQ(Item(menu, 99).substr(0, 13), "[T99 - 00:10]");
  EXPECT_EQ(Item(menu, 1).substr(0, 13), "[T98 - 00:10]");
  for (int i = 0; i < 100; ++i) {
    const bool breaks =
        (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_MENUBARBREAK) != 0;
    EXPECT_EQ(breaks, i == 25 || i == 50 || i == 75) << i;
  }
  EXPECT_EQ(GetMenuItemID(menu, 99), 3099u);
  DestroyMenu(menu);
}

TEST_F(TrackMenuTest, LongTitlesAreCutWithinTheirBuffers) {
  InsertDisc({60});
  const std::string section = std::to_string(PlayerState.discId);
  struct Case {
    const char* what;
    std::string title;
  };
  const Case cases[] = {
      {"plain", std::string(349, 'a')},
      {"ampersands", std::string(349, '&')},
      {"odd room for a pair", std::string(1, 'a') + std::string(348, '&')},
      {"two-byte characters",
       [] {
         std::string s;
         for (int k = 0; k < 174; ++k) s += "\xC3\xA9";
         return s;
       }()},
  };
  // The prefix takes 14 of the 300 bytes and the terminator one, which leaves 285 for the title.
  // Plain text fills them; doubled ampersands or two-byte characters fit 142 times and end at 298.
  for (const Case& c : cases) {
    WriteIni("[" + section + "]\nTrack 01=" + c.title + "\n");
    char item[300];
    FormatTrackMenuItem(0, item);
    const std::string text = item;
    EXPECT_GE(text.size(), 298u) << c.what;
    EXPECT_LE(text.size(), 299u) << c.what;
    EXPECT_EQ(text.rfind("[T01 - 01:00] ", 0), 0u) << c.what;
    // No cut inside a doubled pair or a character.
    std::size_t ampersands = 0;
    for (std::size_t k = 14; k < text.size(); ++k) ampersands += text[k] == '&';
    EXPECT_EQ(ampersands % 2, 0u) << c.what;
    // A last byte with both top bits set would be a UTF-8 lead byte without its continuation.
    EXPECT_NE(static_cast<unsigned char>(text.back()) & 0xC0, 0xC0u) << c.what;
    if (c.title[0] == '\xC3') {
      EXPECT_EQ(text.size(), 298u) << c.what;
    }
  }
}

TEST_F(TrackMenuTest, NoMenuWithoutADisc) {
  // Without a disc ShowTrackMenu returns at once instead of tracking a menu.
  ShowTrackMenu(window_, POINT{10, 10});
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, 0, WM_COMMAND, WM_COMMAND, PM_REMOVE));
}

}  // namespace
}  // namespace test
