// Menu objects: reading and changing items by command and by position, pop-ups, the system
// menu and menus loaded from compiled resources.
#include <string>

#include "fixture.h"

namespace test {
namespace {

class ItemsTest : public MenuTest {
 protected:
  // bar: "&File" -> popup: 10 "&Open", separator, 11 "&Save" (checked), "&More" -> deep:
  // 20 "&Deep" (grayed).
  void SetUp() override {
    MenuTest::SetUp();
    bar = CreateMenu();
    popup = CreatePopupMenu();
    deep = CreatePopupMenu();
    ASSERT_TRUE(AppendMenu(deep, MF_STRING | MF_GRAYED, 20, "&Deep"));
    ASSERT_TRUE(AppendMenu(popup, MF_STRING, 10, "&Open"));
    ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(popup, MF_STRING | MF_CHECKED, 11, "&Save"));
    ASSERT_TRUE(AppendMenu(popup, MF_POPUP, deep, "&More"));
    ASSERT_TRUE(AppendMenu(bar, MF_POPUP, popup, "&File"));
  }
  void TearDown() override {
    // Attached pop-ups belong to their parent menu, so destroying bar takes popup and deep with
    // it.
    DestroyMenu(bar);
    MenuTest::TearDown();
  }
  static std::string Text(HMENU m, UINT id, UINT flags) {
    char buf[64];
    GetMenuString(m, id, buf, sizeof buf, flags);
    // buf starts uninitialised, so a missing item reads as "" only because GetMenuString writes a
    // terminator even when it finds nothing.
    return buf;
  }
  HMENU bar = 0, popup = 0, deep = 0;
};

TEST_F(ItemsTest, CountsIdsAndSubMenus) {
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_EQ(GetMenuItemCount(popup), 4);
  // A null and an unknown handle both give -1, which keeps them apart from an empty menu's 0.
  EXPECT_EQ(GetMenuItemCount(0), -1);
  EXPECT_EQ(GetMenuItemCount(0x7777), -1);
  struct Case {
    HMENU menu;
    int position;
    UINT id;
  };
  // A separator has id 0. A pop-up item gives -1, the same as a position out of range or a null
  // menu, so the id alone cannot tell these apart; GetSubMenu can.
  const Case cases[] = {{popup, 0, 10},       {popup, 1, 0},        {popup, 2, 11},
                        {popup, 3, UINT(-1)}, {popup, 4, UINT(-1)}, {popup, -1, UINT(-1)},
                        {bar, 0, UINT(-1)},   {0, 0, UINT(-1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(GetMenuItemID(c.menu, c.position), c.id);
  }
  EXPECT_EQ(GetSubMenu(bar, 0), popup);
  EXPECT_EQ(GetSubMenu(popup, 3), deep);
  // A plain item and a position past the end both give 0.
  EXPECT_EQ(GetSubMenu(popup, 0), 0);
  EXPECT_EQ(GetSubMenu(popup, 9), 0);
}

TEST_F(ItemsTest, CheckAndEnableReturnThePreviousStateByCommandAndPosition) {
  struct Case {
    const char* what;
    bool check;  // CheckMenuItem, else EnableMenuItem
    HMENU menu;
    UINT item;
    UINT flags;
    BOOL previous;
  };
  // The rows run in order on one menu and build on each other: the first checks item 20, so the
  // second gets MF_CHECKED back. Moving a row changes the expected values after it. MF_BYCOMMAND
  // is zero, so rows that leave it out still search by command, down through the pop-ups.
  const Case cases[] = {
      {"deep item by command from the bar", true, bar, 20, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED},
      {"the same again", true, bar, 20, MF_CHECKED, MF_CHECKED},
      {"by position", true, popup, 2, MF_BYPOSITION | MF_UNCHECKED, MF_CHECKED},
      {"missing command", true, bar, 999, MF_CHECKED, -1},
      {"position past the end", true, popup, 4, MF_BYPOSITION | MF_CHECKED, -1},
      {"invalid menu", true, 0x7777, 10, MF_CHECKED, -1},
      {"enable a grayed item", false, bar, 20, MF_ENABLED, MF_GRAYED},
      {"disable it", false, bar, 20, MF_DISABLED, MF_ENABLED},
      {"gray it", false, popup, 20, MF_GRAYED, MF_DISABLED},
      {"the pop-up item by position", false, popup, 3, MF_BYPOSITION | MF_GRAYED, MF_ENABLED},
      {"missing command", false, popup, 999, MF_GRAYED, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BOOL got =
        c.check ? CheckMenuItem(c.menu, c.item, c.flags) : EnableMenuItem(c.menu, c.item, c.flags);
    EXPECT_EQ(got, c.previous);
  }
  // The check and the enabled state are kept separately: enabling, disabling and graying item 20
  // left the earlier check in place.
  EXPECT_EQ(GetMenuState(bar, 20, MF_BYCOMMAND), UINT(MF_CHECKED | MF_GRAYED));
  EXPECT_EQ(GetMenuState(popup, 2, MF_BYPOSITION), UINT(MF_UNCHECKED));
  // A pop-up item: its item count in the high byte.
  EXPECT_EQ(GetMenuState(popup, 3, MF_BYPOSITION), UINT(1 << 8 | MF_POPUP | MF_GRAYED));
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(bar, 999, MF_BYCOMMAND), UINT(-1));
}

TEST_F(ItemsTest, MenuStrings) {
  EXPECT_EQ(Text(bar, 20, MF_BYCOMMAND), "&Deep");
  EXPECT_EQ(Text(popup, 2, MF_BYPOSITION), "&Save");
  EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), "&File");
  EXPECT_EQ(Text(bar, 999, MF_BYCOMMAND), "");
  char small[3];
  // Three bytes hold two characters and the terminator, and the returned length leaves the
  // terminator out.
  EXPECT_EQ(GetMenuString(popup, 10, small, sizeof small, MF_BYCOMMAND), 2);
  EXPECT_STREQ(small, "&O");
  EXPECT_EQ(GetMenuString(popup, 999, small, sizeof small, MF_BYCOMMAND), 0);
}

TEST_F(ItemsTest, InsertModifyDeleteRemove) {
  EXPECT_TRUE(InsertMenu(popup, 0, MF_BYPOSITION, 30, "First"));
  // A position past the end appends instead of failing, unlike an unknown command below.
  EXPECT_TRUE(InsertMenu(popup, 99, MF_BYPOSITION, 31, "Last"));
  EXPECT_TRUE(InsertMenu(bar, 11, MF_BYCOMMAND, 32, "Before Save"));  // found in the pop-up
  EXPECT_FALSE(InsertMenu(bar, 999, MF_BYCOMMAND, 33, "Nowhere"));
  EXPECT_FALSE(InsertMenu(0x7777, 0, MF_BYPOSITION, 34, "Invalid"));
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
  // Starting from 10, 0, 11, -1: 30 goes in front, 31 at the end, and 32 just before 11. The -1 is
  // the "&More" pop-up.
  EXPECT_EQ(ids, (std::vector<UINT>{30, 10, 0, 32, 11, UINT(-1), 31}));

  // The search starts at bar and reaches the item inside popup. The id is replaced along with the
  // text, so 12 finds the item afterwards and 11 finds nothing.
  EXPECT_TRUE(ModifyMenu(bar, 11, MF_BYCOMMAND | MF_CHECKED, 12, "Save &As"));
  EXPECT_EQ(Text(popup, 12, MF_BYCOMMAND), "Save &As");
  EXPECT_EQ(GetMenuState(popup, 12, MF_BYCOMMAND), UINT(MF_CHECKED));
  EXPECT_EQ(GetMenuState(popup, 11, MF_BYCOMMAND), UINT(-1));
  EXPECT_FALSE(ModifyMenu(bar, 999, MF_BYCOMMAND, 13, "x"));

  // RemoveMenu hands a pop-up back; DeleteMenu destroys it.
  int more = GetMenuItemCount(popup) - 2;
  // With seven items, more is 5: the pop-up item sits just before the appended "Last".
  EXPECT_TRUE(RemoveMenu(popup, static_cast<UINT>(more), MF_BYPOSITION));
  // The count of 1 shows that deep outlived its item, which is what allows it to be attached again
  // below.
  EXPECT_EQ(GetMenuItemCount(deep), 1);
  EXPECT_TRUE(InsertMenu(popup, static_cast<UINT>(more), MF_BYPOSITION | MF_POPUP, deep, "&More"));
  EXPECT_TRUE(DeleteMenu(popup, static_cast<UINT>(more), MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(deep), -1);
  EXPECT_TRUE(DeleteMenu(bar, 30, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(bar, 30, MF_BYCOMMAND));
  EXPECT_FALSE(RemoveMenu(popup, 40, MF_BYPOSITION));
}

TEST_F(ItemsTest, ModifyingAPopUpItemDestroysTheOldPopUp) {
  // Replacing the pop-up item with a string leaves deep without a parent, so it is destroyed
  // rather than handed back as RemoveMenu does.
  EXPECT_TRUE(ModifyMenu(popup, 3, MF_BYPOSITION | MF_STRING, 40, "Plain"));
  EXPECT_EQ(GetMenuItemCount(deep), -1);
  EXPECT_EQ(GetMenuItemID(popup, 3), 40u);
}

TEST_F(ItemsTest, BadAppendsAndDestroyingWithPopUps) {
  EXPECT_FALSE(AppendMenu(0x7777, MF_STRING, 1, "x"));
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, 0x7777, "bad pop-up"));
  // A menu inside itself would make the tree a cycle, so this is refused like the bad handle.
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, bar, "itself"));
  // The refused appends left no item behind.
  EXPECT_EQ(GetMenuItemCount(bar), 1);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(GetMenuItemCount(popup), -1);
  EXPECT_EQ(GetMenuItemCount(deep), -1);
  EXPECT_FALSE(DestroyMenu(bar));
  // The handle is dead already; clearing it keeps TearDown from passing it to DestroyMenu again.
  bar = 0;
}

