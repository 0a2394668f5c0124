// The modules of compiled resources, one per instance handle, and lookups by name.
#pragma once

#include "resource/resource_data.h"
#include "win/windef.h"

namespace resource {

// Makes module the resources of instance. A compiled script calls this while the program's
// static objects are initialised, so the module (static data) is there before WinMain runs.
// Fails and changes nothing when instance is 0 or already has a module.
bool RegisterModule(HINSTANCE instance, const Module& module);

// Lookups by name. A name is MAKEINTRESOURCE(n), a text "#n" for the number n, or a text that
// matches the resource's name without regard to ASCII case. Null when the instance has no
// module or the module no such resource.
const Dialog* FindDialog(HINSTANCE instance, LPCSTR name);
const Menu* FindMenu(HINSTANCE instance, LPCSTR name);
const FileResource* FindBitmap(HINSTANCE instance, LPCSTR name);
const FileResource* FindIcon(HINSTANCE instance, LPCSTR name);

// The text of string id of the instance's string table; null when absent.
const char* FindString(HINSTANCE instance, UINT id);

}  // namespace resource
