// LoadMenu: building a menu from a compiled menu resource.
#include "menu/menu_table.h"
#include "resource/registry.h"

namespace menu {
namespace {

// Appends the resource items to a new menu; 0 (and nothing left behind) when the table is full.
HMENU Build(std::span<const resource::MenuItem> items, bool popup) {
  HMENU handle = popup ? ::CreatePopupMenu() : ::CreateMenu();
  if (handle == 0) return 0;
  for (const resource::MenuItem& item : items) {
    UINT flags = item.flags;
    UINT id = item.id;
    if ((flags & resource::kMenuPopup) != 0) {
      HMENU sub = Build(item.items, true);
      if (sub == 0) {
        ::DestroyMenu(handle);
        return 0;
      }
      id = sub;
    }
    ::AppendMenu(handle, flags, id, item.text);
  }
  return handle;
}

}  // namespace
}  // namespace menu

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  const resource::Menu* m = resource::FindMenu(instance, name);
  return m != nullptr ? menu::Build(m->items, false) : 0;
}
