// GDI: device contexts, pens, brushes, fonts, bitmaps, drawing, text and rectangle helpers.
#pragma once

#include "win/windef.h"

// clang-format off
// Stock objects.
#define WHITE_BRUSH         0
#define LTGRAY_BRUSH        1
#define GRAY_BRUSH          2
#define DKGRAY_BRUSH        3
#define BLACK_BRUSH         4
#define NULL_BRUSH          5
// The same index as NULL_BRUSH, so either name yields the same stock object; one switch cannot
// have a case for both.
#define HOLLOW_BRUSH        NULL_BRUSH
#define WHITE_PEN           6
#define BLACK_PEN           7
#define NULL_PEN            8
#define OEM_FIXED_FONT      10
#define ANSI_FIXED_FONT     11
#define ANSI_VAR_FONT       12
#define SYSTEM_FONT         13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE     15
#define SYSTEM_FIXED_FONT   16

// Pen styles.
#define PS_SOLID      0
#define PS_DASH       1
#define PS_DOT        2
#define PS_DASHDOT    3
#define PS_DASHDOTDOT 4
#define PS_NULL       5
#define PS_INSIDEFRAME 6

// Background modes.
#define TRANSPARENT 1
#define OPAQUE      2

// ExtTextOut options.
#define ETO_GRAYED  0x0001
#define ETO_OPAQUE  0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP             0x0000
// DT_TOP and DT_LEFT are zero and cannot be tested with &; they hold when the flags for the other
// placements are absent.
#define DT_LEFT            0x0000
#define DT_CENTER          0x0001
#define DT_RIGHT           0x0002
// This and DT_BOTTOM take effect only together with DT_SINGLELINE.
#define DT_VCENTER         0x0004
#define DT_BOTTOM          0x0008
#define DT_WORDBREAK       0x0010
#define DT_SINGLELINE      0x0020
#define DT_EXPANDTABS      0x0040
#define DT_TABSTOP         0x0080
#define DT_NOCLIP          0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT        0x0400
#define DT_NOPREFIX        0x0800

// The colour GetPixel and SetPixel give for a pixel outside the clip.
#define CLR_INVALID 0xFFFFFFFF

// Clip and region results.
#define ERROR         0
// A success with nothing left to draw in: only ERROR means failure, so a nonzero result does not
// prove that anything is visible.
#define NULLREGION    1
#define SIMPLEREGION  2
#define COMPLEXREGION 3

// Brush styles.
#define BS_SOLID  0
#define BS_NULL   1
#define BS_HOLLOW BS_NULL

// Raster operations for BitBlt and PatBlt.
#define SRCCOPY     0x00CC0020L
// Bits 16 to 23 are the truth table of the operation, from pattern 0xF0, source 0xCC and
// destination 0xAA: SRCPAINT is 0xCC | 0xAA = 0xEE, SRCAND is 0xCC & 0xAA = 0x88.
#define SRCPAINT    0x00EE0086L
#define SRCAND      0x008800C6L
#define SRCINVERT   0x00660046L
// From here on the operations read no source, which makes them the ones fit for PatBlt.
#define PATCOPY     0x00F00021L
#define PATINVERT   0x005A0049L
#define DSTINVERT   0x00550009L
#define BLACKNESS   0x00000042L
#define WHITENESS   0x00FF0062L

// Font weights, character sets, pitch and family.
#define FW_DONTCARE 0
#define FW_THIN     100
#define FW_LIGHT    300
#define FW_NORMAL   400
#define FW_MEDIUM   500
#define FW_SEMIBOLD 600
#define FW_BOLD     700
#define FW_HEAVY    900
#define ANSI_CHARSET    0
#define DEFAULT_CHARSET 1
#define OEM_CHARSET     255
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS      4
#define OUT_TT_ONLY_PRECIS 7
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY   1
#define PROOF_QUALITY   2
#define DEFAULT_PITCH  0
// The pitch takes the low bits and the FF_ family the high four, so both share one byte:
// FIXED_PITCH | FF_MODERN is 0x31.
#define FIXED_PITCH    1
#define VARIABLE_PITCH 2
#define FF_DONTCARE   0x00
#define FF_ROMAN      0x10
#define FF_SWISS      0x20
#define FF_MODERN     0x30
#define FF_SCRIPT     0x40
#define FF_DECORATIVE 0x50
#define LF_FACESIZE 32

