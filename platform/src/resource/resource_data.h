// The compiled resources of a module in plain in-memory form: dialog templates, menus, the
// string table and the bytes of bitmap and icon files. The resource compiler writes these
// structures as constant data; the dialog manager, the menus and the loaders read them.
//
// Every pointer and span refers to static data that lives as long as the process. Texts are
// UTF-8 and never null unless a field says so.
#pragma once

#include <cstdint>
#include <span>

#include "win/windef.h"

namespace resource {

// The name of a resource: a number, or a text compared without regard to ASCII case.
struct Name {
  WORD id = 0;                 // the number when text is null
  const char* text = nullptr;  // the name as the script spells it; null for a numbered resource
};

// One control of a dialog template.
struct DialogItem {
  // The window class. The predefined classes are spelled in lower case: "button", "edit",
  // "static", "listbox", "scrollbar", "combobox"; any other class as the script writes it.
  const char* className;
  // The window text; "" when none. For an icon control (class "static" with SS_ICON) the
  // icon's resource name, "#n" for a numbered icon, to be passed to LoadIcon.
  const char* text;
  WORD id;      // control identifier, 16 bits: -1 in the script is 0xFFFF
  DWORD style;  // the complete window style: class style bits in the low word, WS_ bits above
  // Position of the top-left corner in the dialog's client area and size, in dialog units.
  std::int16_t x, y, cx, cy;
};

// A dialog template (DIALOG statement).
struct Dialog {
  Name name;
  // The dialog window's style. Without a STYLE line: WS_POPUP | WS_BORDER | WS_SYSMENU.
  // A CAPTION adds WS_CAPTION, a FONT adds DS_SETFONT.
  DWORD style;
  // Position (relative to the owner's client area, or the screen without one) and size of the
  // dialog's client area, in dialog units.
  std::int16_t x, y, cx, cy;
  const char* caption;                // "" when none
  const char* menu;                   // menu resource name ("#n" when numbered); null when none
  const char* className;              // window class; null for the dialog manager's own class
  WORD pointSize;                     // font size in points; 0 when there is no FONT line
  const char* faceName;               // font face; "" when there is no FONT line
  std::span<const DialogItem> items;  // the controls in template order (the tab order)
};

// Menu item flags, the platform's MF_ values.
constexpr WORD kMenuGrayed = 0x0001;
constexpr WORD kMenuDisabled = 0x0002;  // INACTIVE in the script
constexpr WORD kMenuChecked = 0x0008;
constexpr WORD kMenuPopup = 0x0010;
constexpr WORD kMenuBarBreak = 0x0020;
constexpr WORD kMenuBreak = 0x0040;
constexpr WORD kMenuSeparator = 0x0800;
constexpr WORD kMenuHelp = 0x4000;

// One item of a menu or pop-up.
struct MenuItem {
  const char* text;  // the item text with its & prefixes and \t; "" for a separator
  WORD id;           // the command identifier; 0 for separators and pop-ups
  // kMenu... bits: kMenuPopup on a pop-up, kMenuSeparator on a separator, and the options the
  // script gives (kMenuChecked, kMenuGrayed, kMenuDisabled, kMenuBarBreak, kMenuBreak, kMenuHelp).
  WORD flags;
  std::span<const MenuItem> items;  // a pop-up's items, in order; empty for other items
};

// A menu (MENU statement): the items of the menu bar, in order.
struct Menu {
  Name name;
  std::span<const MenuItem> items;
};

// One string of the string table.
struct StringEntry {
  WORD id;
  const char* text;
};

// A bitmap or icon resource: the bytes of its file, checked by the compiler (a BMP file with a
// BITMAPINFOHEADER, or an ICO file holding a 32 x 32 image).
struct FileResource {
  Name name;
  std::span<const unsigned char> bytes;
};

// All resources of one module (one compiled script).
struct Module {
  std::span<const Dialog> dialogs;
  std::span<const Menu> menus;
  std::span<const StringEntry> strings;  // ascending by id, no id twice
  std::span<const FileResource> bitmaps;
  std::span<const FileResource> icons;
};

}  // namespace resource
