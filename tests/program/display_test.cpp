// The read-outs (what is set, and only when it changed), the colour answers, the window face and
// the buttons' enabled states.

#include <map>
#include <string>
#include <vector>

#include "core/player_state.h"
#include "display/buttons.h"
#include "display/colors.h"
#include "display/readout.h"
#include "fixture.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/controls.h"
#include "win/dialog.h"

namespace test {
namespace {

// Counts the texts each subclassed control was given.
std::map<HWND, std::vector<std::string>>* setTexts = nullptr;
std::map<HWND, WNDPROCPTR> originals;

LRESULT CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A window procedure is handed no fixture object, so the record is reached through a global
  // pointer; null turns recording off. The message is passed on either way, so the control really
  // takes the text.
  if (message == WM_SETTEXT && setTexts != nullptr) {
    (*setTexts)[hwnd].push_back(reinterpret_cast<const char*>(lParam));
  }
  return CallWindowProc(originals[hwnd], hwnd, message, wParam, lParam);
}

class DisplayTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    setTexts = &texts_;
  }
  void TearDown() override {
    setTexts = nullptr;
    originals.clear();
    PlayerTest::TearDown();
  }

  void Watch(const std::vector<int>& ids) {
    // The window must exist already, and a control may be watched once: a second time,
    // CountingProc would be stored as its own original and call itself without end.
    for (int id : ids) {
      HWND control = GetDlgItem(window_, id);
      originals[control] = SetWindowProc(control, CountingProc);
    }
  }

  // The ids set since the last call, in order.
  std::vector<int> Written() {
    std::vector<int> out;
    // The map is walked in handle order, so ids come grouped by control, not by the time of
    // writing, and a control set twice gives its id twice. The expected lists depend on this
    // order.
    for (auto& [control, list] : texts_) {
      for (std::size_t k = 0; k < list.size(); ++k) out.push_back(GetDlgCtrlID(control));
    }
    texts_.clear();
    return out;
  }

  int ScrollPosition() const { return GetScrollPos(GetDlgItem(window_, IDC_SEEKBAR), SB_CTL); }

  std::map<HWND, std::vector<std::string>> texts_;
};

TEST(FormatMinSecTest, MinutesAndSecondsTruncateTowardZero) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Division and remainder both truncate toward zero: -65 gives -1 and -5, hence "-1:-5". Two
  // digits are a minimum, so 6000 seconds grow to "100:00".
  const Case cases[] = {{0, "00:00"},    {59, "00:59"},    {60, "01:00"}, {2707, "45:07"},
                        {5999, "99:59"}, {6000, "100:00"}, {-5, "00:-5"}, {-65, "-1:-5"}};
  for (const Case& c : cases) EXPECT_STREQ(FormatMinSec(c.seconds), c.text) << c.seconds;
}

TEST_F(DisplayTest, DigitGroupsTakeTheirOwnCharacter) {
  MakeStandardWindow();
  SetDigitGroup(window_, IDC_ELAPSED, "12:34");
  // The controls take the text from characters 0, 1, 3 and 4 on; no control starts at the colon.
  EXPECT_EQ(Text(109), "12:34");
  EXPECT_EQ(Text(110), "2:34");
  EXPECT_EQ(Text(111), "34");
  EXPECT_EQ(Text(112), "4");
}

