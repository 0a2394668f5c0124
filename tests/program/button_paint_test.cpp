// The transport buttons' faces, bevels, pictures and focus rectangle, pixel by pixel on a memory
// bitmap.

#include <optional>
#include <string>
#include <vector>

#include "core/player_state.h"
#include "display/buttons.h"
#include "fixture.h"
#include "memory_bitmap.h"
#include "resources/resource.h"
#include "win/controls.h"

namespace test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
// Fill colour for the blank bitmap. No expected face, line or edge colour equals it, so a pixel
// that still reads (1, 2, 3) was not painted.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
constexpr int kWidth = 54;
constexpr int kHeight = 25;

// Calls the drawing code on a 54 x 25 memory bitmap and reads the pixels back. SetUp fills the
// bitmap with kSentinel, and a test must make its window before it calls Draw, because Draw looks
// the control up in window_.
class ButtonPaintTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    bitmap_.emplace(kWidth, kHeight);
    dc_ = bitmap_->dc();
    Clear();
  }
  void TearDown() override {
    bitmap_.reset();
    PlayerTest::TearDown();
  }

  void Clear() {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) SetPixel(dc_, x, y, kSentinel);
    }
  }

  // Fills a DRAWITEMSTRUCT by hand and calls DrawPlayerButton directly, so a test chooses action
  // and state freely, whatever the real control would have sent. The item rectangle starts at the
  // origin; w and h shrink it for the 20 x 20 mini buttons, while the bitmap keeps its full size.
  void Draw(int id, UINT action, UINT state, UINT type = ODT_BUTTON, int w = kWidth,
            int h = kHeight) {
    DRAWITEMSTRUCT item{};
    item.CtlType = type;
    item.CtlID = static_cast<UINT>(id);
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = GetDlgItem(window_, id);
    item.hDC = dc_;
    item.rcItem = RECT{0, 0, w, h};
    DrawPlayerButton(window_, &item);
  }

  COLORREF At(int x, int y) const { return bitmap_->At(x, y); }

  // Copies the bitmap row by row, so pixel (x, y) is element y * kWidth + x: (4, 4) is element 4 *
  // 54 + 4 = 220.
  std::vector<COLORREF> Snapshot() const {
    std::vector<COLORREF> out;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) out.push_back(At(x, y));
    }
    return out;
  }

  // Whether the picture id appears at (x, y), pixel for pixel.
  ::testing::AssertionResult PictureAt(int id, int x, int y) {
    HBITMAP picture = LoadBitmap(1, MAKEINTRESOURCE(id));
    if (picture == 0) return ::testing::AssertionFailure() << "no picture " << id;
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    HDC memory = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(memory, picture);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // Both loop conditions test result, so the scan stops at the first difference and the message
    // names that pixel.
    for (int py = 0; py < info.bmHeight && result; ++py) {
      for (int px = 0; px < info.bmWidth && result; ++px) {
        if (At(x + px, y + py) != GetPixel(memory, px, py)) {
          result = ::testing::AssertionFailure()
                   << "picture " << id << " differs at " << px << "," << py;
        }
      }
    }
    // The bitmap must leave the device context before DeleteObject, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(picture);
    return result;
  }

  std::optional<MemoryBitmap> bitmap_;
  HDC dc_ = 0;
};

TEST_F(ButtonPaintTest, RaisedButton) {
  MakeStandardWindow();
  Draw(IDC_PLAY, ODA_DRAWENTIRE, 0);
  struct Pixel {
    int x, y;
    COLORREF colour;
  };
  // Both are exclusive edges: the last column is r - 1 = 53 and the last row b - 1 = 24.
  const int r = kWidth, b = kHeight;
  // The corner pixels settle which line wins where white meets grey. White keeps (52, 1) and (1,
  // 23), and grey starts one pixel on, at (52, 2) and (2, 23). The second ring repeats this one
  // pixel further in, and the plain face runs from (3, 3) to (50, 21).
  const Pixel pixels[] = {
      {0, 0, kBlack},        {r - 1, b - 1, kBlack}, {r - 1, 5, kBlack},    {1, 1, kWhite},
      {1, b - 3, kWhite},    {r - 2, 1, kWhite},     {2, 2, kWhite},        {r - 3, 2, kWhite},
      {2, b - 4, kWhite},    {r - 2, 2, kGrey},      {r - 2, b - 2, kGrey}, {2, b - 2, kGrey},
      {1, b - 2, kWhite},    {r - 3, 3, kGrey},      {3, b - 3, kGrey},     {3, 3, kFace},
      {r - 4, b - 4, kFace},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.colour) << p.x << "," << p.y;
  // Picture 200 is 12 x 11, centred.
  EXPECT_TRUE(PictureAt(IDC_PLAY, (r - 12) / 2, (b - 11) / 2));
}