class SystemMenuTest : public MenuTest {};

// Lists the ids by position, with 0 for a separator and -1 for a pop-up item.
std::vector<UINT> Ids(HMENU m) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(m); ++i) ids.push_back(GetMenuItemID(m, i));
  return ids;
}

TEST_F(SystemMenuTest, CopyMadeOnFirstUseAndRevertedWithTrue) {
  HWND w = Owner(WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200});
  HMENU sys = GetSystemMenu(w, FALSE);
  ASSERT_NE(sys, 0);
  EXPECT_EQ(Ids(sys), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0,
                                         SC_CLOSE, 0, SC_TASKLIST}));
  char text[40];
  const std::pair<UINT, const char*> texts[] = {{SC_RESTORE, "&Restore"},
                                                {SC_MOVE, "&Move"},
                                                {SC_SIZE, "&Size"},
                                                {SC_MINIMIZE, "Mi&nimize"},
                                                {SC_MAXIMIZE, "Ma&ximize"},
                                                {SC_CLOSE, "&Close\tAlt+F4"},
                                                {SC_TASKLIST, "S&witch To...\tCtrl+Esc"}};
  for (const auto& [id, want] : texts) {
    // The tab inside a text separates the label from its accelerator and comes back as part of the
    // string.
    GetMenuString(sys, id, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, want);
  }
  // Changes the window's own copy. The next call returns the same handle, and its count of 10 is
  // the standard nine plus this item.
  AppendMenu(sys, MF_STRING, 301, "&Standard");
  EXPECT_EQ(GetSystemMenu(w, FALSE), sys);
  EXPECT_EQ(GetMenuItemCount(sys), 10);

  // TRUE destroys the changed copy and returns 0, not a new handle. The next call with FALSE
  // builds a fresh menu of nine items, without 301.
  EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
  EXPECT_EQ(GetMenuItemCount(sys), -1);
  HMENU fresh = GetSystemMenu(w, FALSE);
  ASSERT_NE(fresh, 0);
  EXPECT_EQ(GetMenuItemCount(fresh), 9);
  EXPECT_EQ(GetSystemMenu(0x7777, FALSE), 0);
}

