// The view the player publishes for the desktop's media controls follows what the windows show:
// the track and time read-outs, the buttons, the options and the titles from the disc database.
#include <string>
#include <vector>

#include "core/device_poll.h"
#include "core/player_state.h"
#include "core/transport.h"
#include "desktop/view_store.h"
#include "discdb/disc_db.h"
#include "fixture.h"
#include "resources/resource.h"

namespace test {
namespace {

using desktop::LatestView;

class PlayerViewTest : public PlayerTest {
 protected:
  void FollowsTransport(bool mini);
};

void PlayerViewTest::FollowsTransport(bool mini) {
  {
    HWND window = mini ? MakeMiniWindow() : MakeStandardWindow();
    InsertDisc({100, 200, 300});
    PLAYERVIEW v = LatestView();
    EXPECT_EQ(v.window, window);
    EXPECT_EQ(v.mini != 0, mini);
    EXPECT_TRUE(v.discReady);
    EXPECT_FALSE(v.playing);
    EXPECT_EQ(v.track, 1);
    EXPECT_EQ(v.trackSeconds, 100);
    EXPECT_EQ(v.enabledButtons, PVB_PLAY | PVB_PREVIOUS | PVB_NEXT | PVB_EJECT);
    EXPECT_STREQ(v.trackTitle, "Track 01");

    PlayCommand(window);
    Tick(3000);
    v = LatestView();
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(v.elapsedSeconds, 3);
    EXPECT_EQ(v.enabledButtons, PVB_PREVIOUS | PVB_NEXT | PVB_PAUSE | PVB_STOP | PVB_EJECT);

    NextCommand(window);
    Tick();
    v = LatestView();
    EXPECT_EQ(v.track, 2);
    EXPECT_EQ(v.trackSeconds, 200);
    EXPECT_STREQ(v.trackTitle, "Track 02");

    PauseCommand(window);
    Tick();
    v = LatestView();
    EXPECT_FALSE(v.playing);
    EXPECT_TRUE(v.paused);

    StopCommand(window);
    ShuffleCommand(window);
    Tick();
    v = LatestView();
    EXPECT_FALSE(v.paused);
    EXPECT_TRUE(v.shuffle);
  }
}

TEST_F(PlayerViewTest, FollowsTransportInTheStandardWindow) {
  FollowsTransport(false);
}

TEST_F(PlayerViewTest, FollowsTransportInTheMiniWindow) {
  FollowsTransport(true);
}

TEST_F(PlayerViewTest, TitlesComeFromTheDiscDatabaseWhenShown) {
  MakeStandardWindow();
  InsertDisc({100, 200});
  EXPECT_STREQ(LatestView().discTitle, "");
  WriteDiscTitle("Night Drive");
  WriteTrackTitle(1, "Opening");
  // Stored titles are read again only when they are shown again (the Program dialog's OK).
  EXPECT_STREQ(LatestView().trackTitle, "Track 01");
  ShowTrackTitle();
  EXPECT_STREQ(LatestView().trackTitle, "Opening");
  EXPECT_STREQ(LatestView().discTitle, "Night Drive");
}

TEST_F(PlayerViewTest, NoDiscShowsNoTrack) {
  MakeStandardWindow();
  InsertDisc({100});
  drive_->Remove();
  Tick();
  const PLAYERVIEW v = LatestView();
  EXPECT_FALSE(v.discReady);
  EXPECT_EQ(v.track, 0);
  EXPECT_STREQ(v.trackTitle, "");
  EXPECT_EQ(v.enabledButtons, PVB_EJECT);
}

}  // namespace
}  // namespace test
