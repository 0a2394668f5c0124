// The program's dialog templates, menu and string table as spindex-rc compiled them from
// resources/spindex.rc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource/registry.h"
#include "win/controls.h"
#include "win/resource.h"
#include "win/window.h"

namespace {

constexpr HINSTANCE kProgram = 1;
constexpr WORD kNoId = 0xFFFF;  // -1 in the script
constexpr DWORD kCV = WS_CHILD | WS_VISIBLE;
constexpr DWORD kDialogBox = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

struct Header {
  const char* name;
  DWORD style;
  int x, y, cx, cy;
  const char* caption;
  const char* menu;       // null: none
  const char* className;  // null: the dialog manager's own
  WORD pointSize;
  const char* faceName;
};

struct Control {
  const char* className;
  const char* text;
  WORD id;
  DWORD style;
  int x, y, cx, cy;
};

const resource::Dialog* Template(const char* name) {
  return resource::FindDialog(kProgram, name);
}

void ExpectHeader(const Header& h) {
  SCOPED_TRACE(h.name);
  const resource::Dialog* d = Template(h.name);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->style, h.style);
  EXPECT_EQ(d->x, h.x);
  EXPECT_EQ(d->y, h.y);
  EXPECT_EQ(d->cx, h.cx);
  EXPECT_EQ(d->cy, h.cy);
  EXPECT_STREQ(d->caption, h.caption);
  if (h.menu == nullptr) {
    EXPECT_EQ(d->menu, nullptr);
  } else {
    EXPECT_STREQ(d->menu, h.menu);
  }
  if (h.className == nullptr) {
    EXPECT_EQ(d->className, nullptr);
  } else {
    EXPECT_STREQ(d->className, h.className);
  }
  EXPECT_EQ(d->pointSize, h.pointSize);
  EXPECT_STREQ(d->faceName, h.faceName);
}

// The template's controls, compared in template order (which is also the tab order).
void ExpectControls(const char* name, const std::vector<Control>& expected) {
  SCOPED_TRACE(name);
  const resource::Dialog* d = Template(name);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const resource::DialogItem& item = d->items[i];
    const Control& c = expected[i];
    SCOPED_TRACE("control " + std::to_string(i) + " \"" + c.text + "\" id " + std::to_string(c.id));
    EXPECT_STREQ(item.className, c.className);
    EXPECT_STREQ(item.text, c.text);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.style, c.style);
    EXPECT_EQ(item.x, c.x);
    EXPECT_EQ(item.y, c.y);
    EXPECT_EQ(item.cx, c.cx);
    EXPECT_EQ(item.cy, c.cy);
  }
}

TEST(ProgramTemplates, Headers) {
  // clang-format off
  const Header headers[] = {
      {"SPINDEX", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
       30, 39, 222, 115, "Brisolo CD-Player", "KOVAMENU", "SPINDEX", 8, "Helv"},
      {"PROGRAM", kDialogBox | WS_VISIBLE, 0, 0, 263, 162, "Program CD", nullptr, nullptr,
       8, "MS Sans Serif"},
      {"SETITLEBOX", kDialogBox | WS_VISIBLE, 0, 0, 203, 74, "Set Track Title", nullptr, nullptr,
       8, "MS Sans Serif"},
      {"ABOUTBOX", kDialogBox, 4, 20, 203, 100, "About Brisolo CD-Player", nullptr, nullptr,
       8, "Helv"},
      {"TIPSBOX", kDialogBox, 12, 20, 258, 170, "Quick Tips", nullptr, nullptr, 8, "Helv"},
  };
  // clang-format on
  for (const Header& h : headers) ExpectHeader(h);
}

