// The menu handle table. Handles count up from kFirstHandle and are reused only after the
// counter has wrapped, so a stale handle keeps failing for a long while.
#include "menu/menu_table.h"

#include <map>
#include <memory>

#include "menu/frame_hooks.h"

namespace menu {
namespace {

constexpr HMENU kFirstHandle = 0x100;

struct Table {
  std::map<HMENU, std::unique_ptr<Menu>> menus;
  HMENU next = kFirstHandle;
};

Table& T() {
  static Table t;
  return t;
}

Place Search(Menu* m, UINT command, int depth) {
  if (m == nullptr || depth > 32) return {};
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const Item& it = m->items[i];
    if (!it.IsPopup() && !it.IsSeparator() && it.id == command) return Place{m, i};
  }
  for (const Item& it : m->items) {
    if (!it.IsPopup()) continue;
    Place p = Search(Find(it.Popup()), command, depth + 1);
    if (p.menu != nullptr) return p;
  }
  return {};
}

// The window manager learns about menus when the program starts, as soon as any menu
// function is linked in (every one of them goes through this table).
[[maybe_unused]] const bool kHooksRegistered = (RegisterFrameHooks(), true);

}  // namespace

Menu* Find(HMENU handle) {
  auto& menus = T().menus;
  auto it = menus.find(handle);
  return it != menus.end() ? it->second.get() : nullptr;
}

Menu* Allocate(bool popup) {
  Table& t = T();
  if (t.menus.size() >= 0xFFFF - kFirstHandle) return nullptr;
  while (t.menus.count(t.next) != 0 || t.next < kFirstHandle) {
    t.next = t.next == 0xFFFF ? kFirstHandle : static_cast<HMENU>(t.next + 1);
  }
  HMENU h = t.next;
  t.next = t.next == 0xFFFF ? kFirstHandle : static_cast<HMENU>(t.next + 1);
  auto m = std::make_unique<Menu>();
  m->handle = h;
  m->popup = popup;
  Menu* raw = m.get();
  t.menus.emplace(h, std::move(m));
  return raw;
}

void Free(HMENU handle) {
  auto& menus = T().menus;
  auto it = menus.find(handle);
  if (it == menus.end()) return;
  std::unique_ptr<Menu> gone = std::move(it->second);
  menus.erase(it);
  for (const Item& item : gone->items) {
    if (item.IsPopup()) Free(item.Popup());
  }
}

Place Locate(HMENU handle, UINT position, UINT flags) {
  Menu* m = Find(handle);
  if (m == nullptr) return {};
  if ((flags & MF_BYPOSITION) != 0) {
    if (position >= m->items.size()) return {};
    return Place{m, position};
  }
  return Search(m, position, 0);
}

std::vector<HMENU> AllHandles() {
  std::vector<HMENU> out;
  for (const auto& [h, m] : T().menus) out.push_back(h);
  return out;
}

}  // namespace menu
