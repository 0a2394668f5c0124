// Script input as host events: pointer clicks and drags at screen points, keys with modifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/headless/headless_host.h"

namespace scenario {

struct KeySpec {
  unsigned vk = 0;
  unsigned mods = 0;  // host::kShift | kCtrl | kAlt
  std::string text;   // what the key types (letters and digits without Ctrl or Alt), else ""
};

// `F1`, `Tab`, `Enter`, `Escape`, `Space`, `Left` ... `End`, `Backspace`, `Delete`, `Insert`,
// `PageUp`, `PageDown`, a letter or a digit, after any of `Alt+`, `Shift+`, `Ctrl+`; names
// compare without regard to case. Nothing for an unknown name.
std::optional<KeySpec> ParseKey(std::string_view name);

enum class Pointer { Press, Move, Release };

// The pointer moves to x, y first, as a real one does, then the button acts.
void QueuePointer(host::HeadlessHost& host, Pointer what, int x, int y);
void QueueClick(host::HeadlessHost& host, int x, int y, int clicks);
// The modifiers go down first and come up last, as on a keyboard.
void QueueKey(host::HeadlessHost& host, const KeySpec& key);

}  // namespace scenario