TEST_F(DisplayTest, StandardReadoutsAreSetOnlyWhenTheirValueChanged) {
  MakeStandardWindow();
  PlayerState.trackCount = 12;
  PlayerState.discSeconds = 2707;
  Watch({IDC_TRACK_TENS, IDC_TRACK_UNITS, 109, 110, 111, 112, 113, 114, 115, 116, IDC_TOTAL});
  // The numbers are track, length, elapsed and a reset flag. 50 of 200 seconds put the scroll bar
  // at 25, and the 11 writes are one for each watched control: two for the track, eight for the
  // times and the total.
  UpdateDisplay(window_, 7, 200, 50, 0);
  EXPECT_EQ(Text(IDC_TRACK_TENS), "07");
  EXPECT_EQ(Text(IDC_TRACK_UNITS), "7");
  EXPECT_EQ(Text(113), "03:20");
  EXPECT_EQ(Text(109), "00:50");
  EXPECT_EQ(Text(IDC_TOTAL), "12 (45:07)");
  EXPECT_EQ(ScrollPosition(), 25);
  EXPECT_EQ(Written().size(), 11u);

  struct Step {
    const char* what;
    int track, length, elapsed;
    std::vector<int> written;
  };
  const std::vector<int> all = {107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 102};
  // The steps build on one another, since UpdateDisplay compares with what it last showed. A new
  // track leaves 102, the total, alone because track count and disc length are the same; coming
  // back from no disc rewrites it.
  const Step steps[] = {
      {"same again", 7, 200, 50, {}},
      {"next second", 7, 200, 51, {109, 110, 111, 112}},
      // A new length without a new track number leaves the length digits alone.
      {"length only", 7, 300, 51, {}},
      {"new track", 8, 100, 0, {107, 108, 109, 110, 111, 112, 113, 114, 115, 116}},
      {"no disc", -1, -1, -1, all},
      {"no disc again", -1, -1, -1, {}},
      {"the same track after no disc", 8, 100, 0, all},
  };
  for (const Step& s : steps) {
    UpdateDisplay(window_, s.track, s.length, s.elapsed, 0);
    EXPECT_EQ(Written(), s.written) << s.what;
  }
  // With the reset flag set the call forgets the last values and writes nothing; the next one,
  // though it repeats values shown before, must therefore set all the watched controls again.
  UpdateDisplay(window_, 0, 0, 0, 1);
  EXPECT_TRUE(Written().empty());
  UpdateDisplay(window_, 8, 100, 0, 0);
  EXPECT_EQ(Written(), all) << "after a reset";
}

TEST_F(DisplayTest, NoDiscTexts) {
  MakeStandardWindow();
  UpdateDisplay(window_, 3, 100, 50, 0);
  UpdateDisplay(window_, -1, -1, -1, 0);
  EXPECT_EQ(Text(IDC_TRACK_TENS) + Text(IDC_TRACK_UNITS), "--");
  EXPECT_EQ(Text(109), "--:--");
  EXPECT_EQ(Text(116), "-");
  EXPECT_EQ(Text(IDC_TOTAL), "No CD!");
  EXPECT_EQ(ScrollPosition(), 0);
}

TEST_F(DisplayTest, ScrollPositionIsAPercentageInThirtyTwoBits) {
  MakeStandardWindow();
  struct Case {
    int length, elapsed, position;
  };
  // 3600 * 100 / 3601 is 99 after truncation, but the product 360000 does not fit in 16 bits. A
  // length of 0 must give 0 and not divide.
  const Case cases[] = {{0, 0, 0}, {100, 100, 100}, {3601, 3600, 99}, {200, 1, 0}};
  for (const Case& c : cases) {
    // The cases share track 1, so without a reset a later one could be taken as unchanged.
    UpdateDisplay(window_, 0, 0, 0, 1);
    UpdateDisplay(window_, 1, c.length, c.elapsed, 0);
    EXPECT_EQ(ScrollPosition(), c.position) << c.length << " " << c.elapsed;
  }
}

TEST_F(DisplayTest, MiniReadouts) {
  MakeMiniWindow();
  Watch({IDC_MINI_TRACK, IDC_MINI_TIME});
  struct Step {
    int track, length, elapsed;
    const char* line;
    const char* time;
    std::size_t written;
  };
  // The time is length minus elapsed: 178 - 0 is 02:58, 178 - 183 is -5 and 178 - 243 is -65.
  // `written` counts the controls set, so a changed time alone gives 1.
  const Step steps[] = {
      {7, 178, 0, "Trk #07", "02:58", 2},   {7, 178, 0, "Trk #07", "02:58", 0},
      {7, 178, 183, "Trk #07", "00:-5", 1}, {7, 178, 243, "Trk #07", "-1:-5", 1},
      {-1, -1, -1, "No CD!", "- -:- -", 2}, {-1, -1, -1, "No CD!", "- -:- -", 0},
  };
  for (const Step& s : steps) {
    UpdateDisplay(window_, s.track, s.length, s.elapsed, 0);
    EXPECT_EQ(Text(IDC_MINI_TRACK), s.line);
    EXPECT_EQ(Text(IDC_MINI_TIME), s.time);
    EXPECT_EQ(Written().size(), s.written) << s.track << " " << s.elapsed;
  }
}

