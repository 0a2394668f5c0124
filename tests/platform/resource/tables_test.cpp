// The tables that spindex-rc compiled from tables.rc (instance 1) and second.rc (instance 2)
// at build time, found through the registry, and LoadString.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resource/registry.h"
#include "tables_ids.h"
#include "win/resource.h"
#include "win/window.h"

namespace {

// Looks up dialogs, menus, files and strings by instance and name, and compares them with expected
// values written out by hand. Dialogs and menus are checked down to each control and nested item,
// embedded files byte by byte against their sources, and strings through LoadString with its rules
// for short buffers. The compiled modules must be registered before the tests run. One test
// registers a further module under instance 9 and leaves it there.
constexpr HINSTANCE kFirst = 1;
constexpr HINSTANCE kSecond = 2;

// Class style bits, the platform's values.
constexpr DWORD kSsCenter = 0x01;
constexpr DWORD kSsRight = 0x02;
// The static kinds are numbers and not separate flags: 3 is also kSsCenter | kSsRight. Testing a
// single bit would confuse them, so the tests compare whole styles.
constexpr DWORD kSsIcon = 0x03;
constexpr DWORD kSsBlackFrame = 0x07;
constexpr DWORD kSsNoPrefix = 0x80;
constexpr DWORD kBsDefPushButton = 0x01;
constexpr DWORD kBsGroupBox = 0x07;
constexpr DWORD kBsOwnerDraw = 0x0B;
// The same bit as kSsNoPrefix. These low bits have a meaning only together with the control's
// class.
constexpr DWORD kEsAutoHScroll = 0x80;
constexpr DWORD kLbsNotify = 0x01;
constexpr DWORD kLbsNoIntegralHeight = 0x100;
constexpr DWORD kLbsExtendedSel = 0x800;

// The styles shared by nearly every expected control; the one with the text "Hidden" spells out
// its style because it lacks WS_VISIBLE.
constexpr DWORD kCV = WS_CHILD | WS_VISIBLE;

std::vector<unsigned char> ReadData(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CompiledDialog, EveryControlKindWithItsDefaultStyles) {
  const resource::Dialog* dialog = resource::FindDialog(kFirst, "MAIN");
  ASSERT_NE(dialog, nullptr);
  // DS_SETFONT goes with the point size and face name checked below. Dialog 16, which has no font,
  // is expected without it.
  EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT);
  EXPECT_EQ(dialog->x, 30);
  EXPECT_EQ(dialog->y, 39);
  EXPECT_EQ(dialog->cx, 222);
  EXPECT_EQ(dialog->cy, 115);
  EXPECT_STREQ(dialog->caption, "Main \"quoted\" window");
  EXPECT_STREQ(dialog->menu, "MAINMENU");
  EXPECT_STREQ(dialog->className, "MainClass");
  EXPECT_EQ(dialog->pointSize, 8);
  EXPECT_STREQ(dialog->faceName, "Helv");

  struct Expected {
    const char* className;
    const char* text;
    WORD id;
    DWORD style;
    int x, y, cx, cy;
  };
  // clang-format off
  const Expected expected[] = {
      {"button",    "Play",     IDC_PLAY, kCV | WS_TABSTOP | kBsOwnerDraw,       25, 84, 36, 15},
      {"GrayBox",   "",         999,      kCV | WS_DISABLED | 7,                  6, 8, 148, 58},
      {"static",    "",         0xFFFF,   kCV | kSsBlackFrame,                  163, 8, 52, 44},
      {"static",    "Left",     0xFFFF,   kCV | WS_GROUP,                        13, 15, 25, 8},
      {"static",    "Centre",   1035,     kCV | WS_GROUP | kSsCenter,            63, 7, 20, 8},
      {"static",    "Right",    0xFFFF,   kCV | WS_GROUP | kSsRight,             24, 51, 59, 8},
      {"static",    "No group", 5,        kCV | kSsNoPrefix,                      1, 2, 3, 4},
      {"button",    "&Add >>",  1013,     kCV | WS_TABSTOP | WS_DISABLED,       115, 89, 32, 14},
      {"button",    "&OK",      IDC_OK,   kCV | WS_TABSTOP | kBsDefPushButton,  200, 5, 41, 14},
      {"button",    "Group",    300,      kCV | kBsGroupBox,                      0, 0, 100, 50},
      {"edit",      "",         1016,     kCV | WS_BORDER | WS_TABSTOP | kEsAutoHScroll,
                                                                                 13, 25, 156, 12},
      {"listbox",   "",         1014,     kCV | WS_BORDER | kLbsNotify | kLbsExtendedSel |
                                          WS_VSCROLL | kLbsNoIntegralHeight | WS_TABSTOP,
                                                                                 15, 77, 87, 48},
      {"scrollbar", "",         104,      kCV | WS_TABSTOP,                     163, 56, 52, 10},
      {"static",    "AppIcon",  0xFFFF,   kCV | kSsIcon,                         17, 20, 18, 20},
      {"static",    "#300",     7,        kCV | kSsIcon,                          1, 1, 0, 0},
      {"static",    "Hidden",   8,        WS_CHILD | WS_GROUP,                    0, 0, 1, 1},
  };
  // clang-format on
  ASSERT_EQ(dialog->items.size(), std::size(expected));
  // Controls are matched by position, since several statics share the identifier 0xFFFF, which is
  // -1 in 16 bits. The order matters to users too, because dialogs tab through controls in that
  // order.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("control " + std::to_string(i));
    const resource::DialogItem& item = dialog->items[i];
    EXPECT_STREQ(item.className, expected[i].className);
    // For an icon control the text is the name of the icon, and a numbered icon is written in the
    // "#300" form.
    EXPECT_STREQ(item.text, expected[i].text);
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.x, expected[i].x);
    EXPECT_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.cx, expected[i].cx);
    EXPECT_EQ(item.cy, expected[i].cy);
  }
}

