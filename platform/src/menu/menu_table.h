// The menu objects: a table of menus behind small-integer handles, and finding items in them.
#pragma once

#include <string>
#include <vector>

#include "win/menu.h"
#include "win/windef.h"

namespace menu {

struct Item {
  UINT flags = 0;  // MF_ bits kept per item: the kind, check, enable state and breaks
  UINT id = 0;     // the command; for MF_POPUP the pop-up's handle
  std::string text;

  bool IsPopup() const { return (flags & MF_POPUP) != 0; }
  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  bool IsInactive() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
  HMENU Popup() const { return IsPopup() ? static_cast<HMENU>(id) : 0; }
};

struct Menu {
  HMENU handle = 0;
  bool popup = false;  // made by CreatePopupMenu (or as a pop-up of a loaded menu)
  HWND systemOf = 0;   // the window whose system-menu copy this is
  std::vector<Item> items;
};

// The menu behind a handle; null for 0, invalid or destroyed handles.
Menu* Find(HMENU handle);
// A new empty menu with a fresh handle; null when the table is full.
Menu* Allocate(bool popup);
// Destroys a menu and, depth first, the pop-ups its items hold.
void Free(HMENU handle);

// An item found by command or position.
struct Place {
  Menu* menu = nullptr;  // the menu that holds the item (a pop-up, for a command found deep)
  std::size_t index = 0;
};
// MF_BYPOSITION in flags: the item at that position of menu. Otherwise the first item with
// that command in menu or, depth first, its pop-ups.
Place Locate(HMENU menu, UINT position, UINT flags);

// Every menu handle in use, for sweeping system-menu copies of windows that are gone.
std::vector<HMENU> AllHandles();

}  // namespace menu
