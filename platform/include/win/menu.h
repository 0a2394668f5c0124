// Menus: menu bars, pop-up menus, the window's system menu and tracking a pop-up menu.
//
// Menus drawn in a window's frame (its menu bar and its system menu) work once the menu
// library is linked into the program: it registers itself with the window manager when the
// program starts.
#pragma once

#include "win/windef.h"

// clang-format off
// Item flags. A position argument is a command identifier (MF_BYCOMMAND, searched in the menu
// and all its pop-ups) or a zero-based position (MF_BYPOSITION).
#define MF_INSERT        0x0000
#define MF_CHANGE        0x0080
#define MF_APPEND        0x0100
#define MF_DELETE        0x0200
#define MF_REMOVE        0x1000
#define MF_BYCOMMAND     0x0000
#define MF_BYPOSITION    0x0400
#define MF_SEPARATOR     0x0800
#define MF_ENABLED       0x0000
#define MF_GRAYED        0x0001
#define MF_DISABLED      0x0002
#define MF_UNCHECKED     0x0000
#define MF_CHECKED       0x0008
#define MF_STRING        0x0000
#define MF_POPUP         0x0010
#define MF_MENUBARBREAK  0x0020
#define MF_MENUBREAK     0x0040
#define MF_UNHILITE      0x0000
#define MF_HILITE        0x0080
#define MF_SYSMENU       0x2000
#define MF_HELP          0x4000
#define MF_MOUSESELECT   0x8000

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON   0x0000
#define TPM_RIGHTBUTTON  0x0002
#define TPM_LEFTALIGN    0x0000
#define TPM_CENTERALIGN  0x0004
#define TPM_RIGHTALIGN   0x0008
// clang-format on

// Creating and destroying menus. DestroyMenu destroys the menu's pop-ups with it.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);

// Item text may hold '&' before the mnemonic letter ("&&" is a literal ampersand) and a '\t'
// before the accelerator text, which pop-ups show right-aligned. For MF_POPUP the identifier
// is the pop-up's menu handle. InsertMenu inserts before the item named by position; with
// MF_BYPOSITION a position past the end (or -1) appends.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idNewItem, LPCSTR newItem);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idNewItem, LPCSTR newItem);
// DeleteMenu destroys a pop-up item's menu; RemoveMenu keeps it for the caller.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);

// Return the previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED, MF_GRAYED or
// MF_DISABLED), or -1 when the item does not exist.
BOOL CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable);

// The item's MF_ flags; for a pop-up the high byte holds its number of items. (UINT)-1 when
// the item does not exist.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
// -1 for an invalid menu.
int GetMenuItemCount(HMENU menu);
// The command identifier of the item at position: (UINT)-1 for a pop-up or no such item, 0 for a
// separator.
UINT GetMenuItemID(HMENU menu, int position);
// The pop-up at position; 0 when that item is no pop-up.
HMENU GetSubMenu(HMENU menu, int position);
// Copies the item's text (with its '&' and '\t') into buffer, at most maxCount - 1 bytes and a
// terminator; returns the bytes copied, 0 when the item does not exist.
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int maxCount, UINT flags);

// A new menu built from the instance's menu resource name; 0 when there is none.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

// The window's own copy of the system menu, made on first use. With revert TRUE the copy is
// destroyed and 0 returned; the next call with FALSE makes a fresh one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

// Shows a pop-up menu at the screen point x, y and tracks it until an item is chosen or the menu
// is dismissed. A click inside rect (screen coordinates; may be null) does not dismiss it. The
// chosen item is posted to owner as WM_COMMAND once the menu has closed. FALSE for an invalid
// menu or owner, or while another menu is being tracked.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
