// Basic types, handles and helper macros of the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK
#define CONST const

#ifndef NULL
#define NULL 0
#endif

#define TRUE 1
#define FALSE 0

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
// Wide enough for a pointer: messages such as WM_NCCALCSIZE carry record addresses.
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using ATOM = std::uint16_t;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

// Handles are small integers into the layer's tables; 0 is null.
using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HINSTANCE = HANDLE;
using HMENU = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;

using COLORREF = DWORD;

struct POINT {
  int x;
  int y;
};
using LPPOINT = POINT*;

struct SIZE {
  int cx;
  int cy;
};
using LPSIZE = SIZE*;

// 16-bit signed edges: left and top inside, right and bottom outside.
struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// The cast to DWORD comes first, so a 64-bit LPARAM gives bits 0 to 15 here and bits 16 to 31 in
// HIWORD; its upper half is dropped.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD>(l) >> 16) & 0xFFFF))
#define LOBYTE(w) (static_cast<BYTE>(static_cast<WORD>(w) & 0xFF))
#define HIBYTE(w) (static_cast<BYTE>((static_cast<WORD>(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) \
  (static_cast<LONG>((static_cast<DWORD>(static_cast<WORD>(hi)) << 16) | static_cast<WORD>(lo)))
// Going through DWORD stops sign extension: MAKELONG(0, 0x8000) is negative as a LONG, yet the
// LPARAM becomes 0x80000000 with zeros above it.
#define MAKELPARAM(lo, hi) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(lo, hi))))
// Sign-extends both halves so that coordinates left of or above the origin survive: a low word of
// 0xFFFF gives x = -1, not 65535.
#define MAKEPOINT(l) \
  (POINT{static_cast<std::int16_t>(LOWORD(l)), static_cast<std::int16_t>(HIWORD(l))})

// Red is the lowest byte and the top byte stays 0: RGB(1, 2, 3) is 0x030201. Arguments are cut to
// 8 bits, so 256 becomes 0.
#define RGB(r, g, b)                                                                             \
  (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                         (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>(static_cast<WORD>(c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))

#define MAKEINTRESOURCE(i) \
  (reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
// True for a null pointer too, so test for null first where it must not count as an id.
// MAKEINTRESOURCE keeps 16 bits, which is why the shift leaves 0.
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
