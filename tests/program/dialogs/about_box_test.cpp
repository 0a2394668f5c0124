// The About box and the Quick Tips box it opens.

#include <string>

#include "dialogs_fixture.h"
#include "discdb/about_box.h"
#include "resources/resource.h"

namespace test {
namespace {

using AboutBoxTest = DialogsTest;

TEST_F(AboutBoxTest, ShowsTheVersionLineAndTheNotice) {
  MakeStandardWindow();
  // The action is queued before RunAbout because DialogBox returns only when the dialog has ended;
  // the box's own modal loop runs it.
  WhenIdle([&] {
    HWND about = GetActiveWindow();
    EXPECT_EQ(ItemText(about, IDC_VERSION), "Brisolo Volkari Version 4.00.053");
    EXPECT_FALSE(ItemText(about, IDC_NOTICE).empty());
    Click(about, IDOK);
  });
  EXPECT_EQ(RunAbout(), 0);
}

TEST_F(AboutBoxTest, EscapeAndTheCloseCommandEndItLikeOk) {
  struct Case {
    const char* what;
    bool key;
  };
  const Case cases[] = {{"Escape", true}, {"close command", false}};
  MakeStandardWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WhenIdle([&] {
      if (c.key) {
        Press(VK_ESCAPE);
      } else {
        // Posted rather than sent, so the dialog takes the command from its queue after this
        // action has returned.
        PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
    EXPECT_EQ(RunAbout(), 0);
  }
}

// QuickTips opens the tips over the About box each time; each closes back to it, by OK or
// Escape.
TEST_F(AboutBoxTest, QuickTipsOpensAnyNumberOfTimes) {
  MakeStandardWindow();
  // The first action fills this in, and the later ones read it through their reference capture.
  HWND about = 0;
  WhenIdle([&] {
    about = GetActiveWindow();
    Click(about, IDC_QUICKTIPS);
  });
  for (int round = 0; round < 3; ++round) {
    // round is captured by value because these actions run inside RunAbout, after the for loop has
    // finished.
    WhenIdle([&, round] {
      HWND tips = GetActiveWindow();
      char caption[40] = {};
      GetWindowText(tips, caption, sizeof caption);
      EXPECT_EQ(std::string(caption), "Quick Tips");
      EXPECT_EQ(GetWindow(tips, GW_OWNER), about);
      if (round == 1) {
        Press(VK_ESCAPE);
      } else {
        Click(tips, IDOK);
      }
    });
    WhenIdle([&, round] {
      EXPECT_EQ(GetActiveWindow(), about);
      // Rounds 0 and 1 open the tips again for the next round. After round 2 the About box stays
      // in front for the final OK.
      if (round < 2) Click(about, IDC_QUICKTIPS);
    });
  }
  WhenIdle([&] { Click(about, IDOK); });
  EXPECT_EQ(RunAbout(), 0);
}

}  // namespace
}  // namespace test