// tmPitchAndFamily bits.
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR      0x02
#define TMPF_TRUETYPE    0x04
#define TMPF_DEVICE      0x08

// GetDeviceCaps indexes.
#define HORZRES    8
#define VERTRES    10
// Colour depth is BITSPIXEL times PLANES: 1 bit on 4 planes gives 4 bits, or 16 colours.
#define BITSPIXEL  12
#define PLANES     14
#define NUMCOLORS  24
#define LOGPIXELSX 88
// Turns points into a font height: 10 points at 96 pixels per inch is 10 * 96 / 72, about 13,
// passed as lfHeight -13.
#define LOGPIXELSY 90
// clang-format on

struct LOGPEN {
  UINT lopnStyle;
  // Only x counts as the width; y is ignored.
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  int lbHatch;
};

struct LOGFONT {
  int lfHeight;  // negative: character height in pixels; positive: cell height
  int lfWidth;
  int lfEscapement;  // tenths of a degree; 900 runs the text upward
  int lfOrientation;
  int lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // Holds at most 31 characters and the terminator.
  char lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
  int tmHeight;
  int tmAscent;
  int tmDescent;
  int tmInternalLeading;
  int tmExternalLeading;
  int tmAveCharWidth;
  int tmMaxCharWidth;
  int tmWeight;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  int tmOverhang;
  int tmDigitizedAspectX;
  int tmDigitizedAspectY;
};
using LPTEXTMETRIC = TEXTMETRIC*;

struct BITMAP {
  int bmType;
  int bmWidth;
  int bmHeight;
  int bmWidthBytes;
  BYTE bmPlanes;
  BYTE bmBitsPixel;
  void* bmBits;
};

// Device contexts.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
// Takes the number SaveDC returned, or -1 for the latest save; saves made after the restored one
// are lost too.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

// Objects.
HGDIOBJ GetStockObject(int index);
// Returns the object displaced. Keep it and select it back before deleting the new one, since an
// object must not be deleted while a DC holds it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face);
HFONT CreateFontIndirect(const LOGFONT* font);
// A fresh memory DC holds a monochrome bitmap, so pass the DC of the screen or window to get a
// colour one.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Attributes.
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF GetNearestColor(HDC hdc, COLORREF color);
// Device position is logical position minus window origin plus viewport origin: with window origin
// 10 and viewport origin 0, x 15 lands on pixel 5.
DWORD SetWindowOrg(HDC hdc, int x, int y);
DWORD GetWindowOrg(HDC hdc);
DWORD SetViewportOrg(HDC hdc, int x, int y);
// Can only shrink the clip; bracket it with SaveDC and RestoreDC to get the wider clip back.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, LPRECT rect);

// Drawing.
DWORD MoveTo(HDC hdc, int x, int y);
// Leaves out the end point itself but makes it the current position, so chained calls draw each
// joint once.
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* points, int count);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

// Text.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                const int* dx);
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size);
// Packs width in the low word and height in the high word: 40 by 16 pixels is 0x00100028.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics);
int GetTextFace(HDC hdc, int size, LPSTR face);
BOOL GrayString(HDC hdc, HBRUSH brush, void* unused, LPARAM text, int count, int x, int y,
                int width, int height);

// Rectangles (USER helpers that draw through a DC, and pure helpers).
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
int FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush);
void InvertRect(HDC hdc, LPCRECT rect);
// Drawn by inverting, so a second call with the same rectangle erases the first.
void DrawFocusRect(HDC hdc, LPCRECT rect);
void SetRect(LPRECT rect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rect);
void CopyRect(LPRECT dest, LPCRECT src);
BOOL IsRectEmpty(LPCRECT rect);
// Left and top edges count as inside, right and bottom do not: a rectangle from 0 to 10 contains 9
// but not 10.
BOOL PtInRect(LPCRECT rect, POINT point);
void OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side, so the width changes by twice dx: 10 to 20 with dx 3 becomes 7 to 23. Negative
// values shrink.
void InflateRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b);
BOOL EqualRect(LPCRECT a, LPCRECT b);