TEST(CompiledDialog, WithoutOptionalStatementsHasTheDefaults) {
  const resource::Dialog* dialog = resource::FindDialog(kFirst, MAKEINTRESOURCE(16));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
  // Positions are signed: a dialog may lie left of or above its origin.
  EXPECT_EQ(dialog->x, -5);
  EXPECT_EQ(dialog->y, -6);
  EXPECT_STREQ(dialog->caption, "");
  // A missing menu or class is null, while a missing caption or face name is an empty string. Code
  // that reads a dialog has to test the first two before using them as text.
  EXPECT_EQ(dialog->menu, nullptr);
  EXPECT_EQ(dialog->className, nullptr);
  EXPECT_EQ(dialog->pointSize, 0);
  EXPECT_STREQ(dialog->faceName, "");
  EXPECT_TRUE(dialog->items.empty());
}

// Names match in any letter case but only as a whole, so "MAINX" finds nothing. "#16" means number
// 16, whereas "16" is ordinary text. Each instance has its own names: 16 is found in the first and
// not in the second.
TEST(Registry, FindsDialogsByNameNumberAndInstance) {
  struct Case {
    HINSTANCE instance;
    LPCSTR name;
    const char* caption;  // null: not found
  };
  const Case cases[] = {
      {kFirst, "MAIN", "Main \"quoted\" window"},
      {kFirst, "main", "Main \"quoted\" window"},
      {kSecond, "Main", "Second"},
      {kFirst, MAKEINTRESOURCE(16), ""},
      {kFirst, "#16", ""},
      {kFirst, "#17", nullptr},
      {kFirst, "16", nullptr},  // a text name never matches a number
      {kFirst, "MAINX", nullptr},
      {kSecond, MAKEINTRESOURCE(16), nullptr},
      {3, "MAIN", nullptr},  // no module
      {0, "MAIN", nullptr},
  };
  for (const Case& c : cases) {
    // A numbered name is a small integer in a pointer, and building a string from it would read
    // memory at that address.
    SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(reinterpret_cast<std::uintptr_t>(c.name))
                                        : std::string(c.name));
    const resource::Dialog* dialog = resource::FindDialog(c.instance, c.name);
    // Dialog 16 has an empty caption, so only null can mark a case that must not be found.
    if (c.caption == nullptr) {
      EXPECT_EQ(dialog, nullptr);
    } else {
      ASSERT_NE(dialog, nullptr);
      EXPECT_STREQ(dialog->caption, c.caption);
    }
  }
}

TEST(Registry, RefusesInstanceZeroAndASecondModuleForOneInstance) {
  // Static, so that the tables outlive this test: the module stays registered under instance 9
  // when the test ends.
  static const resource::StringEntry strings[] = {{1, "late"}};
  static const resource::Module module{{}, {}, strings, {}, {}};
  EXPECT_FALSE(resource::RegisterModule(0, module));
  EXPECT_FALSE(resource::RegisterModule(kFirst, module));
  // Both modules have a string 1, so this shows that the refused one neither replaced nor hid the
  // first.
  EXPECT_STREQ(resource::FindString(kFirst, 1), "Track %02d");
  EXPECT_TRUE(resource::RegisterModule(9, module));
  EXPECT_STREQ(resource::FindString(9, 1), "late");
}

// A menu item as the test expects it. Items nest to any depth; a plain item or a separator has an
// empty list.
struct ExpectedItem {
  const char* text;
  WORD id;
  WORD flags;
  std::vector<ExpectedItem> items;
};

// Calls itself for each popup and ends at empty lists. The size check must come first, since the
// loop indexes both lists. It leaves only the current call, so a mismatch inside one popup doesn't
// stop the comparison of its neighbours.
void ExpectItems(std::span<const resource::MenuItem> items,
                 const std::vector<ExpectedItem>& expected) {
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_STREQ(items[i].text, expected[i].text);
    EXPECT_EQ(items[i].id, expected[i].id);
    EXPECT_EQ(items[i].flags, expected[i].flags);
    ExpectItems(items[i].items, expected[i].items);
  }
}

