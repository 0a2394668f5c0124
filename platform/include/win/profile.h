// Private profile (INI) files in the Windows directory.
#pragma once

#include "win/windef.h"

// Copies the value of key in section of file into buffer (at most size - 1 bytes, trailing blanks
// dropped) and returns the number of bytes copied; copies def and returns its length when the
// key, the section or the file is absent. A null key copies the section's key names, each ended
// by a NUL, the list ended by a second NUL.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                            LPCSTR file);
// The value read as a decimal integer; def when absent or not a number.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
// Creates file, section and key as needed and replaces the value in place; a null value deletes
// the key, a null key the whole section. Returns 0 on failure.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