TEST_F(DisplayTest, ColourAnswers) {
  MakeStandardWindow();
  HWND label = GetWindow(window_, GW_CHILD);
  // Finds the first child with the id -1, the one plain labels carry. The id is read as a 16-bit
  // word, 0xFFFF, which equals -1 only after the cast to a signed 16-bit type.
  while (label != 0 && static_cast<std::int16_t>(GetWindowWord(label, GWW_ID)) != -1) {
    label = GetWindow(label, GW_HWNDNEXT);
  }
  ASSERT_NE(label, 0);
  struct Case {
    const char* what;
    HWND control;
    int type;
    COLORREF text;
    HBRUSH brush;
  };
  const Case cases[] = {
      {"title line", GetDlgItem(window_, IDC_TITLE), CTLCOLOR_STATIC, RGB(0, 0, 120), faceBrush},
      {"title line as list box", GetDlgItem(window_, IDC_TITLE), CTLCOLOR_LISTBOX, RGB(0, 0, 120),
       faceBrush},
      {"label", label, CTLCOLOR_STATIC, RGB(192, 192, 192), blackBrush},
      {"total line", GetDlgItem(window_, IDC_TOTAL), CTLCOLOR_STATIC, RGB(0, 255, 255), blackBrush},
      {"button", GetDlgItem(window_, IDC_PLAY), CTLCOLOR_BTN, RGB(0, 0, 0), faceBrush},
      {"scroll bar", GetDlgItem(window_, IDC_SEEKBAR), CTLCOLOR_SCROLLBAR, RGB(0, 0, 0), faceBrush},
  };
  for (const Case& c : cases) {
    HDC dc = GetDC(c.control);
    // OPAQUE is set beforehand, so that TRANSPARENT afterwards has to come from ControlColor.
    SetBkMode(dc, OPAQUE);
    EXPECT_EQ(ControlColor(window_, dc, c.control, c.type), c.brush) << c.what;
    EXPECT_EQ(GetTextColor(dc), c.text) << c.what;
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT) << c.what;
    ReleaseDC(c.control, dc);
  }
  // In the mini window the track line is grey, the time cyan; no title line there.
  DestroyWindow(window_);
  MakeMiniWindow();
  for (auto [id, colour] : {std::pair{IDC_MINI_TRACK, RGB(192, 192, 192)},
                            std::pair{IDC_MINI_TIME, RGB(0, 255, 255)}}) {
    HWND control = GetDlgItem(window_, id);
    HDC dc = GetDC(control);
    EXPECT_EQ(ControlColor(window_, dc, control, CTLCOLOR_STATIC), blackBrush);
    EXPECT_EQ(GetTextColor(dc), colour) << id;
    ReleaseDC(control, dc);
  }
}

TEST_F(DisplayTest, WindowFaceDrawsTheTwoSeparatorRows) {
  MakeStandardWindow();
  // The whole client area is marked for painting, so a paint clipped to the update region still
  // covers rows 0 and 1.
  InvalidateRect(window_, nullptr, TRUE);
  PaintWindowFace(window_);
  HDC dc = GetDC(window_);
  RECT client;
  GetClientRect(window_, &client);
  // client.right lies just past the last column, so right - 1 checks that the rows reach the edge.
  for (int x : {0, 100, client.right - 1}) {
    EXPECT_EQ(GetPixel(dc, x, 0), RGB(128, 128, 128)) << x;
    EXPECT_EQ(GetPixel(dc, x, 1), RGB(255, 255, 255)) << x;
  }
  ReleaseDC(window_, dc);
}