TEST(CompiledMenu, NestedPopupsWithTheirFlags) {
  using namespace resource;
  const Menu* menu = FindMenu(kFirst, "mainmenu");
  ASSERT_NE(menu, nullptr);
  // Popups and separators have identifier 0. Flags belong to the item itself: "&More" is grayed,
  // yet "In&active" below it is only disabled. Trailing spaces in a text are kept.
  const std::vector<ExpectedItem> expected = {
      {"&Options",
       0,
       kMenuPopup,
       {
           {"&Program...", 605, 0, {}},
           {"C&ontinuous Play", 305, kMenuChecked, {}},
           {"", 0, kMenuSeparator, {}},
           {"&More",
            0,
            kMenuPopup | kMenuGrayed,
            {
                {"&Deep", 700, kMenuGrayed | kMenuBarBreak, {}},
                {"In&active\tF2", 701, kMenuDisabled, {}},
            }},
           {"&Exit", 504, kMenuBreak | kMenuHelp, {}},
       }},
      {"&Help", 0, kMenuPopup, {{"&Contents                ", 501, 0, {}}}},
  };
  ExpectItems(menu->items, expected);
  EXPECT_EQ(FindMenu(kSecond, "MAINMENU"), nullptr);
}

TEST(CompiledFiles, EmbedTheFilesByteForByte) {
  struct Case {
    // The lookup runs while the table is built, so a failed one shows up as null in the loop.
    const resource::FileResource* found;
    const char* file;
  };
  const Case cases[] = {
      {resource::FindBitmap(kFirst, MAKEINTRESOURCE(200)), "four_bit.bmp"},
      {resource::FindBitmap(kFirst, "RGB"), "rgb24.bmp"},
      {resource::FindIcon(kFirst, MAKEINTRESOURCE(IDI_NUMBERED)), "square.ico"},
      {resource::FindIcon(kFirst, "AppIcon"), "choice.ico"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_NE(c.found, nullptr);
    std::vector<unsigned char> file = ReadData(c.file);
    ASSERT_FALSE(file.empty());
    // The file is kept whole, headers included, so the embedded bytes can be decoded just like a
    // file from disk.
    EXPECT_EQ(std::vector<unsigned char>(c.found->bytes.begin(), c.found->bytes.end()), file);
  }
  EXPECT_EQ(resource::FindBitmap(kFirst, "AppIcon"), nullptr);  // an icon, not a bitmap
  EXPECT_EQ(resource::FindIcon(kFirst, MAKEINTRESOURCE(200)), nullptr);
}

// The size counts the terminating NUL, so size 4 leaves three bytes: "Z" and the two bytes of the
// next letter. Size 3 leaves two, which would split that letter, so only "Z" is copied and the
// result is 1. An identifier of 0x10005 must not be shortened to 5.
TEST(LoadString, CopiesWholeOrCutsBeforeAUtf8Sequence) {
  struct Case {
    HINSTANCE instance;
    UINT id;
    int size;
    const char* text;
  };
  const Case cases[] = {
      {kFirst, IDS_TRACK, 80, "Track %02d"},
      {kFirst, 2, 80, "Tab\there, new\nline, back\\slash, \"quote\""},
      {kFirst, 65535, 80, "last"},
      {kSecond, 1, 80, "second"},
      {kFirst, IDS_TRACK, 11, "Track %02d"},  // exactly fits
      {kFirst, IDS_TRACK, 10, "Track %02"},   // size - 1 bytes
      {kFirst, IDS_TRACK, 1, ""},
      {kFirst, 3, 8, "Z\xC3\xBCrich"},
      {kFirst, 3, 4, "Z\xC3\xBC"},
      {kFirst, 3, 3, "Z"},  // two bytes would split the sequence
      {kFirst, 3, 2, "Z"},
      {kFirst, 4, 80, ""},        // an empty string
      {kFirst, 99, 80, ""},       // absent
      {kFirst, 0x10005, 80, ""},  // beyond 16 bits
      {7, 1, 80, ""},             // no module
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.instance) + "/" + std::to_string(c.id) + " size " +
                 std::to_string(c.size));
    char buffer[80];
    // With no NUL in the buffer beforehand, a missing terminator shows up, as does an absent
    // string that fails to write an empty one.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(c.instance, c.id, buffer, c.size), static_cast<int>(std::strlen(c.text)));
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(LoadString, LeavesTheBufferAloneWithoutRoom) {
  // Without room for even the NUL nothing may be written, so this text must survive both calls.
  char buffer[4] = {'x', 'x', 'x', '\0'};
  EXPECT_EQ(LoadString(kFirst, IDS_TRACK, buffer, 0), 0);
  EXPECT_EQ(LoadString(kFirst, IDS_TRACK, buffer, -1), 0);
  EXPECT_STREQ(buffer, "xxx");
  EXPECT_EQ(LoadString(kFirst, IDS_TRACK, nullptr, 10), 0);
}

}  // namespace