TEST(ProgramTemplates, StandardWindowControls) {
  constexpr DWORD kButton = kCV | WS_TABSTOP | BS_OWNERDRAW;
  // clang-format off
  ExpectControls("SPINDEX", {
      {"button",      "Play",  200, kButton,  25, 84, 36, 15},
      {"button",      "Pause", 203, kButton,  70, 84, 36, 15},
      {"button",      "Stop",  204, kButton, 115, 84, 36, 15},
      {"button",      "Eject", 205, kButton, 160, 84, 36, 15},
      {"button",      ">>|",   202, kButton, 171, 14, 36, 15},
      {"button",      "|<<",   201, kButton, 171, 32, 36, 15},
      {"scrollbar",   "",      104, kCV | WS_TABSTOP | SBS_HORZ, 163, 56, 52, 10},
      {"KOVAGrayBox", "",      999, kCV | WS_DISABLED | 7, 6, 8, 148, 58},
      {"KOVADigital", "0",     107, kCV,  14, 28, 9, 15},
      {"KOVADigital", "1",     108, kCV,  25, 28, 9, 15},
      {"KOVADigital", "0",     109, kCV,  45, 28, 9, 15},
      {"KOVADigital", "0",     110, kCV,  56, 28, 9, 15},
      {"KOVADigital", "0",     111, kCV,  71, 28, 9, 15},
      {"KOVADigital", "0",     112, kCV,  82, 28, 9, 15},
      {"KOVADigital", "0",     113, kCV, 102, 28, 9, 15},
      {"KOVADigital", "0",     114, kCV, 113, 28, 9, 15},
      {"KOVADigital", "0",     115, kCV, 128, 28, 9, 15},
      {"KOVADigital", "0",     116, kCV, 139, 28, 9, 15},
      {"static",      "Track",        kNoId, kCV,  13, 15, 25, 8},
      {"static",      "Elapsed",      kNoId, kCV,  45, 15, 44, 8},
      {"static",      "Track Length", kNoId, kCV, 102, 15, 49, 8},
      {"KOVADigital", ":",            kNoId, kCV,  67, 28, 4, 15},
      {"KOVADigital", ":",            901,   kCV, 124, 28, 4, 15},
      {"static",      "Total Tracks:", kNoId, kCV | SS_RIGHT, 24, 51, 59, 8},
      {"static",      "",             102,   kCV,  86, 51, 64, 8},
      {"static",      "",             1031,  kCV | SS_CENTER | SS_NOPREFIX, 6, 67, 147, 8},
      {"static",      "",             kNoId, kCV | SS_BLACKFRAME, 163, 8, 52, 44},
      {"static",      "",             kNoId, kCV | SS_BLACKFRAME, 6, 76, 208, 31},
  });
  // clang-format on
}

TEST(ProgramTemplates, ProgramDialogControls) {
  constexpr DWORD kEdit = kCV | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD kList = kCV | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                          LBS_NOINTEGRALHEIGHT | WS_TABSTOP | WS_GROUP;
  constexpr DWORD kPush = kCV | WS_TABSTOP;
  constexpr DWORD kLabel = kCV | WS_GROUP;
  constexpr DWORD kFrame = kCV | SS_BLACKFRAME;
  // clang-format off
  ExpectControls("PROGRAM", {
      {"edit",    "",              1016,  kEdit,  13, 25, 156, 12},
      {"listbox", "",              1014,  kList,  15, 77, 87, 48},
      {"button",  "&Add >>",       1013,  kPush | WS_DISABLED, 115, 89, 32, 14},
      {"listbox", "",              1015,  kList, 159, 77, 87, 48},
      {"button",  "&Set title",    1017,  kPush,  15, 141, 41, 14},
      {"button",  "S&elect all",   1018,  kPush,  61, 141, 41, 14},
      {"button",  "&Remove",       1019,  kPush | WS_DISABLED, 159, 141, 41, 14},
      {"button",  "&Clear all",    1021,  kPush, 205, 141, 41, 14},
      {"button",  "&OK",           1,     kPush | BS_DEFPUSHBUTTON, 200, 5, 41, 14},
      {"button",  "Ca&ncel",       2,     kPush, 200, 23, 41, 14},
      {"button",  "&Help",         1020,  kPush, 200, 41, 41, 14},
      {"static",  "CD title:",     kNoId, kLabel,  15, 13, 28, 8},
      {"static",  "Track titles:", kNoId, kLabel,  15, 65, 40, 8},
      {"static",  "Play list:",    kNoId, kLabel, 159, 65, 29, 8},
      {"static",  "",              kNoId, kFrame,   7, 10, 169, 38},
      {"static",  "",              kNoId, kFrame,   7, 60, 103, 75},
      {"static",  "",              kNoId, kFrame, 151, 60, 104, 75},
  });
  // clang-format on
}

