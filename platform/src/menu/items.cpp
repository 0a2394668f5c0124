// Building menus and reading and changing their items.
#include "base/utf8.h"
#include "menu/menu_table.h"

namespace menu {
namespace {

// The flags an item keeps; the rest (by-position, insert/append verbs) only steer the call.
constexpr UINT kKept = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK |
                       MF_MENUBREAK | MF_SEPARATOR | MF_HELP;

// Builds the item the arguments describe; false when a pop-up handle is not a menu or is the
// menu itself.
bool MakeItem(HMENU into, UINT flags, UINT id, LPCSTR text, Item& out) {
  out.flags = flags & kKept;
  // Separators are settled first: with MF_POPUP, id and text cleared, whatever the caller passed
  // along is never checked or kept as a pop-up handle.
  if (out.IsSeparator()) {
    out.flags &= ~static_cast<UINT>(MF_POPUP);
    out.id = 0;
    out.text.clear();
    return true;
  }
  if (out.IsPopup()) {
    HMENU sub = static_cast<HMENU>(id);
    // The range is tested on id itself, since a cast that shortened it could turn a wrong number
    // into the handle of some other menu.
    if (id > 0xFFFF || Find(sub) == nullptr || sub == into) return false;
  }
  out.id = id;
  out.text = text != nullptr ? text : "";
  return true;
}

// Frees the pop-up an item holds, if it has one; unless names a pop-up that must survive because
// another item now holds it.
void FreePopupOf(const Item& item, HMENU unless = 0) {
  if (item.IsPopup() && item.Popup() != unless) Free(item.Popup());
}

BOOL Remove(HMENU handle, UINT position, UINT flags, bool destroyPopup) {
  Place p = Locate(handle, position, flags);
  if (p.menu == nullptr) return FALSE;
  // A copy is needed because erase destroys the element, and the pop-up's handle is still wanted
  // after it. Erasing before freeing means the menu never lists a pop-up that is already gone.
  Item gone = p.menu->items[p.index];
  p.menu->items.erase(p.menu->items.begin() + static_cast<std::ptrdiff_t>(p.index));
  if (destroyPopup) FreePopupOf(gone);
  return TRUE;
}

}  // namespace
}  // namespace menu

using menu::Find;
using menu::Item;
using menu::Locate;
using menu::Place;

HMENU CreateMenu() {
  menu::Menu* m = menu::Allocate(false);
  return m != nullptr ? m->handle : 0;
}

HMENU CreatePopupMenu() {
  menu::Menu* m = menu::Allocate(true);
  return m != nullptr ? m->handle : 0;
}

BOOL DestroyMenu(HMENU handle) {
  if (Find(handle) == nullptr) return FALSE;
  menu::Free(handle);
  return TRUE;
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT idNewItem, LPCSTR newItem) {
  menu::Menu* m = Find(handle);
  Item item;
  // The item is built completely before the menu is touched, so a bad pop-up handle leaves the
  // menu as it was.
  if (m == nullptr || !menu::MakeItem(handle, flags, idNewItem, newItem, item)) return FALSE;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem) {
  Item item;
  if (Find(handle) == nullptr || !menu::MakeItem(handle, flags, idNewItem, newItem, item)) {
    return FALSE;
  }
  menu::Menu* into = Find(handle);
  std::size_t at = into->items.size();
  if ((flags & MF_BYPOSITION) != 0) {
    // A position past the end appends: with 3 items, position 9 inserts at 3, and so does
    // (UINT)-1. By command the rule differs, and an item that is not found makes the call fail.
    if (position < at) at = position;
  } else {
    Place p = Locate(handle, position, flags);
    if (p.menu == nullptr) return FALSE;
    // The insertion goes into the menu that Locate names, which the index belongs to, and not
    // simply into handle.
    into = p.menu;
    at = p.index;
  }
  into->items.insert(into->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  return TRUE;
}

BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem) {
  Place p = Locate(handle, position, flags);
  Item item;
  if (p.menu == nullptr || !menu::MakeItem(p.menu->handle, flags, idNewItem, newItem, item)) {
    return FALSE;
  }
  // The new item has already been accepted here, so a failed call leaves the old item and its
  // pop-up in place.
  Item old = std::move(p.menu->items[p.index]);
  p.menu->items[p.index] = std::move(item);
  // The pop-up an item held goes with it, unless the new item holds the same one.
  menu::FreePopupOf(old, p.menu->items[p.index].Popup());
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
  return menu::Remove(handle, position, flags, true);
}

// Takes the item out but keeps its pop-up alive, so the caller can attach that menu elsewhere or
// has to destroy it itself.
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
  return menu::Remove(handle, position, flags, false);
}

// The check argument does two jobs: it tells Locate how to read idCheckItem, and its MF_CHECKED
// bit is the new state. The result is the old bit, 0 or MF_CHECKED, or -1 when there is no such
// item.
BOOL CheckMenuItem(HMENU handle, UINT idCheckItem, UINT check) {
  Place p = Locate(handle, idCheckItem, check);
  if (p.menu == nullptr) return -1;
  Item& item = p.menu->items[p.index];
  BOOL previous = static_cast<BOOL>(item.flags & MF_CHECKED);
  item.flags = (item.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU handle, UINT idEnableItem, UINT enable) {
  constexpr UINT kState = MF_GRAYED | MF_DISABLED;
  Place p = Locate(handle, idEnableItem, enable);
  if (p.menu == nullptr) return -1;
  Item& item = p.menu->items[p.index];
  BOOL previous = static_cast<BOOL>(item.flags & kState);
  // Both state bits are replaced together, so passing neither enables an item whichever of the two
  // it had.
  item.flags = (item.flags & ~kState) | (enable & kState);
  return previous;
}

UINT GetMenuState(HMENU handle, UINT id, UINT flags) {
  Place p = Locate(handle, id, flags);
  if (p.menu == nullptr) return static_cast<UINT>(-1);
  const Item& item = p.menu->items[p.index];
  if (const menu::Menu* sub = item.IsPopup() ? Find(item.Popup()) : nullptr) {
    // A pop-up reports its item count in the high byte and its flags in the low one: 5 items with
    // flags 0x10 give 0x0510. The count is cut to 8 bits, so 256 items read as 0.
    return static_cast<UINT>(sub->items.size() & 0xFF) << 8 | (item.flags & 0xFF);
  }
  return item.flags;
}

int GetMenuItemCount(HMENU handle) {
  const menu::Menu* m = Find(handle);
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  // Negative positions are refused before the cast, which would turn them into large unsigned
  // ones.
  if (position < 0) return static_cast<UINT>(-1);
  Place p = Locate(handle, static_cast<UINT>(position), MF_BYPOSITION);
  if (p.menu == nullptr) return static_cast<UINT>(-1);
  const Item& item = p.menu->items[p.index];
  return item.IsPopup() ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
  if (position < 0) return 0;
  Place p = Locate(handle, static_cast<UINT>(position), MF_BYPOSITION);
  if (p.menu == nullptr) return 0;
  HMENU sub = p.menu->items[p.index].Popup();
  // The handle is looked up again so that a pop-up destroyed on its own is reported as 0 and not
  // as a stale handle.
  return Find(sub) != nullptr ? sub : 0;
}

int GetMenuString(HMENU handle, UINT id, LPSTR buffer, int maxCount, UINT flags) {
  Place p = Locate(handle, id, flags);
  if (p.menu == nullptr) {
    // On failure the buffer still becomes an empty string, provided it has room for the
    // terminator.
    if (buffer != nullptr && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  return utf8::CopyOut(p.menu->items[p.index].text, buffer, maxCount);
}