TEST_F(SystemMenuTest, ChildWindowsHaveNoSwitchToAndCopiesDieWithTheirWindow) {
  HWND w = Owner(WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200});
  HWND child = CreateWindow(kOwner, "", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 100,
                            80, w, 0, 1, nullptr);
  // Two fewer than the nine of a top-level window: the task list item and the separator before it
  // are absent.
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(child, FALSE)), 7);
  HMENU old = GetSystemMenu(w, FALSE);
  DestroyWindow(w);
  HWND again = Owner(WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200});
  HMENU fresh = GetSystemMenu(again, FALSE);
  // Checked only after the second window has its menu, so a reused handle would show up here as a
  // count of 9 instead of -1.
  EXPECT_EQ(GetMenuItemCount(old), -1);
  EXPECT_EQ(GetMenuItemCount(fresh), 9);
}

// Uses no fixture, because loading a menu needs no window. The lower-case name finds the resource
// that other tests load as "TESTMENU", so case does not matter.
TEST(LoadMenuTest, BuildsTheResourceMenu) {
  HMENU m = LoadMenu(1, "testmenu");
  ASSERT_NE(m, 0);
  EXPECT_EQ(GetMenuItemCount(m), 2);
  HMENU options = GetSubMenu(m, 0);
  // The -1 at position 3 is the nested pop-up read through GetSubMenu below.
  EXPECT_EQ(Ids(options), (std::vector<UINT>{605, 305, 0, UINT(-1), 0, 504}));
  EXPECT_EQ(GetMenuState(options, 305, MF_BYCOMMAND), UINT(MF_CHECKED));
  HMENU more = GetSubMenu(options, 3);
  EXPECT_EQ(GetMenuState(more, 700, MF_BYCOMMAND), UINT(MF_GRAYED));
  EXPECT_EQ(GetMenuState(more, 701, MF_BYCOMMAND), UINT(MF_MENUBARBREAK));
  char text[40];
  GetMenuString(m, 1, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&Help");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(m, 1), 1), 304u);
  EXPECT_TRUE(DestroyMenu(m));
  // more lies two levels below m, so destroying the root reaches the whole tree.
  EXPECT_EQ(GetMenuItemCount(more), -1);

  EXPECT_EQ(LoadMenu(1, "NOSUCHMENU"), 0);
  // The name exists for instance 1, so this fails because of the instance alone.
  EXPECT_EQ(LoadMenu(9, "TESTMENU"), 0);
}

}  // namespace
}  // namespace test