TEST_F(ButtonPaintTest, PressedButtonHasOneGreyLineAndAShiftedPicture) {
  MakeStandardWindow();
  Draw(IDC_PLAY, ODA_SELECT, ODS_SELECTED);
  const int r = kWidth, b = kHeight;
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(1, 1), kGrey);
  EXPECT_EQ(At(1, b - 3), kGrey);
  EXPECT_EQ(At(r - 2, 1), kGrey);
  // White on a raised button, plain face here: the pressed look has a single inner line at the top
  // left and none at the right or bottom.
  EXPECT_EQ(At(2, 2), kFace);
  EXPECT_EQ(At(r - 2, b - 2), kFace);
  EXPECT_EQ(At(r - 3, 3), kFace);
  // The raised picture sits at (21, 7), as 14 / 2 rounds down to 7 for the height; pressed, it
  // moves to (23, 9).
  EXPECT_TRUE(PictureAt(IDC_PLAY, (r - 12) / 2 + 2, (b - 11) / 2 + 2));
}

TEST_F(ButtonPaintTest, DisabledButtonsShowTheirOwnPicture) {
  for (bool mini : {false, true}) {
    // The second pass replaces the standard window of the first with a mini one.
    if (window_ != 0) DestroyWindow(window_);
    mini ? MakeMiniWindow() : MakeStandardWindow();
    const int id = mini ? IDC_MINI_STOP : IDC_STOP;
    const int w = mini ? 20 : kWidth, h = mini ? 20 : kHeight;
    const int pictureWidth = mini ? 8 : 14, pictureHeight = mini ? 8 : 11;
    // Draw passes state 0, without ODS_DISABLED, so the choice of picture has to come from the
    // control window's own enabled state.
    EnableWindow(GetDlgItem(window_, id), FALSE);
    Clear();
    Draw(id, ODA_DRAWENTIRE, 0, ODT_BUTTON, w, h);
    // The disabled picture's id is the button's id plus 100. It is centred at (20, 7) on the
    // standard button and at (6, 6) on the mini one.
    EXPECT_TRUE(PictureAt(id + 100, (w - pictureWidth) / 2, (h - pictureHeight) / 2)) << mini;
  }
}

TEST_F(ButtonPaintTest, FocusRectangleIsDrawnAndErasedByTheFocusDraws) {
  MakeStandardWindow();
  Draw(IDC_PAUSE, ODA_DRAWENTIRE, 0);
  const std::vector<COLORREF> face = Snapshot();
  // Drawing the focus rectangle inverts pixels, so the same draw made twice restores what lay
  // beneath. The face must therefore be on the bitmap before the first focus draw.
  Draw(IDC_PAUSE, ODA_FOCUS, ODS_FOCUS);
  const std::vector<COLORREF> focused = Snapshot();
  EXPECT_NE(focused, face);
  EXPECT_NE(At(4, 4), face[4 * kWidth + 4]);  // the rectangle's corner, inverted
  EXPECT_EQ(At(3, 3), face[3 * kWidth + 3]);
  EXPECT_EQ(At(kWidth - 4, kHeight - 4), face[(kHeight - 4) * kWidth + kWidth - 4]);
  // ODA_FOCUS without ODS_FOCUS reports that the focus was lost. The second inversion must cancel
  // the first exactly, so the whole bitmap is compared.
  Draw(IDC_PAUSE, ODA_FOCUS, 0);
  EXPECT_EQ(Snapshot(), face);

  // A pressed button's rectangle lies 2 pixels further in at the top left.
  Draw(IDC_PAUSE, ODA_SELECT, ODS_SELECTED);
  const std::vector<COLORREF> pressed = Snapshot();
  Draw(IDC_PAUSE, ODA_FOCUS, ODS_FOCUS | ODS_SELECTED);
  EXPECT_EQ(At(4, 4), pressed[4 * kWidth + 4]);
  EXPECT_NE(At(6, 6), pressed[6 * kWidth + 6]);
}

// With no face drawn beforehand, the edge and the centre must keep the sentinel colour while the
// rectangle's corner changes.
TEST_F(ButtonPaintTest, FocusOnlyDrawLeavesTheFaceAlone) {
  MakeStandardWindow();
  Draw(IDC_PAUSE, ODA_FOCUS, ODS_FOCUS);
  EXPECT_EQ(At(0, 0), kSentinel);
  EXPECT_EQ(At(kWidth / 2, kHeight / 2), kSentinel);
  EXPECT_NE(At(4, 4), kSentinel);
}

TEST_F(ButtonPaintTest, NothingForMiniFocusOtherTypesOrMissingPictures) {
  MakeMiniWindow();
  Draw(IDC_MINI_PAUSE, ODA_DRAWENTIRE, 0, ODT_BUTTON, 20, 20);
  const std::vector<COLORREF> face = Snapshot();
  Draw(IDC_MINI_PAUSE, ODA_FOCUS, ODS_FOCUS, ODT_BUTTON, 20, 20);
  EXPECT_EQ(Snapshot(), face);

  // Starting from the sentinel fill, even a face painted without a picture would show up as a
  // difference.
  Clear();
  const std::vector<COLORREF> blank = Snapshot();
  Draw(IDC_MINI_PAUSE, ODA_DRAWENTIRE, 0, ODT_LISTBOX, 20, 20);
  EXPECT_EQ(Snapshot(), blank);
  // Button 1200 + 50 has no picture: nothing at all, not even a face.
  Draw(IDC_MINI_PLAY + 50, ODA_DRAWENTIRE, ODS_FOCUS, ODT_BUTTON, 20, 20);
  EXPECT_EQ(Snapshot(), blank);
}

}  // namespace
}  // namespace test
