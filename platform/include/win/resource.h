// Resources: strings, bitmaps and icons of a module, and drawing icons. Dialog templates and
// menus are used through the dialog and menu functions.
#pragma once

#include "win/windef.h"

// clang-format off
#define IDI_HAND        MAKEINTRESOURCE(32513)
#define IDI_QUESTION    MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK    MAKEINTRESOURCE(32516)
// clang-format on

// Copies string id of the instance's string table into buffer: at most size - 1 bytes, cut
// before a UTF-8 sequence that would not fit, then a terminator. Returns the number of bytes
// copied; 0, with an empty buffer, when the string does not exist.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// Makes a new bitmap (32 bits per pixel) from the instance's bitmap resource name; 0 when there
// is none. The caller deletes it with DeleteObject.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

// The instance's icon resource name, or with a null instance a system icon (IDI_APPLICATION,
// IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK); 0 when there is none. Icons are
// 32 x 32 pixels. Loading the same icon again gives the same handle; icons stay loaded for the
// life of the process.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// Draws icon with its top-left corner at (x, y): the icon's pixels where its mask is opaque, the
// screen elsewhere. FALSE for an invalid icon or device context.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