TEST(ProgramTemplates, SetTitleDialogControls) {
  constexpr DWORD kPush = kCV | WS_TABSTOP;
  // clang-format off
  ExpectControls("SETITLEBOX", {
      {"edit",   "",              1019,  kCV | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                                               59, 27, 132, 13},
      {"button", "&Done",         1012,  kPush,                    11, 51, 34, 16},
      {"button", " &Next >>",     1011,  kPush | BS_DEFPUSHBUTTON, 59, 51, 34, 16},
      {"button", " &Prev.<<",     1010,  kPush,                   107, 51, 34, 16},
      {"button", " &Help",        1013,  kPush,                   155, 51, 34, 16},
      {"static", "Track number:", kNoId, kCV | WS_GROUP | SS_LEFTNOWORDWRAP, 11, 7, 48, 8},
      {"static", "Track title:",  kNoId, kCV | WS_GROUP,           11, 29, 37, 8},
      {"static", "",              1035,  kCV | WS_GROUP | SS_CENTER, 63, 7, 20, 8},
      {"static", "",              kNoId, kCV | SS_BLACKFRAME,       5, 21, 193, 26},
  });
  // clang-format on
}

TEST(ProgramTemplates, AboutAndTipsControls) {
  constexpr DWORD kText = kCV | WS_GROUP;
  constexpr DWORD kFrame = kCV | SS_BLACKFRAME;
  constexpr DWORD kDefault = kCV | WS_TABSTOP | BS_DEFPUSHBUTTON;
  // clang-format off
  ExpectControls("ABOUTBOX", {
      {"static", "CD-Player for Windows",            kNoId, kText, 49, 15, 142, 8},
      {"static", "Brisolo Volkari Version 4.00.000", 1036,  kText, 49, 26, 142, 8},
      {"static", "",                                 1037,  kText, 49, 37, 142, 8},
      {"button", "&QuickTips",                       105,   kCV | WS_TABSTOP, 91, 81, 50, 14},
      {"static", "SPINDEX",                          kNoId, kCV | SS_ICON, 17, 20, 18, 20},
      {"button", "&OK",                              1,     kDefault, 147, 81, 50, 14},
      {"static", "",                                 kNoId, kFrame, 0, 66, 202, 1},
  });
  ExpectControls("TIPSBOX", {
      {"static", "o", kNoId, kText, 14, 15, 11, 8},
      {"static", "o", kNoId, kText, 14, 47, 11, 8},
      {"static", "o", kNoId, kText, 14, 72, 11, 8},
      {"static", "o", kNoId, kText, 14, 107, 11, 8},
      {"static", "",  kNoId, kFrame, 8, 10, 241, 131},
      {"button", "&OK", 1,   kDefault, 104, 149, 50, 14},
      {"static", "Move the cursor into the timer window (black background) and press the left "
                 "mouse button to popup a menu list of available tracks for quick play "
                 "selection.",
                      kNoId, kText, 27, 15, 213, 26},
      {"static", "Upon exiting, window coordinates are saved so the next time the program is "
                 "run, you will continue where you left off.",
                      kNoId, kText, 27, 47, 213, 18},
      {"static", "Use \"Standard\" as a command line option to force this utility to always "
                 "come up in \"Standard\" mode:",
                      kNoId, kText, 27, 72, 213, 17},
      {"static", "SPINDEX.EXE Standard", kNoId, kText, 76, 92, 116, 8},
      {"static", "Use \"Mini\" as a command line option to force this utility to always come "
                 "up in \"Mini\" mode:",
                      kNoId, kText, 27, 107, 213, 17},
      {"static", "SPINDEX.EXE Mini", kNoId, kText, 76, 127, 116, 8},
  });
  // clang-format on
}

