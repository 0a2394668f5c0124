// Drawing: pop-up items (check marks, graying, selection, accelerators, columns, literal
// ampersands) into a memory bitmap, and the menu bar in a window's frame.
#include <string>

#include "fixture.h"
#include "gdi/surface.h"
#include "memory_bitmap.h"
#include "menu/layout.h"
#include "menu/paint.h"

namespace test {
namespace {

constexpr std::uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kGray = 0x808080,
                        kHighlight = 0x000080;

// A pop-up menu painted into a 32-bit memory bitmap, read back pixel by pixel.
class PopupPicture {
 public:
  explicit PopupPicture(HMENU m, int selected = -1)
      : layout(menu::LayoutPopup(*menu::Find(m))), bitmap_(layout.size.cx, layout.size.cy) {
    menu::PaintPopup(bitmap_.dc(), *menu::Find(m), layout, selected);
  }
  std::uint32_t At(int x, int y) const { return gdi::ToPixel(bitmap_.At(x, y)); }
  // How many pixels of colour c lie in r.
  int Count(RECT r, std::uint32_t c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += At(x, y) == c ? 1 : 0;
    }
    return n;
  }
  RECT Item(int i) const { return layout.items[static_cast<std::size_t>(i)]; }
  HDC dc() const { return bitmap_.dc(); }

  menu::PopupLayout layout;

 private:
  MemoryBitmap bitmap_;
};

class PaintTest : public MenuTest {
 protected:
  void TearDown() override {
    for (HMENU m : made) DestroyMenu(m);
    MenuTest::TearDown();
  }
  HMENU Popup(std::initializer_list<std::pair<UINT, const char*>> items, UINT flags = 0) {
    HMENU m = CreatePopupMenu();
    UINT id = 1;
    for (const auto& [f, text] : items) AppendMenu(m, f | flags, id++, text);
    made.push_back(m);
    return m;
  }
  std::vector<HMENU> made;
};

TEST_F(PaintTest, CheckMarksGrayingAndSelection) {
  HMENU m = Popup({{MF_CHECKED, "&Checked"},
                   {0, "&Plain"},
                   {MF_GRAYED, "&Grayed"},
                   {MF_SEPARATOR, nullptr},
                   {MF_CHECKED | MF_GRAYED, "Gr&ayed and checked"}});
  PopupPicture p(m, 1);
  auto checkColumn = [&](int i) {
    RECT r = p.Item(i);
    r.right = r.left + menu::kCheckWidth;
    return r;
  };
  auto label = [&](int i) { return menu::PopupLabelRect(p.layout, static_cast<std::size_t>(i)); };
  EXPECT_GT(p.Count(checkColumn(0), kBlack), 0);
  EXPECT_EQ(p.Count(checkColumn(2), kBlack) + p.Count(checkColumn(2), kGray), 0);
  EXPECT_GT(p.Count(checkColumn(4), kGray), 0);
  EXPECT_EQ(p.Count(checkColumn(4), kBlack), 0);

  EXPECT_GT(p.Count(label(0), kBlack), 0);
  EXPECT_GT(p.Count(label(2), kGray), 0);
  EXPECT_EQ(p.Count(label(2), kBlack), 0);

  // The selected item: highlight behind white text, nothing of the menu's white left inside.
  RECT sel = p.Item(1);
  EXPECT_EQ(p.At(sel.left + 1, sel.top + 1), kHighlight);
  EXPECT_EQ(p.At(sel.right - 1, sel.bottom - 1), kHighlight);
  EXPECT_GT(p.Count(label(1), kWhite), 0);
  EXPECT_EQ(p.Count(label(1), kBlack), 0);
  EXPECT_EQ(p.At(sel.left + 1, sel.bottom), kWhite);  // the next item is not highlighted

  // The separator: one black line across its middle.
  RECT s = p.Item(3);
  EXPECT_EQ(s.bottom - s.top, menu::kSeparatorHeight);
  int y = (s.top + s.bottom) / 2;
  EXPECT_EQ(p.Count(RECT{s.left, y, s.right, y + 1}, kBlack), s.right - s.left);
  EXPECT_EQ(p.Count(RECT{s.left, s.top, s.right, y}, kBlack), 0);
}

TEST_F(PaintTest, AcceleratorsAreRightAlignedAndPopUpsHaveAnArrow) {
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 9, "x");
  HMENU m = Popup({{0, "&Close\tAlt+F4"}, {0, "&Long label here"}});
  AppendMenu(m, MF_POPUP, sub, "&More");
  PopupPicture p(m);
  RECT close = p.Item(0);
  int right = p.layout.accelRight[0];
  int inkRight = -1;
  for (int x = close.left; x < close.right; ++x) {
    if (p.Count(RECT{x, close.top, x + 1, close.bottom}, kBlack) > 0) inkRight = x;
  }
  EXPECT_GE(inkRight, right - 3);
  EXPECT_LT(inkRight, right);
  // No arrow on plain items; a black triangle on the pop-up item.
  RECT arrowOf0{close.right - menu::kArrowWidth, close.top, close.right, close.bottom};
  EXPECT_EQ(p.Count(arrowOf0, kBlack), 0);
  RECT more = p.Item(2);
  RECT arrowOf2{more.right - menu::kArrowWidth, more.top, more.right, more.bottom};
  EXPECT_GE(p.Count(arrowOf2, kBlack), 16);
}

