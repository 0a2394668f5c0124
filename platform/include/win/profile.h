// Private profile (INI) files. A file name without a '/' lives in the Windows directory and
// matches an existing file there without regard to case ("SPINDEX.INI" and "spindex.ini" reach
// one file); a name with a '/' is used as it is. Sections and keys compare without regard to
// ASCII case and without the blanks around them; the first of several equal names wins.
#pragma once

#include "win/windef.h"

// Copies the value of key in section of file into buffer, without its leading and trailing
// blanks and cut to size - 1 bytes (never inside a UTF-8 sequence), and returns the bytes
// copied. A present but empty value gives 0 and the empty text. When the key, the section or the
// file is absent, copies def (null reads as empty; its trailing blanks dropped) and returns its
// length. A null key copies the section's key names, a null section the file's section names:
// each ended by a NUL, the list ended by a second NUL; a list that does not fit is cut to
// size - 2 bytes, ended by two NULs, and size - 2 is returned. Unreadable lines are skipped.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, int size,
                            LPCSTR file);
// The value read as a decimal integer: leading blanks, an optional minus and digits, anything
// after them ignored. def when the key is absent or its value does not start with a number.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
// Creates file, section and key as needed and replaces an existing value in place; every other
// byte of the file stays as it was. CR and LF in value are written as blanks. A null value
// deletes the key, a null key the whole section. A section or key name holding ']', '=', CR or
// LF, or a key starting with ';' or '[', is refused. The file is replaced in one rename under a
// lock, so a crash or a second running copy never tears it or loses a write. Returns 0 on
// failure (the file is then as it was), nonzero on success.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
