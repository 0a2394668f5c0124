/*
 * Translates key names into key codes and plays pointer and key actions on the headless host.
 * ParseKey strips the modifiers, lets KeyCode look up the rest and works out the typed text;
 * QueueKey then sends the resulting KeySpec as a sequence of key events.
 */
#include "input.h"

#include <strings.h>

#include <array>
#include <utility>

#include "win/window.h"

namespace scenario {
namespace {

struct NamedKey {
  const char* name;
  unsigned vk;
};

// clang-format off
constexpr NamedKey kKeys[] = {
    {"Tab", VK_TAB},       {"Enter", VK_RETURN},  {"Escape", VK_ESCAPE},   {"Space", VK_SPACE},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Up", VK_UP},           {"Down", VK_DOWN},
    {"Home", VK_HOME},     {"End", VK_END},       {"Backspace", VK_BACK},  {"Delete", VK_DELETE},
    {"Insert", VK_INSERT}, {"PageUp", VK_PRIOR},  {"PageDown", VK_NEXT},
};

constexpr std::pair<const char*, unsigned> kModifiers[] = {
    {"Alt+", host::kAlt}, {"Shift+", host::kShift}, {"Ctrl+", host::kCtrl},
};

// Modifier keys in the order they go down.
constexpr std::array<std::pair<unsigned, unsigned>, 3> kModifierKeys{{
    {host::kCtrl, VK_CONTROL}, {host::kShift, VK_SHIFT}, {host::kAlt, VK_MENU},
}};
// clang-format on

std::optional<unsigned> KeyCode(std::string_view name) {
  // The virtual-key code of a letter or digit is its upper-case ASCII code, so "a" and "A" both
  // give 65.
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<unsigned>(c);
    return std::nullopt;
  }
  // ParseKey never passes an empty name, so name[0] exists. "F12" counts up to 1, then 12, and
  // gives VK_F1 + 11; "F0" and "F13" give nothing.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    unsigned n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n >= 1 && n <= 12) return VK_F1 + n - 1;
    return std::nullopt;
  }
  for (const NamedKey& k : kKeys) {
    // A string_view need not end in NUL, so equal lengths are required before comparing that many
    // characters.
    if (name.size() == std::string_view(k.name).size() &&
        strncasecmp(name.data(), k.name, name.size()) == 0) {
      return k.vk;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeySpec> ParseKey(std::string_view name) {
  KeySpec key;
  // Repeats until a pass finds no prefix, so modifiers may come in any order: "Ctrl+Alt+F4" loses
  // "Ctrl+" in the first pass and "Alt+" in the second.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : kModifiers) {
      std::string_view p(prefix);
      if (name.size() > p.size() && strncasecmp(name.data(), prefix, p.size()) == 0) {
        key.mods |= bit;
        name.remove_prefix(p.size());
        found = true;
      }
    }
  }
  if (name.empty()) return std::nullopt;
  auto vk = KeyCode(name);
  if (!vk) return std::nullopt;
  key.vk = *vk;
  bool letter = *vk >= 'A' && *vk <= 'Z';
  bool digit = *vk >= '0' && *vk <= '9';
  // "a" types "a" and "Shift+a" types "A". A digit with Shift types nothing.
  if ((key.mods & (host::kCtrl | host::kAlt)) == 0 && (letter || (digit && key.mods == 0))) {
    char c = static_cast<char>(*vk);
    if (letter && (key.mods & host::kShift) == 0) c = static_cast<char>(c - 'A' + 'a');
    key.text = std::string(1, c);
  }
  return key;
}

void QueuePointer(host::HeadlessHost& host, Pointer what, int x, int y) {
  host.MouseMove(x, y);
  if (what == Pointer::Press) host.MouseDown(x, y);
  if (what == Pointer::Release) host.MouseUp(x, y);
}

void QueueClick(host::HeadlessHost& host, int x, int y, int clicks) {
  host.MouseMove(x, y);
  for (int i = 0; i < clicks; ++i) {
    host.MouseDown(x, y);
    host.MouseUp(x, y);
  }
}

// held follows the modifiers down at each moment. For Ctrl+Shift+A, Ctrl goes down with Ctrl held
// and Shift with both; afterwards Shift comes up with Ctrl still held, and Ctrl with none.
void QueueKey(host::HeadlessHost& host, const KeySpec& key) {
  unsigned held = 0;
  for (const auto& [bit, vk] : kModifierKeys) {
    if ((key.mods & bit) == 0) continue;
    held |= bit;
    host.KeyDown(vk, held);
  }
  host.KeyDown(key.vk, key.mods, key.text);
  host.KeyUp(key.vk, key.mods);
  for (auto it = kModifierKeys.rbegin(); it != kModifierKeys.rend(); ++it) {
    if ((key.mods & it->first) == 0) continue;
    held &= ~it->first;
    host.KeyUp(it->second, held);
  }
}

}  // namespace scenario