TEST_F(DisplayTest, ButtonStates) {
  struct Case {
    const char* what;
    int discReady, isPlaying;
    DWORD pause;
    int playRequested;
    bool play, steps, pauseStop, seek;
  };
  const DWORD held = 0x01020304;
  // Play is enabled with a disc that is not playing or has a held position. Pause and Stop need
  // the disc to be playing, or a held position together with playRequested. Previous, Next and the
  // seek bar need the disc alone, and Eject not even that.
  const Case cases[] = {
      {"no disc", 0, 0, 0, 0, false, false, false, false},
      {"stopped", 1, 0, 0, 0, true, true, false, true},
      {"playing", 1, 1, 0, 1, false, true, true, true},
      {"paused after a play", 1, 0, held, 1, true, true, true, true},
      {"paused without a play", 1, 0, held, 0, true, true, false, true},
      {"playing with a held position", 1, 1, held, 0, true, true, true, true},
  };
  for (bool mini : {false, true}) {
    if (window_ != 0) DestroyWindow(window_);
    mini ? MakeMiniWindow() : MakeStandardWindow();
    // A mini window button has the standard button's id plus 1000, so one table serves both
    // windows; the seek bar is checked in the standard one alone.
    const int base = mini ? 1000 : 0;
    for (const Case& c : cases) {
      PlayerState.discReady = static_cast<std::int16_t>(c.discReady);
      PlayerState.isPlaying = static_cast<std::int16_t>(c.isPlaying);
      PlayerState.pausePosition = c.pause;
      PlayerState.playRequested = static_cast<std::int16_t>(c.playRequested);
      UpdateButtons(window_);
      EXPECT_EQ(Enabled(base + IDC_PLAY), c.play) << c.what;
      EXPECT_EQ(Enabled(base + IDC_PREVIOUS), c.steps) << c.what;
      EXPECT_EQ(Enabled(base + IDC_NEXT), c.steps) << c.what;
      EXPECT_EQ(Enabled(base + IDC_PAUSE), c.pauseStop) << c.what;
      EXPECT_EQ(Enabled(base + IDC_STOP), c.pauseStop) << c.what;
      EXPECT_TRUE(Enabled(base + IDC_EJECT)) << c.what;
      if (!mini) {
        EXPECT_EQ(Enabled(IDC_SEEKBAR), c.seek) << c.what;
      }
    }
  }
}

TEST_F(DisplayTest, NoDiscMovesTheFocusToEjectOnlyFromTheWindowItself) {
  MakeStandardWindow();
  PlayerState.discReady = 0;
  SetFocus(window_);
  // With the focus on the window itself, Eject gets it, as a button that stays enabled without a
  // disc. A control that already has the focus keeps it, as the second half checks.
  UpdateButtons(window_);
  EXPECT_EQ(GetFocus(), GetDlgItem(window_, IDC_EJECT));
  PlayerState.discReady = 1;
  UpdateButtons(window_);
  SetFocus(GetDlgItem(window_, IDC_TOTAL));
  PlayerState.discReady = 0;
  UpdateButtons(window_);
  EXPECT_EQ(GetFocus(), GetDlgItem(window_, IDC_TOTAL));
}

TEST_F(DisplayTest, MiniControlsLayout) {
  MakeMiniWindow();
  struct Case {
    int id;
    RECT rect;
    const char* cls;
  };
  // Six buttons of 20 by 20 fill a row 120 wide; below them the track line takes 70 and the time
  // 50.
  const Case cases[] = {
      {IDC_MINI_PLAY, {0, 0, 20, 20}, "button"},   {IDC_MINI_PREVIOUS, {20, 0, 40, 20}, "button"},
      {IDC_MINI_NEXT, {40, 0, 60, 20}, "button"},  {IDC_MINI_PAUSE, {60, 0, 80, 20}, "button"},
      {IDC_MINI_STOP, {80, 0, 100, 20}, "button"}, {IDC_MINI_EJECT, {100, 0, 120, 20}, "button"},
      {IDC_MINI_TRACK, {0, 20, 70, 40}, "static"}, {IDC_MINI_TIME, {70, 20, 120, 40}, "static"},
  };
  for (const Case& c : cases) {
    HWND control = GetDlgItem(window_, c.id);
    ASSERT_NE(control, 0) << c.id;
    RECT r;
    GetWindowRect(control, &r);
    POINT origin{0, 0};
    // GetWindowRect answers in screen coordinates; taking off the screen position of the client
    // corner gives the rectangle relative to the window's client area.
    ClientToScreen(window_, &origin);
    EXPECT_EQ(r.left - origin.x, c.rect.left) << c.id;
    EXPECT_EQ(r.top - origin.y, c.rect.top) << c.id;
    EXPECT_EQ(r.right - origin.x, c.rect.right) << c.id;
    EXPECT_EQ(r.bottom - origin.y, c.rect.bottom) << c.id;
    char cls[32] = {};
    GetClassName(control, cls, sizeof cls);
    EXPECT_STREQ(cls, c.cls) << c.id;
    const LONG style = GetWindowLong(control, GWL_STYLE);
    EXPECT_EQ(style & WS_TABSTOP, 0) << c.id;
  }
}

}  // namespace
}  // namespace test
