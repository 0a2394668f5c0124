// The help program: opening a help file at a topic, its contents, or its keyword search.
#pragma once

#include "win/windef.h"

// clang-format off
#define HELP_CONTEXT    0x0001  // data: a context number
#define HELP_QUIT       0x0002  // closes the help window when this owner uses it
#define HELP_INDEX      0x0003  // the contents page
#define HELP_CONTENTS   0x0003
#define HELP_HELPONHELP 0x0004  // the help on using help, "winhelp.hlp"
#define HELP_KEY        0x0101  // data: the address of a keyword
#define HELP_PARTIALKEY 0x0105  // data: the address of a keyword prefix, "" for none
// clang-format on

// Opens the help window (one for the process) at what `command` asks for. `file` is a help file
// name such as "spindex.hlp", found in the installed data. `data` is wide enough for an address,
// as a message's second parameter is. FALSE when the file is missing or not a help file (the help
// window then says so), for an unknown command, or without a file name; HELP_QUIT always
// succeeds.
BOOL WinHelp(HWND owner, LPCSTR file, UINT command, LPARAM data);