TEST_F(PaintTest, MenuBarBreakStartsAColumnBehindADivider) {
  HMENU m = CreatePopupMenu();
  made.push_back(m);
  for (UINT i = 0; i < 26; ++i) {
    std::string text = "[T" + std::to_string(i + 1) + " - 04:05] Track";
    AppendMenu(m, i == 25 ? MF_MENUBARBREAK : MF_STRING, 3000 + i, text.c_str());
  }
  PopupPicture p(m);
  int item = GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(p.Item(24).top, 24 * item);
  EXPECT_EQ(p.Item(25).top, 0);
  ASSERT_EQ(p.layout.dividers.size(), 1u);
  int x = p.layout.dividers[0];
  EXPECT_EQ(x, p.Item(24).right);
  EXPECT_GT(p.Item(25).left, x);
  EXPECT_EQ(p.layout.size.cy, 25 * item);
  EXPECT_EQ(p.Count(RECT{x, 0, x + 1, p.layout.size.cy}, kBlack), p.layout.size.cy);
  EXPECT_EQ(p.Count(RECT{x + 1, item * 2, x + 2, item * 24}, kBlack), 0);

  // MF_MENUBREAK: a new column without the line.
  HMENU plain = Popup({{0, "one"}, {MF_MENUBREAK, "two"}});
  PopupPicture q(plain);
  EXPECT_TRUE(q.layout.dividers.empty());
  EXPECT_EQ(q.Item(1).top, 0);
  EXPECT_EQ(q.Item(1).left, q.Item(0).right);
}

TEST_F(PaintTest, DoubledAmpersandDrawsOneAmpersandWithoutUnderline) {
  HMENU m = Popup({{0, "Rock && Roll"}});
  PopupPicture p(m);
  RECT label = menu::PopupLabelRect(p.layout, 0);
  // The same text drawn the way a literal label is, and the way a mnemonic would be.
  auto reference = [&](const char* text, UINT format) {
    MemoryBitmap drawn(p.layout.size.cx, p.layout.size.cy);
    HDC dc = drawn.dc();
    RECT all{0, 0, p.layout.size.cx, p.layout.size.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(COLOR_MENU + 1));
    HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    RECT r = label;
    DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_VCENTER);
    int differences = 0;
    for (int y = label.top; y < label.bottom; ++y) {
      for (int x = label.left; x < label.right; ++x) {
        differences += gdi::ToPixel(drawn.At(x, y)) != p.At(x, y) ? 1 : 0;
      }
    }
    SelectObject(dc, font);
    return differences;
  };
  EXPECT_EQ(reference("Rock & Roll", DT_NOPREFIX), 0);
  EXPECT_GT(reference("Rock & Roll", 0), 0);  // "& R" would underline the R
}

class BarPaintTest : public MenuTest {};

TEST_F(BarPaintTest, BarHeightWrapsAndColours) {
  HMENU bar = LoadMenu(1, "TESTMENU");
  EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);
  HWND w = Owner(WS_POPUP | WS_CAPTION | WS_SYSMENU, RECT{20, 20, 320, 200}, bar);
  HWND plain = Owner(WS_POPUP | WS_CAPTION | WS_SYSMENU, RECT{20, 220, 320, 400});
  RECT withBar, without;
  GetClientRect(w, &withBar);
  GetClientRect(plain, &without);
  // One row of SM_CYMENU and the line under it, as the classic frame lays out a menu bar.
  int one = GetSystemMetrics(SM_CYMENU) + 1;
  EXPECT_EQ(without.bottom - withBar.bottom, one);

  // The bar lies between the caption and the client area: white, its last row black.
  POINT client{0, 0};
  ClientToScreen(w, &client);
  int barBottom = client.y - 20;  // window coordinates
  EXPECT_EQ(Pixel(w, 150, barBottom - 1), kBlack);
  EXPECT_EQ(Pixel(w, 150, barBottom - 2), kWhite);
  // "&Options" in black, the grayed "&Help" in gray.
  menu::BarLayout layout = menu::LayoutBar(*menu::Find(bar), 298);
  auto countIn = [&](RECT r, std::uint32_t c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) n += Pixel(w, x + 1, y + barBottom - one) == c;
    }
    return n;
  };
  EXPECT_GT(countIn(layout.items[0], kBlack), 0);
  EXPECT_GT(countIn(layout.items[1], kGray), 0);
  EXPECT_EQ(countIn(layout.items[1], kBlack), 0);

  // Too narrow for both items: two rows.
  SetWindowPos(w, 0, 0, 0, layout.items[0].right + 10, 180, SWP_NOMOVE | SWP_NOZORDER);
  RECT narrow;
  GetClientRect(w, &narrow);
  EXPECT_EQ(without.bottom - narrow.bottom, 2 * GetSystemMetrics(SM_CYMENU) + 1);
}

TEST_F(BarPaintTest, HelpItemGoesToTheRightEnd) {
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&File");
  AppendMenu(bar, MF_STRING | MF_HELP, 2, "&Help");
  menu::BarLayout layout = menu::LayoutBar(*menu::Find(bar), 300);
  EXPECT_EQ(layout.items[0].left, 0);
  EXPECT_EQ(layout.items[1].right, 300);
  EXPECT_EQ(layout.height, GetSystemMetrics(SM_CYMENU) + 1);
  DestroyMenu(bar);
}

}  // namespace
}  // namespace test
