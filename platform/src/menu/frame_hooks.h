// How the menus take part in the window manager's frame: the menu bar's height and painting,
// menu mode (SC_MOUSEMENU, SC_KEYMENU), class menus and freeing a dying window's menu.
#pragma once

namespace menu {

// Installs the hooks in user::Extensions(). The menu table calls it while the program's static
// objects are initialised.
void RegisterFrameHooks();

}  // namespace menu