TEST(ProgramTemplates, AboutIconIsTheProgramIcon) {
  const resource::Dialog* about = Template("ABOUTBOX");
  ASSERT_NE(about, nullptr);
  ASSERT_GT(about->items.size(), 4u);
  EXPECT_NE(LoadIcon(kProgram, about->items[4].text), 0);
}

struct Item {
  const char* text;
  WORD id;
  WORD flags;
};

void ExpectPopup(const resource::MenuItem& popup, const char* text,
                 const std::vector<Item>& items) {
  SCOPED_TRACE(text);
  EXPECT_STREQ(popup.text, text);
  EXPECT_EQ(popup.flags, resource::kMenuPopup);
  ASSERT_EQ(popup.items.size(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_STREQ(popup.items[i].text, items[i].text);
    EXPECT_EQ(popup.items[i].id, items[i].id);
    EXPECT_EQ(popup.items[i].flags, items[i].flags);
    EXPECT_TRUE(popup.items[i].items.empty());
  }
}

TEST(ProgramMenu, TwoPopupsWithTheirItemsAndMarks) {
  const resource::Menu* menu = resource::FindMenu(kProgram, "KOVAMENU");
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 2u);
  constexpr Item kSeparator = {"", 0, resource::kMenuSeparator};
  constexpr WORD kChecked = resource::kMenuChecked;
  ExpectPopup(menu->items[0], "&Options",
              {
                  {"&Program...", 605, 0},
                  {"C&ontinuous Play", 305, kChecked},
                  {"S&huffle", 101, 0},
                  kSeparator,
                  {"&Standard CD-Player", 301, kChecked},
                  {"&Mini CD-Player", 302, 0},
                  kSeparator,
                  {"Co&nfigure...", 102, 0},
                  kSeparator,
                  {"&Exit", 504, 0},
              });
  ExpectPopup(menu->items[1], "&Help",
              {
                  {"&Contents                ", 501, 0},  // the word and 16 blanks
                  {"&Search for Help on...", 502, 0},
                  {"&How to Use Help", 503, 0},
                  kSeparator,
                  {"&About ...", 304, 0},
              });
}

TEST(ProgramStrings, EveryTextByNumber) {
  struct Case {
    UINT id;
    const char* text;
  };
  // clang-format off
  const Case cases[] = {
      {1,  "No CD!"},
      {2,  "Trk #%02d"},
      {3,  "- -:- -"},
      {4,  "Track  "},
      {5,  "&Standard CD-Player"},
      {6,  "&Always on Top"},
      {7,  "An MCI CD-ROM driver is not installed on your system.  Use the Drivers option in "
           "Control Panel to install the MCI device driver."},
      {8,  "Your CD-ROM device is being used by another application.  Wait until it is "
           "finished, and then try again."},
      {10, "The Play List can not contain more than 100 tracks!"},
      {11, "There must be at least one track in the Play List!"},
      {12, "Can not find the MCI CD-ROM driver in your windows\\system\\ directory! Make sure "
           "the file is in your system and use the Drivers option in Control Panel to install "
           "the MCI driver again."},
      {13, "C&ontinuous Play"},
      {14, "S&huffle"},
      {15, "&Program..."},
      {16, "Track %02d"},
      {17, "[T%02d - %s]"},
      {18, "Untitled"},
      {19, "Brisolo CD-Player"},
      {20, "Co&nfigure..."},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    char buffer[300];
    EXPECT_EQ(LoadString(kProgram, c.id, buffer, sizeof buffer),
              static_cast<int>(std::string(c.text).size()));
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(ProgramStrings, NumbersOutsideTheTableAreAbsent) {
  for (UINT id : {0u, 9u, 21u}) {
    SCOPED_TRACE(id);
    char buffer[16] = "x";
    EXPECT_EQ(LoadString(kProgram, id, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
  }
}

}  // namespace
