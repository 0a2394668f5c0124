#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "input.h"
#include "win/window.h"

namespace scenario {
namespace {

TEST(ScriptKeys, NamesAndModifiers) {
  struct Case {
    const char* name;
    unsigned vk;
    unsigned mods;
    const char* text;
  };
  const Case cases[] = {
      {"F1", VK_F1, 0, ""},
      {"f12", VK_F12, 0, ""},
      {"Tab", VK_TAB, 0, ""},
      {"enter", VK_RETURN, 0, ""},
      {"Shift+Tab", VK_TAB, host::kShift, ""},
      {"Alt+F4", VK_F4, host::kAlt, ""},
      {"ctrl+shift+Left", VK_LEFT, host::kCtrl | host::kShift, ""},
      {"a", 'A', 0, "a"},
      {"A", 'A', 0, "a"},
      {"Shift+A", 'A', host::kShift, "A"},
      {"Ctrl+A", 'A', host::kCtrl, ""},
      {"Alt+P", 'P', host::kAlt, ""},
      {"7", '7', 0, "7"},
      {"Shift+7", '7', host::kShift, ""},
      {"Space", VK_SPACE, 0, ""},
  };
  for (const Case& c : cases) {
    auto key = ParseKey(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->vk, c.vk) << c.name;
    EXPECT_EQ(key->mods, c.mods) << c.name;
    EXPECT_EQ(key->text, c.text) << c.name;
  }
  for (const char* bad : {"", "F0", "F13", "Alt+", "Hyper+A", "ab", "!", "Tabs"}) {
    EXPECT_FALSE(ParseKey(bad)) << bad;
  }
}

// A real keyboard: the modifier goes down first and up last, so Alt+F4 is no Alt press alone.
TEST(ScriptKeys, ModifiersWrapTheKey) {
  host::HeadlessHost host;
  QueueKey(host, *ParseKey("Ctrl+Alt+X"));
  struct Expected {
    host::EventKind kind;
    unsigned vk;
    unsigned mods;
  };
  const Expected expected[] = {
      {host::EventKind::KeyDown, VK_CONTROL, host::kCtrl},
      {host::EventKind::KeyDown, VK_MENU, host::kCtrl | host::kAlt},
      {host::EventKind::KeyDown, 'X', host::kCtrl | host::kAlt},
      {host::EventKind::KeyUp, 'X', host::kCtrl | host::kAlt},
      {host::EventKind::KeyUp, VK_MENU, host::kCtrl},
      {host::EventKind::KeyUp, VK_CONTROL, 0},
  };
  for (const Expected& e : expected) {
    host::Event got;
    ASSERT_TRUE(host.NextEvent(got));
    EXPECT_EQ(got.kind, e.kind);
    EXPECT_EQ(got.vk, e.vk);
    EXPECT_EQ(got.mods, e.mods);
  }
  host::Event extra;
  EXPECT_FALSE(host.NextEvent(extra));
}

// What a letter types travels with its key press, so a key that moves the focus (a menu's
// mnemonic opening a dialog) types where the key went.
TEST(ScriptKeys, LettersTypeWithTheirKeyPress) {
  host::HeadlessHost host;
  QueueKey(host, *ParseKey("Shift+Q"));
  std::vector<std::pair<host::EventKind, std::string>> events;
  for (host::Event e; host.NextEvent(e);) events.emplace_back(e.kind, e.text);
  const std::vector<std::pair<host::EventKind, std::string>> expected{
      {host::EventKind::KeyDown, ""},
      {host::EventKind::KeyDown, "Q"},
      {host::EventKind::KeyUp, ""},
      {host::EventKind::KeyUp, ""}};
  EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace scenario
